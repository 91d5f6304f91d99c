// The GDI object table and the device contexts, shared by the source files of GDI.
//
// Every object (pen, brush, font, bitmap, region, device context) has a 16-bit handle in one
// table, so a handle of the wrong kind is recognised and refused. Stock objects live for
// the whole run; win16::Reset deletes every other object.
#pragma once

#include <win16/gdi.h>
#include <win16/gdi_host.h>

#include <memory>
#include <vector>

namespace win16::internal {

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region, DeviceContext };

struct PenData {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushData {
    int style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    Raster pattern; // BS_PATTERN: 8 x 8 pixels
};

struct FontData {
    LOGFONT logFont{};
};

struct BitmapData {
    Raster raster;
    int bitsPixel = 32; // 1 for a monochrome bitmap: its pixels are 0x000000 or 0xFFFFFF
    HDC selectedInto{};
};

struct RegionData {
    RECT rect{};
};

// What SaveDC saves and RestoreDC puts back.
struct DcState {
    HPEN pen{};
    HBRUSH brush{};
    HFONT font{};
    HBITMAP bitmap{}; // memory device contexts
    COLORREF bkColor = 0xFFFFFF;
    COLORREF textColor = 0;
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int mapMode = MM_TEXT;
    POINT position{};
    POINT windowOrg{};   // logical: device = logical - windowOrg + viewportOrg
    POINT viewportOrg{}; // device
};

enum class DcKind { Screen, Memory, Printer, Window };

struct DeviceContext {
    DcKind kind = DcKind::Screen;
    DcState state;
    std::vector<DcState> saved;
    int dpi = 96;                 // of the device (a memory device context: the one it is compatible with)
    bool printerDevice = false;
    std::unique_ptr<Raster> page; // a printer's page
    HWND window{};                // window device contexts (GetDC, BeginPaint)
    bool client = true;           // the client area (false: the whole window)
    bool hasClip = false;         // drawing is limited to clip (logical), as in BeginPaint
    RECT clip{};
};

struct GdiObject {
    ObjectKind kind;
    bool stock = false;
    PenData pen;
    BrushData brush;
    FontData font;
    BitmapData bitmap;
    RegionData region;
    DeviceContext dc;
};

// The object of this kind with this handle, or nullptr.
GdiObject *FindObject(WORD handle);
PenData *FindPen(HPEN pen);
BrushData *FindBrush(HBRUSH brush);
FontData *FindFont(HFONT font);
BitmapData *FindBitmapData(HBITMAP bitmap);
DeviceContext *FindDC(HDC hdc);
// Puts a new object in the table and answers its handle.
WORD AddObject(std::unique_ptr<GdiObject> object);
void RemoveObject(WORD handle);
// A device context in its default state (stock pen, brush and font; the default bitmap for a
// memory device context).
HDC NewDC(DcKind kind, int dpi, bool printerDevice);
HBITMAP DefaultBitmap();
// A device context of a window's client area (client) or of the whole window; 0 when there
// is no such window.
HDC NewWindowDC(HWND hWnd, bool client);
// The page a printer device context draws on, white until drawn on.
Raster &PrinterPage(DeviceContext &dc);

// Where a device context's drawing lands: a raster, the raster position of logical (0, 0),
// and the raster rectangles that may be drawn on (disjoint). On a monochrome raster every
// colour becomes black or white.
struct Surface {
    Raster *raster = nullptr;
    int originX = 0;
    int originY = 0;
    std::vector<RECT> clip;
    bool monochrome = false;

    explicit operator bool() const { return raster != nullptr; }
    bool Visible(int rx, int ry) const; // raster coordinates
    // Whether any pixel of logical [left, right) x [top, bottom) may show (the clip meets it).
    bool Meets(int left, int top, int right, int bottom) const;
    // The pixel a colour gives on this surface.
    DWORD Pixel(COLORREF color) const;
    // Combines a pixel at logical (x, y) with the destination by a binary raster operation.
    void Plot(int x, int y, DWORD pixel, int rop2 = R2_COPYPEN);
    // Fills logical [left, right) x [top, bottom).
    void FillPixels(const RECT &r, DWORD pixel, int rop2 = R2_COPYPEN);
    // Restricts the clip to a logical rectangle.
    void Intersect(const RECT &logical);
};
Surface SurfaceOf(HDC hdc);
// Where logical (0, 0) lands on the device: the viewport origin less the window origin.
POINT DeviceShift(const DcState &state);

// Window device contexts: how a window's drawing reaches the screen. Set by the painting
// code; without it a window device context draws nowhere.
using WindowSurfaceHook = Surface (*)(HWND window, bool client);
void SetWindowSurfaceHook(WindowSurfaceHook hook);
// A window's client area on the screen with its children in it, whatever its
// WS_CLIPCHILDREN (ScrollWindow moves their pixels with its own).
Surface ClientSurfaceWithChildren(HWND hwnd);

// Takes the outline of a window being moved or sized off the screen (track_outline.cpp);
// ShowTrackOutline (gdi_user.h) puts it back.
void LiftTrackOutline();
// What stands over the screen's pixels, inverted, comes off before anything draws there: the
// outline of a window being moved or sized, then the caret. SyncOverlays (gdi_user.h) puts
// them back.
void TakeOverlaysOff();

// Takes the caret's inverted pixels off the screen (caret_pixels.cpp), before anything draws
// there; SyncCaretPixels (gdi_user.h) puts them back.
void TakeCaretPixelsOff();

// A region of disjoint rectangles without the part that cut covers.
std::vector<RECT> SubtractRect(const std::vector<RECT> &region, const RECT &cut);

// Raster operations: a binary one (R2_...) over pen and destination, a ternary one (the
// truth table of a BitBlt code) over pattern, source and destination.
DWORD ApplyRop2(int rop2, DWORD pen, DWORD dest);
DWORD ApplyRop3(BYTE table, DWORD pattern, DWORD source, DWORD dest);
// The pixel of a brush at raster position (x, y) on a surface; the gaps of a hatched brush
// take the background colour.
DWORD BrushPixel(const BrushData &brush, const Surface &surface, int x, int y, COLORREF bkColor);

// A brush handle, or a system colour written as COLOR_xxx + 1 (scratch then holds it);
// nullptr for neither.
const BrushData *ResolveBrush(HBRUSH brush, BrushData &scratch);
// Fills logical [left, right) x [top, bottom) with a brush.
void FillWithBrush(Surface &surface, const RECT &r, const BrushData &brush, COLORREF bkColor,
                   int rop2);

} // namespace win16::internal
