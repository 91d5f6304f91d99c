#include "help_file.h"

#include "compiled_help.h"
#include "file_read.h"
#include "path_case.h"

#include <system_error>

namespace helpproject {
namespace {

bool CompiledFits(const std::filesystem::path &, std::string_view firstBytes) {
    return compiledhelp::LooksCompiled(firstBytes);
}

// A project file named itself (PRINTER.HPJ), there or not: its reader says why it cannot be
// opened.
bool ProjectFileFits(const std::filesystem::path &helpFile, std::string_view /*firstBytes*/) {
    return EqualNoCase(helpFile.extension().string(), ".HPJ");
}

ProjectResult ReadNamedProjectFile(const std::filesystem::path &helpFile, const ReadOptions &options) {
    std::filesystem::path dir = helpFile.parent_path();
    std::filesystem::path found = FindNoCase(dir.empty() ? "." : dir, helpFile.filename());
    return ReadProjectFile(found.empty() ? helpFile : found, options);
}

bool ProjectFits(const std::filesystem::path &helpFile, std::string_view /*firstBytes*/) {
    return !ProjectFileFor(helpFile.string()).empty();
}

ProjectResult ReadProject(const std::filesystem::path &helpFile, const ReadOptions &options) {
    return ReadProjectFile(ProjectFileFor(helpFile.string()), options);
}

// The readers, in the order they are tried: a compiled file is read as one whatever its name,
// then a project file named itself, then the project beside the help file.
constexpr HelpFileReader kReaders[] = {
    {"compiled help file", CompiledFits, ReadCompiledHelpFile},
    {"project file", ProjectFileFits, ReadNamedProjectFile},
    {"help project", ProjectFits, ReadProject},
};

// The file itself, found without regard to case; empty when there is none.
std::filesystem::path NamedFile(const std::filesystem::path &helpFile) {
    std::filesystem::path dir = helpFile.parent_path();
    return FindNoCase(dir.empty() ? "." : dir, helpFile.filename());
}

} // namespace

bool HelpFileExists(const std::filesystem::path &helpFile) {
    std::error_code ec;
    std::filesystem::path named = NamedFile(helpFile);
    return (!named.empty() && std::filesystem::is_regular_file(named, ec)) ||
           !ProjectFileFor(helpFile.string()).empty();
}

ProjectResult ReadHelpFile(const std::string &name, const ReadOptions &options) {
    const std::filesystem::path helpFile = DosName(name);
    const std::filesystem::path named = NamedFile(helpFile);
    std::string first, problem;
    const bool readable = !named.empty() && ReadFileStart(named, kFirstBytes, first, problem);
    for (const HelpFileReader &reader : kReaders)
        if (reader.fits(helpFile, first))
            return reader.read(helpFile, options);
    std::filesystem::path project = helpFile.filename();
    const std::string hpj = project.replace_extension(".HPJ").string();
    ProjectResult r;
    r.error.file = helpFile.filename().string();
    if (named.empty())
        r.error.message = "cannot open this help file: there is no such file, and no help project beside it (" +
                          hpj + ")";
    else if (!readable)
        r.error.message = "cannot open this help file: it " + problem;
    else
        r.error.message = "cannot open this help file: it is not a compiled help file, and there is no help "
                          "project beside it (" + hpj + ") to read its topics from";
    return r;
}

} // namespace helpproject
