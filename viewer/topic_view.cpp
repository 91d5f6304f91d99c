/*
 * Shows a topic in one or two windows and lets the user scroll it, move among its hotspots and
 * follow them. Show splits the topic into two panes, loads its pictures, creates its embedded
 * windows and calls Place; Place sizes the windows, and Fit lays the scrolling pane out through
 * TopicScroll for the widths it tries. Each layout is kept in its pane, in content pixels;
 * painting, clicks and highlights read it and apply the scroll offset for the main pane alone.
 * PlaceWindows has to follow a change of layout or offset, so that the embedded windows stay with
 * their text.
 */
#include "topic_view.h"

#include "text_format.h"
#include "viewer.h"

#include <algorithm>

namespace viewer {

TopicLayout LayOutOn(HDC dc, const ViewSurface &surface, const helpproject::Topic &topic,
                     const std::vector<WindowSize> &windowSizes) {
    // The callbacks below refer to this local, so m must not be kept beyond this call.
    FormatFonts fonts(dc, surface.fonts);
    LayoutMetrics m;
    m.width = surface.width;
    m.margin = surface.margin;
    m.tabWidth = surface.tabWidth;
    m.windowGap = surface.windowGap;
    m.dpi = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
    m.measure = [&fonts](std::string_view text, const helpproject::CharFormat &format) {
        return fonts.Width(text, format);
    };
    m.fontMetrics = [&fonts](const helpproject::CharFormat &format) { return fonts.Metrics(format); };
    const std::vector<WindowSize> pictureSizes =
        surface.pictures ? surface.pictures->Sizes(m.dpi) : std::vector<WindowSize>{};
    return LayOutTopic(topic, m, windowSizes, pictureSizes);
}

void PaintOn(HDC dc, const ViewSurface &surface, const TopicLayout &layout) {
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = GetTextColor(dc);
    {
        FormatFonts fonts(dc, surface.fonts);
        for (const auto &r : layout.runs) {
            SetTextColor(dc, TextColourOf(r, surface.screen));
            fonts.Draw(r.x, r.baseline, r.text, r.format);
        }
    }
    DrawDecorations(dc, layout, surface.screen, std::max(1, GetDeviceCaps(dc, LOGPIXELSY)));
    // Index i must mean the same picture reference in the layout and in TopicPictures, so the
    // layout has to come from the topic whose pictures are loaded.
    if (surface.pictures)
        for (size_t i = 0; i < layout.pictures.size(); ++i)
            surface.pictures->Draw(dc, i, layout.pictures[i]);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

namespace {

constexpr int kRuleHeight = 1; // the line under the non-scrolling region

// The line of the default font in a window: how far an arrow or Up and Down scroll.
int DefaultLine(HWND window) {
    HDC dc = GetDC(window);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
    return std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
}

// The scroll bars a window shows: its WS_VSCROLL and WS_HSCROLL bits.
DWORD Bars(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL); }

} // namespace

void TopicView::Attach(HWND window, HWND nonScrolling) {
    main_.window = window;
    region_.window = nonScrolling;
    scroll_.Attach(window);
    if (window != HWND{})
        scroll_.SetLine(DefaultLine(window));
}

// The pointer points into project_, so it holds only until Clear or the next Show. Null stands for
// no file or a number outside its topics, and callers have to test for it.
const helpproject::Topic *TopicView::topic() const {
    if (!project_ || number_ < 0 || number_ >= static_cast<int>(project_->topics.size()))
        return nullptr;
    return &project_->topics[number_];
}

void TopicView::Split(const helpproject::Topic &topic) {
    // The paragraphs kept with the next at the topic's start; when every paragraph is (an
    // author who never ended \keepn), nothing would scroll, and the topic scrolls whole.
    size_t kept = 0;
    // A topic of five paragraphs whose first two are kept gives the region 0 to 2 and the main
    // pane 2 to 5, ends excluded. A format index outside the topic's formats ends the count too.
    while (kept < topic.paragraphs.size() && topic.paragraphs[kept].format < topic.paragraphFormats.size() &&
           topic.FormatOf(topic.paragraphs[kept]).keepWithNext)
        ++kept;
    if (kept == topic.paragraphs.size())
        kept = 0;
    auto fill = [&](Pane &pane, size_t from, size_t to) {
        // The whole topic is copied and only its paragraphs are cut, so that format and object
        // indexes mean the same in both panes.
        pane.part = topic;
        pane.part.paragraphs.assign(topic.paragraphs.begin() + static_cast<std::ptrdiff_t>(from),
                                    topic.paragraphs.begin() + static_cast<std::ptrdiff_t>(to));
        pane.windowRefs.assign(topic.windows.size(), false);
        for (const helpproject::Paragraph &p : pane.part.paragraphs)
            for (const helpproject::Run &r : p.runs)
                if (r.kind == helpproject::Run::Kind::Window && r.object >= 0 &&
                    static_cast<size_t>(r.object) < pane.windowRefs.size())
                    pane.windowRefs[static_cast<size_t>(r.object)] = true;
        pane.layout = TopicLayout{};
    };
    fill(region_, 0, kept);
    fill(main_, kept, topic.paragraphs.size());
}

// The project is taken by value, so it outlives the Clear below even when it is the one shown now.
// The order matters: Split fills the flags by which each embedded window gets its pane's window,
// and pictures and windows must be there before Place measures them.
void TopicView::Show(std::shared_ptr<const helpproject::HelpProject> project, int number) {
    Clear();
    project_ = std::move(project);
    number_ = number;
    const helpproject::Topic *t = topic();
    SetWindowText(main_.window, t ? t->title.c_str() : "");
    if (t != nullptr) {
        Split(*t);
        pictures_.Load(*t, project_->projectFile.parent_path());
        embedded_.Create(owner_, *t, [this](size_t ref) {
            return ref < region_.windowRefs.size() && region_.windowRefs[ref] ? region_.window : main_.window;
        });
    }
    // A jump shows the new topic from its top.
    scroll_.Reset();
    // The reset comes first because Fit keeps the old position. The invalidation below is needed
    // because Fit compares only bars, width and position, which two topics can share.
    Place(area_);
    InvalidateRect(main_.window, nullptr, TRUE);
    if (region_.window != HWND{})
        InvalidateRect(region_.window, nullptr, TRUE);
}

void TopicView::Clear() {
    embedded_.Destroy();
    pictures_.Clear();
    for (Pane *pane : {&region_, &main_}) {
        pane->part = helpproject::Topic{};
        pane->layout = TopicLayout{};
        pane->windowRefs.clear();
    }
    project_.reset();
    number_ = -1;
    focus_.Reset();
}

// The surface points at the fonts inside project_, so it is good only until the next Show or
// Clear.
ViewSurface TopicView::SurfaceFor(int width) const {
    ViewSurface surface;
    surface.width = width;
    surface.margin = kMargin;
    surface.fonts = project_ ? &project_->fonts : nullptr;
    surface.pictures = &pictures_;
    return surface;
}

ViewSurface TopicView::Surface() const { return SurfaceFor(laidWidth_); }

// A hotspot wrapped over two lines has two runs: the first is kept as the answer until one under
// the point replaces it and ends the search. The region is searched first; a hotspot without a run
// gives an empty rectangle.
RECT TopicView::HotspotScreenBox(int hotspot, const POINT *screenPoint) const {
    RECT box{};
    bool found = false;
    for (const Pane *pane : {&region_, &main_}) {
        if (pane->window == HWND{})
            continue;
        // Where the pane's layout stands on the screen: its window's corner, less the
        // scrolling part's offset.
        POINT origin{0, 0};
        ClientToScreen(pane->window, &origin);
        if (pane == &main_) {
            // With the window's corner at y 50 and 30 pixels scrolled, a run at 200 in the content
            // stands at 220 on the screen.
            origin.x -= scroll_.x();
            origin.y -= scroll_.y();
        }
        for (const TextRun &r : pane->layout.runs) {
            if (r.hotspot != hotspot)
                continue;
            RECT run{};
            SetRect(&run, origin.x + r.x, origin.y + r.y, origin.x + r.x + r.width, origin.y + r.y + r.height);
            const bool under = screenPoint != nullptr && PtInRect(&run, *screenPoint);
            if (!found || under)
                box = run;
            found = true;
            if (under)
                return box;
        }
    }
    return box;
}

TopicLayout TopicView::LayOut(const Pane &pane, int width) const {
    const helpproject::Topic *t = topic();
    if (t == nullptr || pane.window == HWND{})
        return TopicLayout{};
    const ViewSurface surface = SurfaceFor(width);
    // Only the windows that stand in this pane take room in it.
    std::vector<WindowSize> sizes = embedded_.Sizes(t->windows.size());
    for (size_t i = 0; i < sizes.size(); ++i)
        if (i >= pane.windowRefs.size() || !pane.windowRefs[i])
            sizes[i] = WindowSize{};
    HDC dc = GetDC(pane.window);
    TopicLayout layout = LayOutOn(dc, surface, pane.part, sizes);
    ReleaseDC(pane.window, dc);
    return layout;
}

// Divides the area from the top: of 400 pixels, a region laid out 59 high gets 60 with its line
// and the topic window 340, while a region of 500 takes all 400. The area is kept so that Show can
// place the next topic in it.
void TopicView::Place(const RECT &area) {
    area_ = area;
    if (main_.window == HWND{})
        return;
    const int width = std::max(0, area.right - area.left), height = std::max(0, area.bottom - area.top);
    int regionHeight = 0;
    // MoveWindow sends WM_SIZE at once; while this is set Message ignores it, so the topic is
    // fitted once, below, when both windows have their places.
    placing_ = true;
    if (region_.window != HWND{}) {
        if (!region_.part.paragraphs.empty()) {
            // It does not scroll: a region taller than the area is cut at the area's bottom.
            region_.layout = LayOut(region_, width);
            regionHeight = std::min(height, region_.layout.height + kRuleHeight);
            MoveWindow(region_.window, area.left, area.top, width, regionHeight, TRUE);
            ShowWindow(region_.window, SW_SHOWNA);
        } else {
            region_.layout = TopicLayout{};
            ShowWindow(region_.window, SW_HIDE);
        }
    }
    MoveWindow(main_.window, area.left, area.top + regionHeight, width, height - regionHeight, TRUE);
    placing_ = false;
    Fit();
    PlaceWindows();
}

void TopicView::Fit() {
    const DWORD bars = Bars(main_.window);
    const int x = scroll_.x(), y = scroll_.y(), width = laidWidth_;
    // The callback may run several times; its last run is for the width chosen, so main_.layout
    // and laidWidth_ end in agreement.
    scroll_.Fit([this](int w) {
        main_.layout = LayOut(main_, w);
        laidWidth_ = w;
        return ContentExtent{main_.layout.width, main_.layout.height};
    });
    // The text wrapped again, or moved: all of it is painted again.
    if (Bars(main_.window) != bars || laidWidth_ != width || scroll_.x() != x || scroll_.y() != y)
        InvalidateRect(main_.window, nullptr, TRUE);
}

void TopicView::PlaceWindows() {
    if (region_.window != HWND{})
        embedded_.Place(region_.layout, region_.window);
    embedded_.Place(main_.layout, main_.window, scroll_.x(), scroll_.y());
}

// The list order sets the pane numbers: 0 for the region, 1 for the topic window, the same that
// Message, NonScrollingMessage and InvalidateHotspot use.
std::vector<HotspotPlace> TopicView::Hotspots() const { return HotspotsInOrder({&region_.layout, &main_.layout}); }

void TopicView::Paint(Pane &pane, int paneIndex) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(pane.window, &ps);
    const bool scrolls = &pane == &main_;
    const ViewSurface surface = SurfaceFor(scrolls ? laidWidth_ : area_.right - area_.left);
    // Layout coordinates can then be used as they are: scrolled by 100, a run at 130 appears at
    // 30.
    if (scrolls)
        SetWindowOrg(dc, scroll_.x(), scroll_.y()); // the content from where the view begins
    PaintOn(dc, surface, pane.layout);
    if (focus_.current() >= 0 || focus_.showingAll())
        PaintHighlights(dc, Hotspots(), paneIndex, focus_);
    if (!scrolls) {
        // The line under the region, across the window's bottom row.
        RECT client;
        GetClientRect(pane.window, &client);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
        HGDIOBJ oldPen = SelectObject(dc, static_cast<HGDIOBJ>(pen));
        // A window 60 high has its line in row 59, the row Place added as kRuleHeight. LineTo
        // stops short of its end point, so client.right still fills the last column.
        MoveTo(dc, 0, client.bottom - 1);
        LineTo(dc, client.right, client.bottom - 1);
        SelectObject(dc, oldPen);
        DeleteObject(static_cast<HGDIOBJ>(pen));
    }
    EndPaint(pane.window, &ps);
}

