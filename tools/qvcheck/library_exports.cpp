/*
 * Holds fixed tables of what the two known libraries export and answers look-ups in them. A caller
 * first finds the library by file name, then a routine in it by name. RoutineCalledByOthers builds
 * on the second step and also covers libraries that have no table. The results point into constant
 * tables, so they stay valid for the whole run and nobody frees them.
 */
#include "library_exports.h"

#include "checker.h"

#include <library_names.h>

namespace qvcheck {
namespace {

// Who calls the routines that every extension library exports for others than its topics.
constexpr const char *kByTheViewer = "is the library's notification handler, which the viewer calls itself";
constexpr const char *kByWindows = "is called by Windows when the library is unloaded";
constexpr const char *kAtLoad = "registers the library's window class when the library is loaded";

// Names must be upper case, because FindRoutine upper-cases only the name it is asked for. Fields
// left out take the defaults of ExportedRoutine; KLINK spells out nullptr and false only to reach
// opensDialog, the sixth field.
constexpr ExportedRoutine kNavigation[] = {
    {"LDLLHANDLER", "U=uUU", true, kByTheViewer, true}, {"FINITEMBEDDEDWINDOW", "u=u", true, kAtLoad},
    {"WEP", "u=u", true, kByWindows},                  {"EXPORTBAG", "", true},
    {"INITW95EM", "u", true},            {"ISW95", "u=", true},
    {"QVRESTORESIZE", "u=", true},       {"KLINK", "u=SuSS", true, nullptr, false, true},
    {"ALINK", "u=SuSS", true, nullptr, false, true}, {"QVTOPICS", "u=u", true, nullptr, false, true},
    {"QVFULLTEXTSEARCH", "u=uS", true, nullptr, false, true}, {"EXECFILE", "u=SSuS", true},
    {"SHORTCUT", "u=SSUUS", true},       {"W95STAT", "u=UUUS", true},
    {"BUTTONPROC", "", false},           {"CONTENTSDLGPROC", "", false},
    {"FULLTEXTDLGPROC", "", false},      {"TOPICSFOUNDDLGPROC", "", false},
    {"BROWSEFNDDLGPROC", "", false},     {"POSDLGPROC", "", false},
};

constexpr ExportedRoutine kMedia[] = {
    {"LDLLHANDLER", "U=uUU", true, kByTheViewer, true}, {"FINITEMBEDDEDWINDOW", "u=u", true, kAtLoad},
    {"WEP", "u=u", true, kByWindows},                  {"EXPORTBAG", "", true},
    {"QVMCIPROC", "", false},
};

constexpr KnownLibrary kLibraries[] = {
    {"QVNAV", "QVBTN", kNavigation, sizeof kNavigation / sizeof kNavigation[0]},
    {"QVM2", "QVMCI", kMedia, sizeof kMedia / sizeof kMedia[0]},
};

// Stands in for the handler of a library without a table.
constexpr ExportedRoutine kAnyHandler = {"LDLLHANDLER", "", true, kByTheViewer, true};

} // namespace

// The file name is reduced to its module name before the comparison, so the tables hold "QVNAV"
// without an extension.
const KnownLibrary *FindKnownLibrary(const std::string &fileName) {
    const std::string module = viewer::LibraryModule(fileName);
    for (const KnownLibrary &l : kLibraries)
        if (module == l.module)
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

// With no library, "ldllhandler" gives kAnyHandler and "WEP" gives nullptr. With QVNAV, "WEP"
// gives its entry, but KLINK gives nullptr although it is found, since its calledBy is null. So
// nullptr does not mean that the routine is unknown.
const ExportedRoutine *RoutineCalledByOthers(const KnownLibrary *library, const std::string &routine) {
    if (library == nullptr)
        return UpperAscii(routine) == kAnyHandler.name ? &kAnyHandler : nullptr;
    const ExportedRoutine *r = FindRoutine(*library, routine);
    return r != nullptr && r->calledBy != nullptr ? r : nullptr;
}

} // namespace qvcheck
