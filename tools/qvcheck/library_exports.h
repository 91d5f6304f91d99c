// The routines that the system's two libraries export for RegisterRoutine, with the
// argument formats their code expects, and their embedded window classes.
#pragma once

#include <string>

namespace qvcheck {

struct ExportedRoutine {
    const char *name;
    const char *format;   // as RegisterRoutine writes it ("u=SuSS"); "" for 12 bytes of anything
    bool macroRoutine;    // false for window and dialog procedures, which are no macros
    // Who calls the routine when it is no routine for topics (the viewer, Windows, the
    // library itself), said as the rest of a sentence after its name; nullptr for a macro.
    const char *calledBy = nullptr;
    bool refusedAsMacro = false; // the viewer refuses to run it as a macro
    bool opensDialog = false; // it opens its dialog when the viewer calls W95STAT back
};

struct KnownLibrary {
    const char *module;     // "QVNAV"
    const char *className;  // its embedded window class
    const ExportedRoutine *routines;
    size_t routineCount;
};

// The library a help file names ("QVNAV.DLL", "qvm2.dll"), or nullptr when it is none of ours.
const KnownLibrary *FindKnownLibrary(const std::string &fileName);
const ExportedRoutine *FindRoutine(const KnownLibrary &library, const std::string &name);

// What a RegisterRoutine of routine from library (nullptr: a library of another maker) binds
// when it is no routine for topics: the export's entry (its calledBy and refusedAsMacro said),
// else nullptr. Every library's LDLLHANDLER is its notification handler, which the viewer
// refuses to run as a macro.
const ExportedRoutine *RoutineCalledByOthers(const KnownLibrary *library, const std::string &routine);

} // namespace qvcheck
