// Jumps, the topic shown, its embedded windows, and printing.
#include "viewer.h"

#include <path_case.h>
#include <algorithm>
#include <win16/host.h>

namespace viewer {
namespace {

// Child window ids count up from here by the windows already in embedded_: the first gets 0x200,
// the next 0x201. A reference whose window could not be made uses up no id.
constexpr int kEmbeddedIdBase = 0x200;
constexpr int kMargin = 4;

// The size an embedded window answers to EWM_QUERYSIZE: two words.
struct QuerySize {
    WORD width;
    WORD height;
};

// Moves an embedded window to (x, y) with the size it answered, cut where its rectangle
// would pass the largest 16-bit coordinate (a wider window would wrap to a negative right
// edge); a size above 32,767 in the answer's words counts as 32,767.
void PlaceEmbedded(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // With x = 4 and an answered width of 40,000 the smallest of 40,000, 32,767 and 32,763 is
    // taken, so the right edge lands on 32,767. A negative x counts as 0 here, but the window is
    // still moved to the negative x.
    constexpr int kLargest = 0x7FFF;
    width = std::min({width, kLargest, kLargest - std::max(x, 0)});
    height = std::min({height, kLargest, kLargest - std::max(y, 0)});
    MoveWindow(hwnd, x, y, std::max(width, 0), std::max(height, 0), repaint);
}

// Jumps made while another is under way (by the entry macros of the topic it shows, or the
// [CONFIG] macros of the help file it opens) nest one inside the other on the stack. Past
// kMostNestedJumps the next is refused with a message, so a topic whose entry macro jumps to
// itself, or two help files whose [CONFIG] macros send each other back and forth, end there
// instead of running the stack out.
constexpr int kMostNestedJumps = 8;
int nestedJumps = 0;

struct NestedJump {
    NestedJump() { ++nestedJumps; }
    ~NestedJump() { --nestedJumps; }
    NestedJump(const NestedJump &) = delete;
    NestedJump &operator=(const NestedJump &) = delete;
};

} // namespace

bool Instance::Jump(const std::string &file, const std::string &window, const std::string &context,
                    int topicNumber) {
    if (closed_)
        return false;
    win16::TaskScope scope(task_);
    if (nestedJumps >= kMostNestedJumps) {
        const std::string to = context.empty() ? "topic " + std::to_string(topicNumber) : "\"" + context + "\"";
        Report("The jump to " + to + " is not made: the macros that run as topics are shown (or as help files "
               "open) jump again and again, " + std::to_string(kMostNestedJumps) + " jumps one inside the other.");
        return false;
    }
    NestedJump nested;
    // The context is a context string and nothing else: "@", ">" and "!" in it are part of
    // the name looked for, as the help viewer reads JumpID's argument.
    std::string target = file;
    if (!target.empty()) {
        std::filesystem::path p = helpproject::DosName(target);
        if (p.is_relative()) // "OTHER.HLP" and "sub\OTHER.HLP" stand beside the help file
            p = std::filesystem::path(helpFile_).parent_path() / p;
        target = std::filesystem::absolute(p).lexically_normal().string();
        if (helpproject::EqualNoCase(target, helpFile_))
            target.clear();
    }
    helpproject::HelpProject other;
    const helpproject::HelpProject *project = &project_;
    if (!target.empty()) {
        helpproject::ProjectResult r = helpproject::ReadHelpFile(target);
        if (!r.ok()) {
            Report(r.error.Text());
            return false;
        }
        other = std::move(*r.project);
        project = &other;
    }
    int n = context.empty() && topicNumber >= 0 && topicNumber < static_cast<int>(project->topics.size())
                ? topicNumber
                : project->FindContext(context);
    if (n < 0) {
        std::string name = std::filesystem::path(target.empty() ? helpFile_ : target).filename().string();
        Report("The topic \"" + context + "\" does not exist in " + name + ".");
        return false;
    }
    Notify(DW_STARTJUMP, 0, 0);
    if (!target.empty()) {
        DestroyEmbedded();
        project_ = std::move(other);
        helpFile_ = target;
        topicNo_ = -1;
        Notify(DW_CHGFILE, reinterpret_cast<LPARAM>(helpFile_.c_str()), 0);
        // The buttons belong to the help file; the new one makes its own.
        while (!buttons_.empty())
            DestroyButton(buttons_.back().id);
        std::string caption = project_.title.empty() ? kCaption : project_.title;
        SetWindowText(app_, caption.c_str());
        RunConfig();
        if (closed_)
            return false;
        // A [CONFIG] macro of the new file jumped into another help file: that jump has shown
        // its topic, and this one, whose topic number belongs to the file left, ends here.
        if (!helpproject::EqualNoCase(helpFile_, target))
            return true;
    }
    viewer_.log().Add("jump", {TextField("file", helpFile_), TextField("window", window), TextField("context", context),
                               NumberField("topic", n)});
    Display(n);
    Notify(DW_ENDJUMP, n, 0);
    // Entry macros: copied, since a macro may jump again.
    std::vector<std::string> entry = project_.topics[n].entryMacros;
    for (const auto &macro : entry) {
        if (closed_)
            break;
        RunMacro(macro);
    }
    return true;
}

// Passes both the first context string and the number: Jump uses the context when there is one,
// and the number serves a contents topic without any.
bool Instance::JumpContents(const std::string &file, const helpproject::HelpProject &project) {
    const helpproject::Topic &contents = project.topics[project.ContentsTopic()];
    return Jump(file, "", contents.contexts.empty() ? "" : contents.contexts.front(), contents.number);
}

bool Instance::Display(int topicNumber) {
    DestroyEmbedded();
    topicNo_ = topicNumber;
    const helpproject::Topic *t = topic();
    SetWindowText(topicWindow_, t ? t->title.c_str() : "");
    CreateEmbedded();
    LayOutTopicWindow();
    InvalidateRect(topicWindow_, nullptr, TRUE);
    EnableBrowseButtons();
    return t != nullptr;
}

// Makes each window at the margin with no size, asks it for its size and records it in embedded_;
// LayOutTopicWindow then moves it to its place. A reference whose library or window cannot be had
// is skipped and the others are still made.
void Instance::CreateEmbedded() {
    const helpproject::Topic *t = topic();
    if (t == nullptr)
        return;
    std::vector<helpproject::EmbeddedWindowRef> refs = t->windows; // loading may reenter
    const int y = kMargin; // placed by the layout once all are made
    DWORD version = GetVersion();
    for (size_t index = 0; index < refs.size(); ++index) {
        const helpproject::EmbeddedWindowRef &ref = refs[index];
        ExtensionLibrary *lib = UseLibrary(ref.library);
        if (lib == nullptr)
            continue;
        HINSTANCE module = lib->module;
        // The window gets a pointer to data in this record, and data points to the record's own
        // strings. The record therefore stays at one place on the heap while its owner moves into
        // embedded_, and must live as long as the window.
        auto record = std::make_unique<EmbeddedRecord>();
        record->helpFile = helpFile_;
        record->authorData = ref.authorData;
        // The low word of GetVersion holds the major version in its low byte and the minor in its
        // high byte: 0x0A03 is 3.10.
        record->data.majorVersion = LOBYTE(LOWORD(version));
        record->data.minorVersion = HIBYTE(LOWORD(version));
        record->data.helpFile = record->helpFile.c_str();
        record->data.authorData = record->authorData.c_str();
        int id = kEmbeddedIdBase + static_cast<int>(embedded_.size());
        HWND hwnd = CreateWindow(ref.className.c_str(), "", WS_CHILD | WS_VISIBLE, kMargin, y, 0, 0,
                                 topicWindow_, static_cast<HMENU>(id), module, &record->data);
        if (hwnd == HWND{}) {
            Report("Cannot create the embedded window " + ref.className + " of " + ref.library + ".");
            continue;
        }
        // Zero beforehand, so a window that does not answer the message takes no room in the
        // layout.
        QuerySize size{0, 0};
        HDC dc = GetDC(topicWindow_);
        SendMessage(hwnd, EWM_QUERYSIZE, static_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&size));
        ReleaseDC(topicWindow_, dc);
        // The window may have destroyed itself while answering.
        if (IsWindow(hwnd))
            PlaceEmbedded(hwnd, kMargin, y, size.width, size.height, FALSE);
        EmbeddedWindow ew;
        ew.hwnd = hwnd;
        ew.ref = ref;
        ew.record = std::move(record);
        ew.width = size.width;
        ew.height = size.height;
        // Ties the window to its reference: after a skipped reference the positions in embedded_
        // and in the topic's list no longer agree.
        ew.refIndex = index;
        embedded_.push_back(std::move(ew));
    }
}

