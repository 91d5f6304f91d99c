#include "topic_view.h"

#include "text_format.h"
#include "viewer.h"

#include <algorithm>

namespace viewer {

TopicLayout LayOutOn(HDC dc, const ViewSurface &surface, const helpproject::Topic &topic,
                     const std::vector<WindowSize> &windowSizes) {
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
    if (surface.pictures)
        for (size_t i = 0; i < layout.pictures.size(); ++i)
            surface.pictures->Draw(dc, i, layout.pictures[i]);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

const helpproject::Topic *TopicView::topic() const {
    if (!project_ || number_ < 0 || number_ >= static_cast<int>(project_->topics.size()))
        return nullptr;
    return &project_->topics[number_];
}

void TopicView::Show(std::shared_ptr<const helpproject::HelpProject> project, int number) {
    Clear();
    project_ = std::move(project);
    number_ = number;
    const helpproject::Topic *t = topic();
    SetWindowText(window_, t ? t->title.c_str() : "");
    if (t != nullptr) {
        embedded_.Create(owner_, *t, window_);
        pictures_.Load(*t, project_->projectFile.parent_path());
    }
    LayOut();
    InvalidateRect(window_, nullptr, TRUE);
}

void TopicView::Clear() {
    embedded_.Destroy();
    pictures_.Clear();
    layout_ = TopicLayout{};
    project_.reset();
    number_ = -1;
}

ViewSurface TopicView::Surface() const {
    RECT client{};
    if (window_ != HWND{})
        GetClientRect(window_, &client);
    ViewSurface surface;
    surface.width = client.right - client.left;
    surface.margin = kMargin;
    surface.fonts = project_ ? &project_->fonts : nullptr;
    surface.pictures = &pictures_;
    return surface;
}

RECT TopicView::HotspotScreenBox(int hotspot, POINT at) const {
    RECT box{};
    bool found = false;
    for (const TextRun &r : layout_.runs) {
        if (r.hotspot != hotspot)
            continue;
        const bool under = at.x >= r.x && at.x < r.x + r.width && at.y >= r.y && at.y < r.y + r.height;
        if (!found || under)
            SetRect(&box, r.x, r.y, r.x + r.width, r.y + r.height);
        found = true;
        if (under)
            break;
    }
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    OffsetRect(&box, origin.x, origin.y);
    return box;
}

void TopicView::LayOut() {
    layout_ = TopicLayout{};
    const helpproject::Topic *t = topic();
    if (t == nullptr || window_ == HWND{})
        return;
    HDC dc = GetDC(window_);
    layout_ = LayOutOn(dc, Surface(), *t, embedded_.Sizes(t->windows.size()));
    ReleaseDC(window_, dc);
    embedded_.Place(layout_);
}

void TopicView::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    PaintOn(dc, Surface(), layout_);
    EndPaint(window_, &ps);
}

LRESULT TopicView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        LayOut();
        InvalidateRect(window_, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP: {
        const POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        int hotspot = layout_.HotspotAt(at.x, at.y);
        if (hotspot >= 0 && topic() != nullptr) {
            const RECT anchor = HotspotScreenBox(hotspot, at);
            owner_.FollowHotspot(*topic(), static_cast<size_t>(hotspot), &anchor);
        }
        return 0;
    }
    default:
        return DefWindowProc(window_, message, wParam, lParam);
    }
}

} // namespace viewer
