#include "library_exports.h"

#include "checker.h"

#include <filesystem>

namespace qvcheck {
namespace {

constexpr ExportedRoutine kNavigation[] = {
    {"LDLLHANDLER", "U=uUU", true},      {"FINITEMBEDDEDWINDOW", "u=u", true},
    {"WEP", "u=u", true},                {"EXPORTBAG", "", true},
    {"INITW95EM", "u", true},            {"ISW95", "u=", true},
    {"QVRESTORESIZE", "u=", true},       {"KLINK", "u=SuSS", true, true},
    {"ALINK", "u=SuSS", true, true},     {"QVTOPICS", "u=u", true, true},
    {"QVFULLTEXTSEARCH", "u=uS", true, true}, {"EXECFILE", "u=SSuS", true},
    {"SHORTCUT", "u=SSUUS", true},       {"W95STAT", "u=UUUS", true},
    {"BUTTONPROC", "", false},           {"CONTENTSDLGPROC", "", false},
    {"FULLTEXTDLGPROC", "", false},      {"TOPICSFOUNDDLGPROC", "", false},
    {"BROWSEFNDDLGPROC", "", false},     {"POSDLGPROC", "", false},
};

constexpr ExportedRoutine kMedia[] = {
    {"LDLLHANDLER", "U=uUU", true}, {"FINITEMBEDDEDWINDOW", "u=u", true},
    {"WEP", "u=u", true},           {"EXPORTBAG", "", true},
    {"QVMCIPROC", "", false},
};

constexpr KnownLibrary kLibraries[] = {
    {"QVNAV", "QVBTN", kNavigation, sizeof kNavigation / sizeof kNavigation[0]},
    {"QVM2", "QVMCI", kMedia, sizeof kMedia / sizeof kMedia[0]},
};

} // namespace

const KnownLibrary *FindKnownLibrary(const std::string &fileName) {
    std::string name = fileName;
    for (char &c : name)
        if (c == '\\')
            c = '/';
    std::string stem = UpperAscii(std::filesystem::path(name).stem().string());
    if (stem == "QVMEDIA")
        stem = "QVM2";
    for (const KnownLibrary &l : kLibraries)
        if (stem == l.module)
            return &l;
    return nullptr;
}

const ExportedRoutine *FindRoutine(const KnownLibrary &library, const std::string &name) {
    std::string upper = UpperAscii(name);
    for (size_t i = 0; i < library.routineCount; ++i)
        if (upper == library.routines[i].name)
            return &library.routines[i];
    return nullptr;
}

} // namespace qvcheck
