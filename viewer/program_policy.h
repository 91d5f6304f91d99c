// What a help file may make the viewer do beyond showing its topics. A help file is a
// program: its [CONFIG] macros and its topics' entry macros run as it opens, with no click,
// and they may start programs (EXECFILE and SHORTCUT of qvnav, the Windows 95 viewer's
// ExecFile and ShortCut) and load libraries (RegisterRoutine, embedded windows) whose code
// then runs in the viewer. By default they may, as on Windows. With programs refused
// (`qvview --no-programs`) no program is started and no library is loaded but the system's
// own, qvnav and qvmedia from the viewer's library folder; each refused request is logged and
// the person is told once for each help window.
//
// Wherever it runs, a help file's library is found only in the help file's folder (and below
// it) and in the viewer's library folder: a name that is an absolute path, or a path that
// leaves the help file's folder, is refused with a message, whatever the setting.
#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

namespace viewer {

class Instance;
class Log;

// Where a library that a help file names is, or why it is not looked for.
struct LibraryLookup {
    std::filesystem::path path; // absolute; empty when it is nowhere or is refused
    std::string refusal;        // why the name is refused ("" when it was looked for)
    bool notOwn = false;        // refused because it is not one of the system's libraries
};

// Looks for the library `name` ("QVNAV.DLL", "sub\\MINE.DLL") of a help file in helpDir: the
// name as written, lib<base>.so and <base>.so beside it, in the subfolder it names; then
// lib<base>.so and <base>.so in libraryDir. QVNAV is qvnav and QVM2 (or QVMEDIA) qvmedia. A
// file of the help folder that a link takes out of that folder is not taken. With ownOnly,
// only the system's libraries are found, and only in libraryDir. An empty libraryDir is not
// looked in (qvcheck, which knows the system's libraries by their export lists).
LibraryLookup FindHelpLibrary(const std::string &name, const std::filesystem::path &helpDir,
                              const std::filesystem::path &libraryDir, bool ownOnly);

class ProgramPolicy {
public:
    explicit ProgramPolicy(Log &log) : log_(log) {}

    // Refuses programs and libraries (true) or lets them be (false). It sets the platform
    // shell's setting too, so ShellExecute and WinExec, called by a library, refuse as well.
    void SetRefusePrograms(bool refuse);
    bool refusePrograms() const { return refuse_; }

    // The check of every program a help file asks the viewer itself to start (function: the
    // macro that asks, such as "ExecFile"): true when it may be started; otherwise the request
    // is logged (refused request="program" ...) and told, and the answer is false.
    bool MayStartProgram(Instance &instance, const std::string &function, const std::string &program,
                         const std::string &args);
    // A library refused because it is not one of the system's own: logged and told.
    void RefuseLibrary(Instance &instance, const std::string &name);
    // Tells of the programs that the shell refused since the last look (the log already has
    // them); the viewer calls it after each call into a library.
    void TellShellRefusals(Instance &instance);
    // An instance that failed to open gives its number back.
    void Forget(int instanceNumber) { told_.erase(instanceNumber); }

private:
    void TellOnce(Instance &instance, const std::string &what);

    Log &log_;
    bool refuse_ = false;
    std::set<int> told_; // the instances told already, by number
    size_t seenShell_ = 0;
};

} // namespace viewer
