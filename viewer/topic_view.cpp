#include "topic_view.h"

#include "viewer.h"

#include <algorithm>

namespace viewer {

TopicLayout LayOutOn(HDC dc, const ViewSurface &surface, const helpproject::Topic &topic,
                     const std::vector<WindowSize> &windowSizes) {
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    LayoutMetrics m;
    m.width = surface.width;
    m.lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
    m.margin = surface.margin;
    m.tabWidth = surface.tabWidth;
    m.windowGap = surface.windowGap;
    m.measure = [dc](std::string_view text, const helpproject::CharFormat &) {
        return static_cast<int>(LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size()))));
    };
    TopicLayout layout = LayOutTopic(topic, m, windowSizes);
    SelectObject(dc, oldFont);
    return layout;
}

void PaintOn(HDC dc, const ViewSurface &surface, const TopicLayout &layout) {
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    const COLORREF text = surface.screen ? GetSysColor(COLOR_WINDOWTEXT) : RGB(0, 0, 0);
    const COLORREF hotspot = RGB(0, 128, 0); // jumps are green and underlined
    for (const auto &r : layout.runs) {
        const bool hot = surface.screen && r.hotspot >= 0;
        SetTextColor(dc, hot ? hotspot : text);
        TextOut(dc, r.x, r.y, r.text.c_str(), static_cast<int>(r.text.size()));
        if (hot) {
            HPEN pen = CreatePen(PS_SOLID, 1, hotspot);
            HGDIOBJ oldPen = SelectObject(dc, static_cast<HGDIOBJ>(pen));
            MoveTo(dc, r.x, r.y + r.height - 2);
            LineTo(dc, r.x + r.width, r.y + r.height - 2);
            SelectObject(dc, oldPen);
            DeleteObject(static_cast<HGDIOBJ>(pen));
        }
    }
    SelectObject(dc, oldFont);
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
    if (t != nullptr)
        embedded_.Create(owner_, *t, window_);
    LayOut();
    InvalidateRect(window_, nullptr, TRUE);
}

void TopicView::Clear() {
    embedded_.Destroy();
    layout_ = TopicLayout{};
    project_.reset();
    number_ = -1;
}

void TopicView::LayOut() {
    layout_ = TopicLayout{};
    const helpproject::Topic *t = topic();
    if (t == nullptr || window_ == HWND{})
        return;
    RECT client;
    GetClientRect(window_, &client);
    ViewSurface surface;
    surface.width = client.right - client.left;
    surface.margin = kMargin;
    HDC dc = GetDC(window_);
    layout_ = LayOutOn(dc, surface, *t, embedded_.Sizes(t->windows.size()));
    ReleaseDC(window_, dc);
    embedded_.Place(layout_);
}

void TopicView::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    PaintOn(dc, ViewSurface{}, layout_);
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
        int hotspot = layout_.HotspotAt(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
        if (hotspot >= 0 && topic() != nullptr)
            owner_.FollowHotspot(*topic(), static_cast<size_t>(hotspot));
        return 0;
    }
    default:
        return DefWindowProc(window_, message, wParam, lParam);
    }
}

} // namespace viewer