// The point comes in window pixels and the layout is in content pixels: at y 20, scrolled by 100,
// the hotspot is looked for at 120. A click beside the hotspots does nothing.
void TopicView::Click(const Pane &pane, int x, int y) {
    const bool scrolls = &pane == &main_;
    const int hotspot = pane.layout.HotspotAt(x + (scrolls ? scroll_.x() : 0), y + (scrolls ? scroll_.y() : 0));
    if (hotspot < 0 || topic() == nullptr)
        return;
    // A popup opens under the run clicked, where it shows now.
    POINT at{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(pane.window, &at);
    const RECT anchor = HotspotScreenBox(hotspot, &at);
    owner_.FollowHotspot(*topic(), static_cast<size_t>(hotspot), &anchor);
}

void TopicView::Scrolled() {
    PlaceWindows();
    UpdateWindow(main_.window);
}

// The focus goes to the topic window even for a press in the region, since NonScrollingMessage
// handles no keys itself. A hotspot is followed at the release; the casts keep coordinates left of
// or above the window negative.
bool TopicView::PaneMessage(Pane &pane, int paneIndex, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(pane, paneIndex);
        return true;
    case WM_LBUTTONDOWN:
        SetFocus(main_.window); // the keys scroll the topic and move among its hotspots
        return true;
    case WM_LBUTTONUP:
        Click(pane, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
        return true;
    default:
        return false;
    }
}

LRESULT TopicView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (PaneMessage(main_, 1, message, lParam))
        return 0;
    switch (message) {
    case WM_SIZE:
        // Sized from outside (the main window places it through Place; the bars that Fit
        // shows or hides size it too, meanwhile).
        if (!placing_ && !scroll_.fitting()) {
            Fit();
            PlaceWindows();
        }
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (scroll_.Bar(message == WM_VSCROLL ? SB_VERT : SB_HORZ, wParam, lParam))
            Scrolled();
        return 0;
    case WM_CHAR: // the button bar's keys
        owner_.bar().Key(static_cast<char>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (Key(wParam))
            return 0;
        break;
    case WM_KEYUP:
        // Letting go of either key of Ctrl+Tab ends the showing; when it was not on,
        // ShowAllHotspots returns without a repaint.
        if (wParam == VK_TAB || wParam == VK_CONTROL)
            ShowAllHotspots(false);
        break;
    default:
        break;
    }
    return DefWindowProc(main_.window, message, wParam, lParam);
}

LRESULT TopicView::NonScrollingMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (PaneMessage(region_, 0, message, lParam))
        return 0;
    return DefWindowProc(region_.window, message, wParam, lParam);
}

