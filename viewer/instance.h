// One opened help file window: a task, the main window (hwndApp), and the parts the instance
// is composed of, each in files of its own:
//   topic_view.*      the topic window (hwndContext): layout, painting, hotspots, embedded windows
//   popup_view.*      the popup window a popup hotspot opens
//   button_bar.*      the button bar: the viewer's own buttons and those CreateButton makes
//   history.*         the topics shown, for Back and History; history_window.* its window
//   search_dialog.*   the viewer's own Search dialog over the help file's K keywords
//   menus/menu_bar.*  the menu bar: its commands, bookmarks, and the items a help file adds
//   libraries.*       the extension libraries loaded and the routines bound from them
//   builtin_macros.*  the table of built-in macros
//   printed_page.*    printing the topic shown
// The instance itself (instance.cpp) is the task, the main window, its place record and the
// composition of these; jumps.cpp moves it from topic to topic and help file to help file,
// macro_run.cpp runs macro texts.
#pragma once

#include "button_bar.h"
#include "help_files.h"
#include "history.h"
#include "history_window.h"
#include "libraries.h"
#include "macro_parser.h"
#include "menus/menu_bar.h"
#include "popup_view.h"
#include "printed_page.h"
#include "topic_view.h"

#include <help_project.h>
#include <windows.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace viewer {

class Viewer;
namespace win95 {
struct HelpTopicsMemory;
}

class Instance {
public:
    Instance(Viewer &viewer, int number);
    ~Instance();
    Instance(const Instance &) = delete;
    Instance &operator=(const Instance &) = delete;

    int number() const { return number_; } // 1 for the first instance opened
    Viewer &viewer() { return viewer_; }
    HTASK task() const { return task_; }
    HWND app() const { return app_; }
    HWND topicWindow() const { return view_.window(); }
    const std::string &helpFile() const { return file_.path; }
    const helpproject::HelpProject &project() const { return *file_.project; }
    bool hasProject() const { return file_.project != nullptr; }
    const HelpFile &shownFile() const { return file_; } // its path and model, shared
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
    // Jumps to the contents topic of a help file ("" for the current one): by its first
    // context string, or by its number when it has none.
    bool JumpContents(const std::string &file);
    // Jumps to topic `number` of the help file shown: by its first context string, or by its
    // number when it has none.
    bool ShowTopic(int number);
    // Next() and Prev(): along the browse sequence of the topic shown; nothing at its ends.
    bool Browse(bool next);
    // Back(): the topic shown before (history.h); nothing when there is none. A topic that
    // cannot be shown any more (its help file went) is reported and left behind.
    bool Back();
    // Shows a topic History lists, as a jump.
    bool ShowVisit(const Visit &visit);
    // History(): the History window (history_window.h).
    void ShowHistory() { historyWindow_.Show(); }
    // Search(): the Search dialog over the help file's K keywords; the topic chosen is shown.
    bool Search();
    // Prints the current topic: a page at kPrintDpi with the topic's text and the pictures
    // its embedded windows render (EWM_RENDER), kept as printedPage(), and a log entry.
    bool Print();
    const win16::Raster &printedPage() const { return printed_.pixels; }
    // Does what a click on hotspot `index` of the current topic (or of a topic another view
    // shows) does: runs its macro, jumps, or for a popup shows the topic in a popup under
    // anchor, a rectangle of the screen (none: the hotspot's place in the topic window), logged
    // (the current topic stays). helpFile: the help file the topic is of, for a target that
    // names none ("" the current one).
    bool FollowHotspot(size_t index);
    bool FollowHotspot(const helpproject::Topic &topic, size_t index, const RECT *anchor = nullptr,
                       const std::string &helpFile = "");
    // About(): the help file's title and copyright in a message box.
    void About();
    // Closes the instance: records the position, DW_TERM, destroys the windows, frees the
    // libraries.
    void Close();

    // The parts.
    TopicView &view() { return view_; }
    PopupView &popup() { return popup_; }
    ButtonBar &bar() { return bar_; }
    const History &history() const { return history_; }
    HistoryWindow &historyWindow() { return historyWindow_; }
    MenuBar &menus() { return menus_; }
    Libraries &extensionLibraries() { return libraries_; }
    const std::vector<ExtensionLibrary> &libraries() const { return libraries_.loaded(); }
    const std::vector<BarButton> &buttons() const { return bar_.buttons(); }
    const std::vector<EmbeddedWindow> &embeddedWindows() const { return view_.embedded().windows(); }
    const std::map<std::string, Routine> &routines() const { return libraries_.routines(); }
    // Where the current topic's words and windows stand in the topic window.
    const TopicLayout &layout() const { return view_.layout(); }
    // What the Windows 95 viewer's Help Topics keeps between its openings (viewer/win95).
    std::shared_ptr<win95::HelpTopicsMemory> &helpTopicsMemory() { return helpTopics_; }

    // Viewer internals, used by the window procedures, the parts and the API entry.
    bool Start(const std::string &helpFile, std::string &error);
    // Starts on a help file already read, showing its topic `topic` (-1: its contents topic).
    bool Start(HelpFile file, int topic, std::string &error);
    void QueueMacro(const std::string &text);
    LRESULT AppMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Notify(WORD message, LPARAM param1, LPARAM param2) { libraries_.Notify(message, param1, param2); }
    void Report(const std::string &text); // a message box owned by the main window
    // Places the button bar and the topic window in the main window.
    void LayOut();

private:
    void RunConfig();
    void RunQueuedMacro();
    bool RunCall(const MacroCall &call);
    bool ResolveArgs(const MacroCall &call, std::vector<RoutineValue> &values);
    bool RunBuiltin(const MacroCall &call, const std::vector<RoutineValue> &values, bool &handled);
    // The help file a jump, popup or macro names: the current one for "" or the current
    // file's own path, else other once read; nullptr when it cannot be (reported).
    const HelpFile *FileNamed(const std::string &name, HelpFile &other);
    // Jump and JumpContents: the help file named, then its topic (its contents topic when
    // contents is true).
    bool JumpInto(const std::string &file, bool contents, const std::string &window, const std::string &context,
                  int topicNumber);
    // Jumps into other (nullptr: the current help file).
    bool JumpTo(HelpFile *other, const std::string &window, const std::string &context, int topicNumber);
    void SavePosition();

    Viewer &viewer_;
    int number_;
    HTASK task_{};
    HWND app_{};
    HelpFile file_; // the help file shown
    int topicNo_ = -1;
    TopicView view_{*this};
    PopupView popup_{*this};
    ButtonBar bar_{*this};
    History history_;
    HistoryWindow historyWindow_{*this};
    bool goingBack_ = false; // the jump that runs is Back's
    MenuBar menus_{*this};
    Libraries libraries_;
    PrintedPage printed_;
    std::deque<std::string> queued_;
    std::shared_ptr<win95::HelpTopicsMemory> helpTopics_;
    RECT normalRect_{};  // the main window's place when it is not maximized
    int sizeState_ = 0; // 0 normal, 1 minimized, 2 maximized
    bool started_ = false;
    bool closing_ = false;
    bool closed_ = false;
};

} // namespace viewer