// Lays the topic out for the present client width, then moves the embedded windows to their
// places. The layout is emptied first, so without a topic there is nothing to paint and no hotspot
// to hit.
void Instance::LayOutTopicWindow() {
    layout_ = TopicLayout{};
    const helpproject::Topic *t = topic();
    if (t == nullptr || topicWindow_ == HWND{})
        return;
    RECT client;
    GetClientRect(topicWindow_, &client);
    HDC dc = GetDC(topicWindow_);
    // PaintTopic draws with the same font; with another one here the measured widths would not fit
    // the words drawn.
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    LayoutMetrics m;
    m.width = client.right - client.left;
    m.lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
    m.margin = kMargin;
    // The low word of the extent is the width. The function holds dc, so it must not be called
    // after the release below.
    m.measure = [dc](std::string_view text) {
        return static_cast<int>(LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size()))));
    };
    // References without a window keep 0 by 0, which the layout takes as no room.
    std::vector<WindowSize> sizes(t->windows.size());
    for (const auto &ew : embedded_)
        if (ew.refIndex < sizes.size())
            sizes[ew.refIndex] = {ew.width, ew.height};
    layout_ = LayOutTopic(*t, m, sizes);
    SelectObject(dc, oldFont);
    ReleaseDC(topicWindow_, dc);
    for (const auto &ew : embedded_)
        if (ew.refIndex < layout_.windows.size() && IsWindow(ew.hwnd))
            PlaceEmbedded(ew.hwnd, layout_.windows[ew.refIndex].x, layout_.windows[ew.refIndex].y, ew.width,
                          ew.height, TRUE);
}

