/*
 * Shows one topic in a borderless window beside the hotspot that asked for it, and closes it at
 * the next click or key press, or when another window becomes active. Show loads the pictures,
 * lays out the text, sizes the window from the result and takes the mouse capture; Paint draws
 * that same layout, and Clicked looks up hotspots in it. Close undoes all this and runs first in
 * Show, so there is one popup at a time.
 */
#include "popup_view.h"

#include "topic_view.h"
#include "viewer.h"

#include <win16/host.h>

#include <algorithm>

namespace viewer {

// Null without a project or with a number out of range; LayOutFor dereferences the result, so Show
// checks it first.
const helpproject::Topic *PopupView::topic() const {
    if (!project_ || number_ < 0 || number_ >= static_cast<int>(project_->topics.size()))
        return nullptr;
    return &project_->topics[static_cast<size_t>(number_)];
}

TopicLayout PopupView::LayOutFor(HDC dc, int width) const {
    ViewSurface surface;
    surface.width = width;
    surface.margin = TopicView::kMargin;
    surface.fonts = &project_->fonts;
    surface.pictures = &pictures_;
    return LayOutOn(dc, surface, *topic(), {}); // its embedded windows are not made
}

void PopupView::Show(std::shared_ptr<const helpproject::HelpProject> project, const std::string &helpFile, int number,
                     const RECT &anchor) {
    Close();
    project_ = std::move(project);
    helpFile_ = helpFile;
    number_ = number;
    const helpproject::Topic *t = topic();
    if (t == nullptr)
        return;
    // Loaded before the layout, which is given these pictures to work with.
    pictures_.Load(*t, project_->projectFile.parent_path());
    win16::TaskScope scope(owner_.task());
    // The 100 by 100 size is provisional: the window must exist before its frame can be measured
    // and its DC used. It stays hidden until MoveWindow has placed it.
    window_ = CreateWindow(kPopupClass, t->title.c_str(), WS_POPUP | WS_BORDER, anchor.left, anchor.bottom, 100, 100,
                           owner_.app(), HMENU{}, GetModuleHandle(nullptr), nullptr);
    if (window_ == HWND{})
        return;
    // The frame around the client area, to size the window from what the text needs.
    RECT outer, inner;
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &inner);
    const int frameWidth = (outer.right - outer.left) - inner.right, frameHeight = (outer.bottom - outer.top) - inner.bottom;
    RECT help;
    GetWindowRect(owner_.app(), &help);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The text may be as wide as the help window or the screen, whichever is narrower, less the
    // frame; never below 1.
    const int widest = std::max(1, std::min<int>(help.right - help.left, screenWidth) - frameWidth);
    HDC dc = GetDC(window_);
    layout_ = LayOutFor(dc, widest);
    // Two passes: the first, at the widest, finds the width the text really takes; the second lays
    // it out in that width.
    const int width = std::clamp(layout_.width, 1, widest);
    if (width != widest)
        layout_ = LayOutFor(dc, width); // aligned lines take their places in the width it has
    ReleaseDC(window_, dc);
    const int w = width + frameWidth, h = std::min(layout_.height + frameHeight, screenHeight);
    int x = std::clamp<int>(anchor.left, 0, std::max(0, screenWidth - w));
    int y = anchor.bottom;
    // Below the anchor if it fits, else above, else as low as the screen allows. On a 480 high
    // screen with the anchor from 400 to 416, a height of 120 would reach 536, so y is 280; a
    // height of 450 fits neither way and gives 30.
    if (y + h > screenHeight)
        y = anchor.top - h >= 0 ? anchor.top - h : std::max(0, screenHeight - h);
    MoveWindow(window_, x, y, w, h, FALSE);
    ShowWindow(window_, SW_SHOW);
    SetFocus(window_);
    // With the capture, clicks outside the popup come to it too, and so close it.
    SetCapture(window_);
    UpdateWindow(window_);
}

void PopupView::Close() {
    if (window_ == HWND{})
        return;
    HWND going = window_;
    // Cleared before the capture is released and the window destroyed: Message then passes what
    // those calls send to DefWindowProc, and a WM_ACTIVATE among it cannot start Close again.
    window_ = HWND{}; // its last messages are no longer the popup's
    if (GetCapture() == going)
        ReleaseCapture();
    if (IsWindow(going)) {
        win16::TaskScope scope(owner_.task());
        DestroyWindow(going);
    }
    pictures_.Clear();
    layout_ = TopicLayout{};
    pressed_ = -1;
}

void PopupView::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    if (topic() != nullptr) {
        RECT client;
        GetClientRect(window_, &client);
        ViewSurface surface;
        surface.width = client.right;
        surface.margin = TopicView::kMargin;
        surface.fonts = &project_->fonts;
        surface.pictures = &pictures_;
        PaintOn(dc, surface, layout_);
    }
    EndPaint(window_, &ps);
}

void PopupView::Clicked(POINT at) {
    const int hotspot = layout_.HotspotAt(at.x, at.y);
    // The button must go down and up on the same hotspot; any other click only closes the popup.
    const bool follow = hotspot >= 0 && hotspot == pressed_;
    // What following needs outlives the popup: the help file and its topic.
    std::shared_ptr<const helpproject::HelpProject> project = project_;
    const std::string helpFile = helpFile_;
    const int number = number_;
    RECT anchor{};
    if (follow)
        for (const TextRun &r : layout_.runs)
            if (r.hotspot == hotspot && at.x >= r.x && at.x < r.x + r.width && at.y >= r.y && at.y < r.y + r.height) {
                POINT origin{0, 0};
                ClientToScreen(window_, &origin);
                SetRect(&anchor, origin.x + r.x, origin.y + r.y, origin.x + r.x + r.width, origin.y + r.y + r.height);
                break;
            }
    Close();
    // The local shared pointer keeps the topic passed on alive even if project_ is replaced
    // meanwhile.
    if (follow && project && number >= 0 && number < static_cast<int>(project->topics.size()))
        owner_.FollowHotspot(project->topics[static_cast<size_t>(number)], static_cast<size_t>(hotspot), &anchor,
                             helpFile);
}

LRESULT PopupView::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // During CreateWindow window_ is not set yet, so creation messages take the default way as
    // well.
    if (hwnd != window_ || window_ == HWND{})
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Signed, because under the capture a point left of or above the client area has negative
    // coordinates.
    const POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressed_ = layout_.HotspotAt(at.x, at.y);
        return 0;
    case WM_LBUTTONUP:
        Clicked(at);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Close();
        return 0;
    case WM_ACTIVATE:
        if (wParam == 0) { // another window is active: the popup goes
            Close();
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace viewer
