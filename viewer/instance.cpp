// A viewer instance: its task, its main window and the window's position record, and the
// composition of its parts (instance.h).
#include "viewer.h"
#include "window_classes.h"
#include "main_window_place.h"

#include <win16/host.h>

#include <algorithm>

namespace viewer {
namespace {

// WM_SIZE kinds.
constexpr WPARAM kSizeRestored = 0;
constexpr WPARAM kSizeMinimized = 1;
constexpr WPARAM kSizeMaximized = 2;

} // namespace

Instance::Instance(Viewer &viewer, int number) : viewer_(viewer), number_(number), libraries_(viewer, *this) {}

// Close enters the scope of task_, so it has to run before the task is destroyed. The task is
// still null when the project failed to load, since Start creates it afterwards.
Instance::~Instance() {
    if (!closed_)
        Close();
    if (task_ != HTASK{})
        win16::DestroyTask(task_);
}

const helpproject::Topic *Instance::topic() const {
    if (!file_.project || topicNo_ < 0 || topicNo_ >= static_cast<int>(file_.project->topics.size()))
        return nullptr;
    return &file_.project->topics[topicNo_];
}

bool Instance::Start(const std::string &helpFile, std::string &error) {
    HelpFile file;
    if (!OpenHelpFile(helpFile, "", file, error))
        return false;
    return Start(std::move(file), -1, error);
}

bool Instance::Start(HelpFile file, int topic, std::string &error) {
    file_ = std::move(file);
    task_ = win16::CreateTask("WINHELP");
    win16::TaskScope scope(task_);

    char record[64] = "";
    GetProfileString(kPositionSection, kPositionKey, "", record, sizeof record);
    const MainWindowPlace place =
        ReadMainWindowPlace(record, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const int x = place.x, y = place.y, w = place.width, h = place.height;
    const bool max = place.maximized;
    SetRect(&normalRect_, x, y, x + w, y + h);
    std::string caption = project().title.empty() ? kCaption : project().title;
    app_ = CreateWindow(kAppClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, w, h,
                        HWND{}, HMENU{}, GetModuleHandle(nullptr), nullptr);
    if (app_ == HWND{}) {
        error = "cannot create the help window";
        return false;
    }
    menus_.Attach();
    // The topic window shows its scroll bars when the topic needs them (topic_scroll.h); the
    // non-scrolling region's window above it shows when a topic has one.
    HWND topicWindow = CreateWindow(kTopicClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, ButtonBar::kRowHeight,
                                    w, h - ButtonBar::kRowHeight, app_, HMENU{}, GetModuleHandle(nullptr), nullptr);
    HWND region = CreateWindow(kNonScrollingClass, "", WS_CHILD | WS_CLIPCHILDREN, 0, ButtonBar::kRowHeight, w, 0, app_,
                               static_cast<HMENU>(kNonScrollingId), GetModuleHandle(nullptr), nullptr);
    view_.Attach(topicWindow, region);
    bar_.Start(); // and the layout
    ShowWindow(app_, max ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    sizeState_ = max ? 2 : 0;
    started_ = true;
    RunConfig();
    if (closed_)
        return false;
    if (topic < 0 || topic >= static_cast<int>(project().topics.size()))
        JumpContents("");
    else
        JumpTo(nullptr, "", project().topics[topic].contexts.empty() ? "" : project().topics[topic].contexts.front(),
               topic);
    return !closed_;
}

void Instance::RunConfig() {
    // A copy: a macro may jump into another help file.
    std::shared_ptr<const helpproject::HelpProject> project = file_.project;
    for (const auto &macro : project->config) {
        if (closed_)
            return;
        RunMacro(macro);
    }
}

void Instance::LayOut() {
    // A minimized window has no room (its client area is empty): what it holds stays as it
    // was, and the reader's place in the topic with it, until it is restored.
    if (app_ == HWND{} || IsIconic(app_))
        return;
    RECT client;
    GetClientRect(app_, &client);
    // The buttons in as many rows as the width needs, the topic below them.
    const int barHeight = bar_.LayOut(client.right - client.left);
    RECT area = client;
    area.top = static_cast<int16_t>(std::min<int>(client.bottom, client.top + barHeight));
    view_.Place(area);
}

// A minimized window writes nothing, so the last record stays. Close must call this before it
// destroys the window, whose rectangle is needed here.
void Instance::SavePosition() {
    if (!started_ || app_ == HWND{} || !IsWindow(app_) || IsIconic(app_))
        return;
    // A maximized window keeps the place it has when restored, with the flag 1.
    bool zoomed = IsZoomed(app_);
    if (!zoomed)
        GetWindowRect(app_, &normalRect_);
    const RECT &r = normalRect_;
    MainWindowPlace place{r.left, r.top, r.right - r.left, r.bottom - r.top, zoomed};
    WriteProfileString(kPositionSection, kPositionKey, MainWindowPlaceRecord(place).c_str());
}

// MessageBox runs a modal loop, so window messages, queued macros among them, can be handled
// before this returns. Callers should have their state in order first.
void Instance::Report(const std::string &text) {
    viewer_.log().Sync(); // what happened before comes before this box
    win16::TaskScope scope(task_);
    MessageBox(app_, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

void Instance::About() {
    viewer_.log().Sync();
    win16::TaskScope scope(task_);
    std::string text = project().title.empty() ? std::string(kCaption) : project().title;
    if (!project().copyright.empty())
        text += "\n" + project().copyright;
    MessageBox(app_, text.c_str(), kAboutCaption, MB_OK | MB_ICONINFORMATION);
}

// The macro runs later, from the message loop, not inside this call. Each text is matched by one
// posted message, and texts run in the order they were queued.
void Instance::QueueMacro(const std::string &text) {
    queued_.push_back(text);
    PostMessage(app_, kRunQueuedMacro, 0, 0);
}

void Instance::RunQueuedMacro() {
    if (queued_.empty())
        return;
    std::string text = queued_.front();
    // Taken off the queue before it runs; a macro that opens a modal loop could otherwise have the
    // same text started again by the next message.
    queued_.pop_front();
    RunMacro(text);
}

LRESULT Instance::AppMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRunQueuedMacro:
        RunQueuedMacro();
        return 0;
    case WM_COMMAND:
        // A control's notice names the control in the low word of lParam; a menu's and an
        // accelerator's do not (0, and 1 in the high word for an accelerator).
        if (LOWORD(lParam) == 0) {
            menus_.Command(wParam);
        } else {
            bar_.Command(static_cast<int>(wParam));
            // The keys go back to the topic when the button kept the focus (a dialog the
            // macro opened and left open keeps it).
            if (HWND focus = GetFocus(); !closed_ && (focus == app_ || (focus != view_.window() && focus != HWND{} &&
                                                                        GetParent(focus) == app_)))
                SetFocus(view_.window());
        }
        return 0;
    case WM_CHAR:
        bar_.Key(static_cast<char>(wParam));
        return 0;
    case WM_INITMENUPOPUP:
        if (HIWORD(lParam) == 0)
            menus_.InitPopup(static_cast<HMENU>(wParam));
        return 0;
    case WM_SETFOCUS:
        // The keys of the help window go to the topic: scrolling, the hotspots.
        if (view_.window() != HWND{} && IsWindow(view_.window()))
            SetFocus(view_.window());
        return 0;
    case WM_SIZE:
        if (started_ && !closing_) {
            LayOut();
            if (wParam == kSizeMinimized || wParam == kSizeMaximized) {
                sizeState_ = wParam == kSizeMinimized ? 1 : 2;
                Notify(DW_MINMAX, wParam, 0);
            } else if (sizeState_ != 0) {
                sizeState_ = 0;
                Notify(DW_MINMAX, kSizeRestored, 0);
            } else {
                Notify(DW_SIZE, lParam, 0);
            }
            SavePosition();
        }
        return 0;
    case WM_MOVE:
        if (started_ && !closing_)
            SavePosition();
        return 0;
    case WM_ACTIVATE:
        if (started_ && !closing_)
            Notify(DW_ACTIVATE, wParam != 0 ? 1 : 0, 0);
        return DefWindowProc(app_, message, wParam, lParam);
    case WM_SYSCOMMAND:
    case WM_CLOSE:
        // The person closes the help window; not while a modal loop of its task runs (a
        // message box or dialog of the viewer or of a library): the code that opened it is
        // on the stack, and the window waits for it as a disabled window would.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) != SC_CLOSE)
            return DefWindowProc(app_, message, wParam, lParam);
        if (!win16::ModalLoopRunning(task_))
            Close();
        return 0;
    case WM_DESTROY:
        if (!closing_)
            Close();
        return 0;
    default:
        return DefWindowProc(app_, message, wParam, lParam);
    }
}

bool Instance::Print() {
    if (view_.topic() == nullptr)
        return false;
    win16::TaskScope scope(task_);
    PrintTopic(view_, printed_);
    viewer_.log().Add("print", {TextField("file", file_.path), NumberField("topic", topicNo_),
                                NumberField("pictures", printed_.pictures)});
    return true;
}

void Instance::Close() {
    if (closing_ || closed_)
        return;
    closing_ = true;
    win16::TaskScope scope(task_);
    SavePosition();
    Notify(DW_TERM, 0, 0);
    popup_.Close();
    historyWindow_.Close();
    history_.Clear();
    view_.Clear();
    if (app_ != HWND{} && IsWindow(app_))
        DestroyWindow(app_);
    libraries_.ReleaseAll();
    queued_.clear();
    closed_ = true;
}

} // namespace viewer