// The keys of the topic window: the scrolling keys (topic_scroll.h), Tab and Shift+Tab, Enter
// and Ctrl+Tab (hotspot_focus.h).
bool TopicView::Key(WPARAM key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_TAB:
        if (ctrl)
            ShowAllHotspots(true);
        else
            MoveHighlight(!shift);
        return true;
    case VK_RETURN:
        FollowHighlight();
        return true;
    default: {
        bool moved = false;
        if (!scroll_.Key(static_cast<WORD>(key), ctrl, moved))
            return false;
        if (moved)
            Scrolled();
        return true;
    }
    }
}

// Uses the scroll offset of the moment to turn pane 1's rectangles from content into window
// pixels, on a copy, so that the list stays in content pixels. A hotspot of -1 matches nothing and
// repaints nothing.
void TopicView::InvalidateHotspot(const std::vector<HotspotPlace> &order, int hotspot) {
    for (const HotspotPlace &p : order) {
        if (p.hotspot != hotspot && hotspot != kEveryHotspot)
            continue;
        const bool scrolls = p.pane == 1;
        HWND window = scrolls ? main_.window : region_.window;
        for (RECT r : p.rects) {
            if (scrolls)
                OffsetRect(&r, -scroll_.x(), -scroll_.y());
            InvalidateRect(window, &r, TRUE);
        }
    }
}