// Draws the runs where layout_ has them and computes no positions, so what is painted and what
// HotspotAt finds agree.
void Instance::PaintTopic() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(topicWindow_, &ps);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF hotspot = RGB(0, 128, 0); // jumps are green and underlined
    for (const auto &r : layout_.runs) {
        SetTextColor(dc, r.hotspot >= 0 ? hotspot : text);
        TextOut(dc, r.x, r.y, r.text.c_str(), static_cast<int>(r.text.size()));
        if (r.hotspot >= 0) {
            HPEN pen = CreatePen(PS_SOLID, 1, hotspot);
            HGDIOBJ oldPen = SelectObject(dc, static_cast<HGDIOBJ>(pen));
            // The underline runs two pixels above the run's bottom: a run at y 4 of height 16 gets
            // it at 18. LineTo leaves out its end point, so the line is as long as the run is
            // wide.
            MoveTo(dc, r.x, r.y + r.height - 2);
            LineTo(dc, r.x + r.width, r.y + r.height - 2);
            // A pen must be out of the device context before it is deleted.
            SelectObject(dc, oldPen);
            DeleteObject(static_cast<HGDIOBJ>(pen));
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(topicWindow_, &ps);
}

LRESULT Instance::TopicMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintTopic();
        return 0;
    case WM_SIZE:
        // A new width breaks the lines elsewhere, so the layout and the windows' places are worked
        // out again before the repaint.
        LayOutTopicWindow();
        InvalidateRect(topicWindow_, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP: {
        // The coordinates are signed words: 0xFFFF is -1, not 65,535.
        int hotspot = layout_.HotspotAt(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
        if (hotspot >= 0)
            FollowHotspot(static_cast<size_t>(hotspot));
        return 0;
    }
    default:
        return DefWindowProc(topicWindow_, message, wParam, lParam);
    }
}

// The list is taken out first, so code that runs while a window is being destroyed finds embedded_
// empty. The local list keeps the records the windows point to until all of them are gone.
void Instance::DestroyEmbedded() {
    std::vector<EmbeddedWindow> old = std::move(embedded_);
    embedded_.clear();
    for (auto &ew : old)
        if (ew.hwnd != HWND{} && IsWindow(ew.hwnd))
            DestroyWindow(ew.hwnd);
}

bool Instance::FollowHotspot(size_t index) {
    const helpproject::Topic *t = topic();
    if (t == nullptr || index >= t->hotspots.size())
        return false;
    helpproject::Hotspot hotspot = t->hotspots[index]; // following it changes the topic
    helpproject::JumpTarget target = helpproject::ParseJumpTarget(hotspot.target);
    if (target.isMacro)
        return RunMacro(target.macro);
    if (!hotspot.popup)
        return Jump(target.file, target.window, target.context);
    int n = target.file.empty() ? project_.FindContext(target.context) : -1;
    if (!target.file.empty()) {
        helpproject::ProjectResult r = helpproject::ReadHelpFile(target.file);
        n = r.ok() ? r.project->FindContext(target.context) : -1;
    }
    if (n < 0) {
        Report("The topic \"" + target.context + "\" does not exist in " +
               std::filesystem::path(target.file.empty() ? helpFile_ : target.file).filename().string() + ".");
        return false;
    }
    viewer_.log().Add("popup", {TextField("file", target.file.empty() ? helpFile_ : target.file),
                                TextField("context", target.context), NumberField("topic", n)});
    return true;
}

// Lays the topic out anew in the printer's dots, leaving layout_ and the windows on the screen
// alone. The text is drawn first, then the picture each embedded window renders of itself.
bool Instance::Print() {
    const helpproject::Topic *t = topic();
    if (t == nullptr)
        return false;
    win16::TaskScope scope(task_);
    HDC page = win16::CreatePrinterDC(kPrintDpi);
    int rendered = 0;
    if (page != HDC{}) {
        HGDIOBJ oldFont = SelectObject(page, GetStockObject(ANSI_VAR_FONT));
        TEXTMETRIC tm{};
        GetTextMetrics(page, &tm);
        LayoutMetrics m;
        m.width = GetDeviceCaps(page, HORZRES);
        m.lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
        // Half an inch on the page, as is the tab width.
        m.margin = kPrintDpi / 2;
        m.tabWidth = kPrintDpi / 2;
        // The room below a window is the screen's, in the page's dots.
        HDC screen = GetDC(topicWindow_);
        const int screenDpi = std::max(1, GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(topicWindow_, screen);
        // Multiplied before the division to keep the precision: 300 dots an inch on paper and 96
        // on the screen would give 4 * 300 / 96 = 12.
        m.windowGap = kMargin * kPrintDpi / screenDpi;
        m.measure = [page](std::string_view text) {
            return static_cast<int>(LOWORD(GetTextExtent(page, text.data(), static_cast<int>(text.size()))));
        };
        // Each embedded window tells its size in the page's resolution.
        std::vector<WindowSize> sizes(t->windows.size());
        for (const auto &ew : embedded_) {
            QuerySize size{0, 0};
            SendMessage(ew.hwnd, EWM_QUERYSIZE, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&size));
            if (ew.refIndex < sizes.size())
                sizes[ew.refIndex] = {size.width, size.height};
        }
        TopicLayout layout = LayOutTopic(*t, m, sizes);
        SetBkMode(page, TRANSPARENT);
        SetTextColor(page, RGB(0, 0, 0));
        for (const auto &r : layout.runs)
            TextOut(page, r.x, r.y, r.text.c_str(), static_cast<int>(r.text.size()));
        for (const auto &ew : embedded_) {
            if (ew.refIndex >= layout.windows.size() || !IsWindow(ew.hwnd))
                continue;
            const WindowPlace &at = layout.windows[ew.refIndex];
            const WindowSize &size = sizes[ew.refIndex];
            RENDERREQUEST request{};
            // The rectangle is the room the layout left for the window, in page coordinates.
            SetRect(&request.rect, at.x, at.y, at.x + size.width, at.y + size.height);
            request.hdc = page;
            // The answer carries the bitmap's handle in its low word.
            auto picture = static_cast<HBITMAP>(static_cast<WORD>(
                SendMessage(ew.hwnd, EWM_RENDER, CF_BITMAP, reinterpret_cast<LPARAM>(&request))));
            // The window's room stays blank on the page when it hands over no picture.
            if (picture == HBITMAP{})
                continue;
            BITMAP info{};
            GetObject(static_cast<HGDIOBJ>(picture), sizeof info, &info);
            HDC source = CreateCompatibleDC(page);
            HGDIOBJ old = SelectObject(source, static_cast<HGDIOBJ>(picture));
            // Copied at the bitmap's own size, without scaling it to the room that was laid out.
            BitBlt(page, at.x, at.y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
            // The bitmap must be out of the source context before it can be deleted.
            SelectObject(source, old);
            DeleteDC(source);
            DeleteObject(static_cast<HGDIOBJ>(picture)); // the picture is handed to the viewer
            ++rendered;
        }
        SelectObject(page, oldFont);
        // The pixels are copied while the page's device context still exists.
        if (const win16::Raster *pixels = win16::DeviceRaster(page))
            printedPage_ = *pixels;
        DeleteDC(page);
    }
    viewer_.log().Add("print", {TextField("file", helpFile_), NumberField("topic", topicNo_),
                                NumberField("pictures", rendered)});
    return true;
}

} // namespace viewer
