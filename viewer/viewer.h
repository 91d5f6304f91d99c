// The help viewer stand-in: opens help files (each in a viewer instance with its own task
// and windows, instance.h), loads extension libraries, runs help macros, hosts embedded
// windows and keeps a log of what it did.
#pragma once

#include "instance.h"
#include "log.h"
#include "program_policy.h"
#include "reload.h"

#include <help_project.h>
#include <helpext.h>
#include <win16/gdi_host.h>
#include <windows.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace viewer {

class Viewer;

// The window classes of the viewer.
inline constexpr const char *kAppClass = "MS_WINHELP";
inline constexpr const char *kTopicClass = "MS_WINTOPIC";
inline constexpr const char *kNonScrollingClass = "MS_WINNSR"; // the non-scrolling region above it
inline constexpr const char *kCaption = "Windows Help"; // caption of the viewer's message boxes
inline constexpr const char *kAboutCaption = "About Windows Help"; // About()'s box
// WIN.INI record of the main window's position.
inline constexpr const char *kPositionSection = "Windows Help";
inline constexpr const char *kPositionKey = "M_WindowPosition";

// The folder of the running program.
std::filesystem::path ProgramDir();
// Where the system's libraries are when no folder is given: beside the program (the build),
// else the installed library folder relative to it (bin/../lib).
std::filesystem::path DefaultLibraryDir();

class Viewer {
public:
    // libraryDir: the folder where extension libraries are looked for after the help file's
    // own folder (default: DefaultLibraryDir()).
    explicit Viewer(std::filesystem::path libraryDir = {});
    ~Viewer();
    Viewer(const Viewer &) = delete;
    Viewer &operator=(const Viewer &) = delete;

    // The viewer that the API entry (HE_API) reaches.
    static Viewer *Current();

    // Opens a help file in a new instance; nullptr (and error, also shown in a message box
    // when showError) when the help file cannot be read.
    Instance *Open(const std::string &helpFile, std::string *error = nullptr, bool showError = false);
    std::vector<Instance *> Instances(); // the open ones, in the order they were opened
    Instance *ForTask(HTASK task);
    Instance *ForWindow(HWND window);
    // Drops the records of closed instances and their tasks; while a call into a library or
    // a modal loop runs it keeps them (a closed instance's code may be on the stack).
    void Collect();
    // Makes each instance of the list afresh on its help file read again (reload.h): closes
    // them all, then starts one in each one's place. Only while no call into a library and no
    // modal loop runs (CallOrLoopRunning); answers false, doing nothing, otherwise.
    bool Reopen(std::vector<Reopening> &list);
    // A call into a library or a modal loop runs: its code may be on the stack.
    bool CallOrLoopRunning() const;

    Log &log() { return log_; }
    // Whether a help file may start programs and load libraries (program_policy.h).
    ProgramPolicy &programs() { return programs_; }
    // Deferred mode: HE_API posts HELP_COMMAND macros to the instance's queue instead of
    // running them before it returns.
    void SetDeferredMacros(bool deferred) { deferred_ = deferred; }
    bool deferredMacros() const { return deferred_; }

    const std::filesystem::path &libraryDir() const { return libraryDir_; }
    // Where a library named by a help file ("QVNAV.DLL") is: beside the help file, then in
    // the library folder, by the rule of FindHelpLibrary; empty when it is nowhere or refused.
    std::filesystem::path LocateLibrary(const std::string &name, const std::filesystem::path &helpDir) const;

    // The table of entry points handed over with DW_CALLBACKS (entry HE_API filled in).
    HELPCALLBACK *Callbacks() { return callbacks_; }

    // A call into an extension library, or one of a library back into the viewer (HE_API),
    // for as long as the object lives. While any runs, or any modal loop does, a library
    // given up by a closing instance is not freed yet: its code may be on the stack. It is
    // freed when the outermost call has returned with no modal loop left, or when the viewer
    // ends.
    class LibraryCall {
    public:
        explicit LibraryCall(Viewer &viewer);
        ~LibraryCall();
        LibraryCall(const LibraryCall &) = delete;
        LibraryCall &operator=(const LibraryCall &) = delete;

    private:
        Viewer &viewer_;
    };
    // An instance gives up a library it loaded (FreeLibrary now or, see above, later).
    void ReleaseLibrary(HINSTANCE module);

private:
    void FreeReleasedLibraries(bool always);

    std::filesystem::path libraryDir_;
    std::vector<std::unique_ptr<Instance>> instances_;
    int opened_ = 0;
    Log log_;
    ProgramPolicy programs_{log_};
    bool deferred_ = false;
    int libraryCalls_ = 0;
    std::vector<HINSTANCE> released_; // given up while they could not be freed
    HELPCALLBACK callbacks_[HE_CALLBACK_COUNT] = {};
    Viewer *previous_ = nullptr;
};

// The API entry the viewer hands to libraries as entry HE_API.
LONG HelpApi(LPCSTR helpFile, WORD command, LPARAM data);

} // namespace viewer
