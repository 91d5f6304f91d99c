// A viewer instance: its task and windows, its window position record, its extension
// libraries and their notifications.
#include "viewer.h"
#include "window_classes.h"
#include "main_window_place.h"

#include <path_case.h>
#include <win16/host.h>

#include <algorithm>
#include <cctype>

namespace viewer {
namespace {

// WM_SIZE kinds.
constexpr WPARAM kSizeRestored = 0;
constexpr WPARAM kSizeMinimized = 1;
constexpr WPARAM kSizeMaximized = 2;

constexpr int kBarHeight = 26;
constexpr int kButtonWidth = 72;

// Which notifications each DC_ class of a library's answer brings.
LONG ClassOf(WORD message) {
    switch (message) {
    case DW_MINMAX:
    case DW_SIZE:
        return DC_MINMAX;
    case DW_INIT:
    case DW_TERM:
        return DC_INITTERM;
    case DW_STARTJUMP:
    case DW_ENDJUMP:
    case DW_CHGFILE:
        return DC_JUMP;
    case DW_ACTIVATE:
        return DC_ACTIVATE;
    case DW_CALLBACKS:
        return DC_CALLBACKS;
    default:
        return 0;
    }
}

} // namespace

Instance::Instance(Viewer &viewer, int number) : viewer_(viewer), number_(number) {}

Instance::~Instance() {
    if (!closed_)
        Close();
    if (task_ != HTASK{})
        win16::DestroyTask(task_);
}

const helpproject::Topic *Instance::topic() const {
    if (topicNo_ < 0 || topicNo_ >= static_cast<int>(project_.topics.size()))
        return nullptr;
    return &project_.topics[topicNo_];
}

bool Instance::LoadProject(const std::string &helpFile, std::string &error) {
    helpproject::ProjectResult r = helpproject::ReadHelpFile(helpFile);
    if (!r.ok()) {
        error = r.error.Text();
        return false;
    }
    project_ = std::move(*r.project);
    helpFile_ = std::filesystem::absolute(helpproject::DosName(helpFile)).lexically_normal().string();
    return true;
}

bool Instance::Start(const std::string &helpFile, std::string &error) {
    if (!LoadProject(helpFile, error))
        return false;
    task_ = win16::CreateTask("WINHELP");
    win16::TaskScope scope(task_);

    char record[64] = "";
    GetProfileString(kPositionSection, kPositionKey, "", record, sizeof record);
    const MainWindowPlace place =
        ReadMainWindowPlace(record, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const int x = place.x, y = place.y, w = place.width, h = place.height;
    const bool max = place.maximized;
    SetRect(&normalRect_, x, y, x + w, y + h);
    std::string caption = project_.title.empty() ? kCaption : project_.title;
    app_ = CreateWindow(kAppClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, w, h,
                        HWND{}, HMENU{}, GetModuleHandle(nullptr), nullptr);
    if (app_ == HWND{}) {
        error = "cannot create the help window";
        return false;
    }
    // The topic window does not scroll, so it has no scroll bar.
    topicWindow_ = CreateWindow(kTopicClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                kBarHeight, w, h - kBarHeight, app_, HMENU{}, GetModuleHandle(nullptr),
                                nullptr);
    Layout();
    ShowWindow(app_, max ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    sizeState_ = max ? 2 : 0;
    started_ = true;
    RunConfig();
    if (!closed_)
        JumpContents("", project_);
    return !closed_;
}

void Instance::RunConfig() {
    for (const auto &macro : project_.config) {
        if (closed_)
            return;
        RunMacro(macro);
    }
}

void Instance::Layout() {
    if (app_ == HWND{})
        return;
    RECT client;
    GetClientRect(app_, &client);
    int x = 2;
    for (auto &b : buttons_) {
        if (b.hwnd != HWND{})
            MoveWindow(b.hwnd, x, 2, kButtonWidth, kBarHeight - 4, TRUE);
        x += kButtonWidth + 2;
    }
    if (topicWindow_ != HWND{})
        MoveWindow(topicWindow_, 0, kBarHeight, client.right - client.left,
                   std::max(0, client.bottom - client.top - kBarHeight), TRUE);
}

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

void Instance::Report(const std::string &text) {
    viewer_.log().Sync(); // what happened before comes before this box
    win16::TaskScope scope(task_);
    MessageBox(app_, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

void Instance::Notify(WORD message, LPARAM param1, LPARAM param2) {
    win16::TaskScope scope(task_);
    Viewer::LibraryCall call(viewer_);
    // A library's handler may load or free another; walk by index over a stable count.
    for (size_t i = 0; i < libraries_.size(); ++i) {
        ExtensionLibrary &lib = libraries_[i];
        if (lib.handler != nullptr && (lib.flags & ClassOf(message)) != 0)
            lib.handler(message, param1, param2);
    }
    viewer_.programs().TellShellRefusals(*this);
}

ExtensionLibrary *Instance::UseLibrary(const std::string &name) {
    std::string key = helpproject::DosName(name).stem().string();
    std::string mapped = key;
    for (char &c : mapped)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (mapped == "QVMEDIA")
        mapped = "QVM2";
    for (auto &lib : libraries_) {
        std::string other = helpproject::DosName(lib.name).stem().string();
        for (char &c : other)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (other == "QVMEDIA")
            other = "QVM2";
        if (other == mapped)
            return &lib;
    }
    // A library that could not be loaded is reported once; the help file goes on without it.
    for (const auto &m : missing_)
        if (m == mapped)
            return nullptr;
    std::filesystem::path helpDir = std::filesystem::path(helpFile_).parent_path();
    const LibraryLookup found =
        FindHelpLibrary(name, helpDir, viewer_.libraryDir(), viewer_.programs().refusePrograms());
    const std::filesystem::path &path = found.path;
    if (path.empty()) {
        missing_.push_back(mapped);
        if (found.refusal.empty()) {
            Report("Cannot find the library " + name + ".");
        } else {
            viewer_.log().Add("refused", {TextField("request", "library"), TextField("name", name),
                                          TextField("reason", found.refusal)});
            if (found.notOwn)
                viewer_.programs().RefuseLibrary(*this, name);
            else
                Report("The library " + name + " is not loaded: " + found.refusal + ".");
        }
        return nullptr;
    }
    win16::TaskScope scope(task_);
    viewer_.log().Add("library", {TextField("name", name), TextField("file", path.string())});
    HINSTANCE module = LoadLibrary(path.string().c_str());
    if (static_cast<WORD>(module) < 32) {
        missing_.push_back(mapped);
        Report("Cannot load the library " + name + " (error " +
               std::to_string(static_cast<WORD>(module)) + ").");
        return nullptr;
    }
    ExtensionLibrary lib;
    lib.name = name;
    lib.path = path;
    lib.module = module;
    lib.handler = reinterpret_cast<LDLLHANDLERPROC>(GetProcAddress(module, "LDLLHANDLER"));
    libraries_.push_back(lib);
    size_t index = libraries_.size() - 1;
    if (lib.handler != nullptr) {
        Viewer::LibraryCall call(viewer_);
        // DW_WHATMSG first; the answer says what else the library wants.
        LONG flags = lib.handler(DW_WHATMSG, 0, 0);
        libraries_[index].flags = flags;
        if (flags & DC_CALLBACKS)
            lib.handler(DW_CALLBACKS, reinterpret_cast<LPARAM>(viewer_.Callbacks()), 0);
        if (flags & DC_INITTERM)
            lib.handler(DW_INIT, 0, 0);
    }
    return &libraries_[index];
}

void Instance::CreateButton(const std::string &id, const std::string &caption, const std::string &macro) {
    for (auto &b : buttons_)
        if (helpproject::EqualNoCase(b.id, id)) {
            Report("A button with the id \"" + id + "\" already exists.");
            return;
        }
    win16::TaskScope scope(task_);
    BarButton b;
    b.id = id;
    b.caption = caption;
    b.macro = macro;
    b.controlId = nextButtonId_++;
    b.hwnd = CreateWindow("BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                          kButtonWidth, kBarHeight - 4, app_, static_cast<HMENU>(b.controlId),
                          GetModuleHandle(nullptr), nullptr);
    buttons_.push_back(b);
    Layout();
}

BarButton *Instance::FindButton(const std::string &id) {
    for (auto &b : buttons_)
        if (helpproject::EqualNoCase(b.id, id))
            return &b;
    return nullptr;
}

void Instance::EnableBrowseButtons() {
    const helpproject::Topic *t = topic();
    win16::TaskScope scope(task_);
    if (BarButton *previous = FindButton(kPreviousButton); previous && previous->hwnd != HWND{})
        EnableWindow(previous->hwnd, t != nullptr && t->browsePrevious >= 0);
    if (BarButton *next = FindButton(kNextButton); next && next->hwnd != HWND{})
        EnableWindow(next->hwnd, t != nullptr && t->browseNext >= 0);
}

void Instance::ShowAbout() {
    viewer_.log().Sync();
    win16::TaskScope scope(task_);
    std::string text = project_.title.empty() ? std::string(kCaption) : project_.title;
    if (!project_.copyright.empty())
        text += "\n" + project_.copyright;
    MessageBox(app_, text.c_str(), kAboutCaption, MB_OK | MB_ICONINFORMATION);
}

void Instance::DestroyButton(const std::string &id) {
    for (auto it = buttons_.begin(); it != buttons_.end(); ++it)
        if (helpproject::EqualNoCase(it->id, id)) {
            win16::TaskScope scope(task_);
            if (it->hwnd != HWND{})
                DestroyWindow(it->hwnd);
            buttons_.erase(it);
            Layout();
            return;
        }
    Report("There is no button with the id \"" + id + "\".");
}

void Instance::QueueMacro(const std::string &text) {
    queued_.push_back(text);
    PostMessage(app_, kRunQueuedMacro, 0, 0);
}

void Instance::RunQueuedMacro() {
    if (queued_.empty())
        return;
    std::string text = queued_.front();
    queued_.pop_front();
    RunMacro(text);
}

LRESULT Instance::AppMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRunQueuedMacro:
        RunQueuedMacro();
        return 0;
    case WM_COMMAND:
        for (const auto &b : buttons_)
            if (b.controlId == static_cast<int>(wParam)) {
                std::string macro = b.macro; // the macro may destroy the button
                RunMacro(macro);
                return 0;
            }
        return 0;
    case WM_SIZE:
        if (started_ && !closing_) {
            Layout();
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

void Instance::Close() {
    if (closing_ || closed_)
        return;
    closing_ = true;
    win16::TaskScope scope(task_);
    SavePosition();
    Notify(DW_TERM, 0, 0);
    DestroyEmbedded();
    if (app_ != HWND{} && IsWindow(app_))
        DestroyWindow(app_);
    for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it)
        viewer_.ReleaseLibrary(it->module);
    libraries_.clear();
    routines_.clear();
    queued_.clear();
    closed_ = true;
}

} // namespace viewer
