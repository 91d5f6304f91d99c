#include "library_names.h"

#include <path_case.h>

#include <cctype>

namespace viewer {
namespace {

constexpr SystemLibraryName kSystemLibraries[] = {
    {"QVNAV", "qvnav", nullptr},
    {"QVM2", "qvmedia", "QVMEDIA"},
};

std::string Upper(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Lower(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::string LibraryModule(std::string_view name) {
    std::string stem = Upper(helpproject::DosName(name).stem().string());
    for (const SystemLibraryName &l : kSystemLibraries)
        if (l.alias != nullptr && stem == l.alias)
            return l.module;
    return stem;
}

const SystemLibraryName *FindSystemLibrary(std::string_view module) {
    for (const SystemLibraryName &l : kSystemLibraries)
        if (module == l.module)
            return &l;
    return nullptr;
}

std::vector<std::filesystem::path> LibraryFileNames(std::string_view name) {
    const std::filesystem::path given = helpproject::DosName(name);
    const SystemLibraryName *system = FindSystemLibrary(LibraryModule(name));
    const std::string stem = system ? system->stem : Lower(given.stem().string());
    return {given, "lib" + stem + ".so", stem + ".so"};
}

} // namespace viewer
