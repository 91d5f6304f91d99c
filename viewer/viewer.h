// The help viewer stand-in: opens help files (each in a viewer instance with its own task
// and windows), loads extension libraries, runs help macros, hosts embedded windows and
// keeps a log of what it did.
#pragma once

#include "log.h"
#include "macro_parser.h"
#include "program_policy.h"
#include "routine_call.h"
#include "topic_layout.h"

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
inline constexpr const char *kCaption = "Windows Help"; // caption of the viewer's message boxes
inline constexpr const char *kAboutCaption = "About Windows Help"; // About()'s box
// The ids of the buttons BrowseButtons() makes.
inline constexpr const char *kPreviousButton = "btn_previous";
inline constexpr const char *kNextButton = "btn_next";
// WIN.INI record of the main window's position.
inline constexpr const char *kPositionSection = "Windows Help";
inline constexpr const char *kPositionKey = "M_WindowPosition";
// The resolution the viewer prints at.
inline constexpr int kPrintDpi = 100;

struct ExtensionLibrary {
    std::string name; // as the help file names it
    std::filesystem::path path;
    HINSTANCE module{};
    LDLLHANDLERPROC handler = nullptr;
    LONG flags = 0; // the answer to DW_WHATMSG
};

struct Routine {
    std::string name;
    std::string library;
    FARPROC proc = nullptr;
    RoutineFormat format;
};

struct BarButton {
    std::string id;
    std::string caption;
    std::string macro;
    HWND hwnd{};
    int controlId = 0;
};

// What an embedded window's creation record points to, alive as long as the window.
struct EmbeddedRecord {
    EWDATA data{};
    std::string helpFile;
    std::string authorData;
};

struct EmbeddedWindow {
    HWND hwnd{};
    helpproject::EmbeddedWindowRef ref;
    std::unique_ptr<EmbeddedRecord> record;
    int width = 0, height = 0; // the answer to EWM_QUERYSIZE
    size_t refIndex = 0;       // which reference of the topic it shows
};

// One opened help file window: a task, the main window (hwndApp) with its button bar and the
// topic window (hwndContext).
class Instance {
public:
    Instance(Viewer &viewer, int number);
    ~Instance();
    Instance(const Instance &) = delete;
    Instance &operator=(const Instance &) = delete;

    int number() const { return number_; } // 1 for the first instance opened
    HTASK task() const { return task_; }
    HWND app() const { return app_; }
    HWND topicWindow() const { return topicWindow_; }
    const std::string &helpFile() const { return helpFile_; }
    const helpproject::HelpProject &project() const { return project_; }
    int topicNumber() const { return topicNo_; }
    const helpproject::Topic *topic() const;
    bool closed() const { return closed_; }

    // Runs macro text as this instance's task. A problem (syntax, unknown macro, wrong
    // arguments) is shown in a message box, as a viewer does, and the rest is not run.
    bool RunMacro(const std::string &text);
    // Jumps to a context of a help file ("" for the current one) in a window ("" for main).
    // An empty context with a topic number jumps to that topic (a topic without a context
    // string, such as a contents topic reached by browsing).
    bool Jump(const std::string &file, const std::string &window, const std::string &context,
              int topicNumber = -1);
    // Prints the current topic: a page at kPrintDpi with the topic's text and the pictures
    // its embedded windows render (EWM_RENDER), kept as printedPage(), and a log entry.
    bool Print();
    const win16::Raster &printedPage() const { return printedPage_; }
    // Does what a click on hotspot `index` of the current topic does: runs its macro, jumps,
    // or for a popup shows the topic in a popup (logged; the current topic stays).
    bool FollowHotspot(size_t index);
    // Closes the instance: records the position, DW_TERM, destroys the windows, frees the
    // libraries.
    void Close();

    const std::vector<ExtensionLibrary> &libraries() const { return libraries_; }
    const std::vector<BarButton> &buttons() const { return buttons_; }
    const std::vector<EmbeddedWindow> &embeddedWindows() const { return embedded_; }
    const std::map<std::string, Routine> &routines() const { return routines_; }
    // Where the current topic's words and windows stand in the topic window.
    const TopicLayout &layout() const { return layout_; }

    // Viewer internals, used by the window procedures and the API entry.
    bool Start(const std::string &helpFile, std::string &error);
    void QueueMacro(const std::string &text);
    void RunQueuedMacro();
    LRESULT AppMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT TopicMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Notify(WORD message, LPARAM param1, LPARAM param2);
    void Report(const std::string &text); // a message box owned by the main window

private:
    bool LoadProject(const std::string &helpFile, std::string &error);
    void RunConfig();
    ExtensionLibrary *UseLibrary(const std::string &name);
    bool RunCall(const MacroCall &call);
    bool RunBuiltin(const MacroCall &call, const std::vector<RoutineValue> &values, bool &handled);
    bool ResolveArgs(const MacroCall &call, std::vector<RoutineValue> &values);
    bool Display(int topicNumber);
    // Jumps to the contents topic of a project (of file, "" for the current one): by its
    // first context string, or by its number when it has none.
    bool JumpContents(const std::string &file, const helpproject::HelpProject &project);
    void DestroyEmbedded();
    void CreateEmbedded();
    void Layout();
    void LayOutTopicWindow();
    void PaintTopic();
    void CreateButton(const std::string &id, const std::string &caption, const std::string &macro);
    void DestroyButton(const std::string &id);
    BarButton *FindButton(const std::string &id);
    // The browse buttons (BrowseButtons()) enabled where the shown topic's sequence goes on.
    void EnableBrowseButtons();
    void ShowAbout();
    void SavePosition();
    bool OnWindows95() const;

    Viewer &viewer_;
    int number_;
    HTASK task_{};
    HWND app_{};
    HWND topicWindow_{};
    std::string helpFile_;
    helpproject::HelpProject project_;
    int topicNo_ = -1;
    std::vector<ExtensionLibrary> libraries_;
    std::vector<std::string> missing_; // libraries already reported as missing
    std::map<std::string, Routine> routines_; // by upper-case name
    std::vector<BarButton> buttons_;
    std::vector<EmbeddedWindow> embedded_;
    TopicLayout layout_;
    win16::Raster printedPage_;
    std::deque<std::string> queued_;
    int nextButtonId_ = 100;
    RECT normalRect_{};  // the main window's place when it is not maximized
    int sizeState_ = 0; // 0 normal, 1 minimized, 2 maximized
    bool started_ = false;
    bool closing_ = false;
    bool closed_ = false;
};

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
