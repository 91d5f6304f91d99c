#include "printed_page.h"

#include "topic_view.h"

#include <win16/host.h>

#include <algorithm>

namespace viewer {
namespace {

// Puts the picture an embedded window renders for its place on the page; false when it
// renders none.
bool RenderWindow(HDC page, const EmbeddedWindow &ew, const WindowPlace &at, const WindowSize &size) {
    RENDERREQUEST request{};
    SetRect(&request.rect, at.x, at.y, at.x + size.width, at.y + size.height);
    request.hdc = page;
    auto picture = static_cast<HBITMAP>(
        static_cast<WORD>(SendMessage(ew.hwnd, EWM_RENDER, CF_BITMAP, reinterpret_cast<LPARAM>(&request))));
    if (picture == HBITMAP{})
        return false;
    BITMAP info{};
    GetObject(static_cast<HGDIOBJ>(picture), sizeof info, &info);
    HDC source = CreateCompatibleDC(page);
    HGDIOBJ old = SelectObject(source, static_cast<HGDIOBJ>(picture));
    BitBlt(page, at.x, at.y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(static_cast<HGDIOBJ>(picture)); // the picture is handed to the viewer
    return true;
}

} // namespace

bool PrintTopic(const TopicView &view, PrintedPage &page) {
    const helpproject::Topic *t = view.topic();
    if (t == nullptr)
        return false;
    HDC dc = win16::CreatePrinterDC(kPrintDpi);
    if (dc == HDC{}) {
        page.pictures = 0; // nothing printed; the page before stays
        return true;
    }
    page = PrintedPage{};
    ViewSurface surface = view.Surface(); // the fonts and pictures of the topic
    surface.width = GetDeviceCaps(dc, HORZRES);
    surface.margin = kPrintDpi / 2;
    surface.tabWidth = kPrintDpi / 2;
    surface.screen = false;
    // The room below a window is the screen's, in the page's dots.
    HDC screen = GetDC(view.window());
    const int screenDpi = std::max(1, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(view.window(), screen);
    surface.windowGap = TopicView::kMargin * kPrintDpi / screenDpi;
    // Each embedded window tells its size in the page's resolution.
    const std::vector<WindowSize> sizes = view.embedded().SizesFor(dc, t->windows.size());
    const TopicLayout layout = LayOutOn(dc, surface, *t, sizes);
    PaintOn(dc, surface, layout);
    for (const auto &ew : view.embedded().windows()) {
        if (ew.refIndex >= layout.windows.size() || !IsWindow(ew.hwnd))
            continue;
        if (RenderWindow(dc, ew, layout.windows[ew.refIndex], sizes[ew.refIndex]))
            ++page.pictures;
    }
    if (const win16::Raster *pixels = win16::DeviceRaster(dc))
        page.pixels = *pixels;
    DeleteDC(dc);
    return true;
}

} // namespace viewer