void TopicView::MoveHighlight(bool forward) {
    const std::vector<HotspotPlace> order = Hotspots();
    RECT client{};
    GetClientRect(main_.window, &client);
    const int before = focus_.current();
    const int now = focus_.Move(order, forward, scroll_.y(), scroll_.y() + client.bottom - client.top);
    if (now == before)
        return;
    // Both hotspots are marked with the offset in force now, before ScrollIntoView can change it.
    InvalidateHotspot(order, before);
    InvalidateHotspot(order, now);
    // A highlight in the scrolling part is scrolled into view.
    for (const HotspotPlace &p : order)
        if (p.hotspot == now && p.pane == 1 && scroll_.ScrollIntoView(p.Bounds()))
            PlaceWindows();
    // Both windows are painted, since the highlight can pass from one pane to the other.
    UpdateWindow(main_.window);
    if (region_.window != HWND{})
        UpdateWindow(region_.window);
}

void TopicView::FollowHighlight() {
    const helpproject::Topic *t = topic();
    if (t != nullptr && focus_.current() >= 0)
        owner_.FollowHotspot(*t, static_cast<size_t>(focus_.current()));
}

void TopicView::ShowAllHotspots(bool on) {
    // A held key repeats WM_KEYDOWN, and this keeps the repeats from repainting the hotspots
    // again.
    if (focus_.showingAll() == on)
        return;
    focus_.ShowAll(on);
    InvalidateHotspot(Hotspots(), kEveryHotspot);
    UpdateWindow(main_.window);
    if (region_.window != HWND{})
        UpdateWindow(region_.window);
}

} // namespace viewer
