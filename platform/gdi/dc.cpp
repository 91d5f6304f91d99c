// Device contexts: the screen, memory, a printer page and windows; their attributes, saved
// states and device capabilities.
#include "gdi_internal.h"

#include "../user/window_internal.h"

#include <win16/host.h>

#include <algorithm>
#include <strings.h>

namespace win16::internal {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kDefaultPrinterDpi = 300;
// A printer page is 8.5 x 11 inches.
int PageWidth(int dpi) { return dpi * 17 / 2; }
// At 300 dots per inch the page is 2550 x 3300 pixels. The width multiplies by 17 before halving,
// so the half inch isn't lost to integer division.
int PageHeight(int dpi) { return dpi * 11; }

// Fields not set here keep the initial values DcState gives them. Of the kinds of device context,
// only a memory one starts with a bitmap, the shared default.
DcState DefaultState(DcKind kind) {
    DcState s;
    s.pen = HPEN(WORD(GetStockObject(BLACK_PEN)));
    s.brush = HBRUSH(WORD(GetStockObject(WHITE_BRUSH)));
    s.font = HFONT(WORD(GetStockObject(SYSTEM_FONT)));
    if (kind == DcKind::Memory)
        s.bitmap = DefaultBitmap();
    return s;
}

// Puts a state into a device context, replacing objects deleted since it was saved by the
// defaults and keeping the rule that a bitmap is selected into one device context only.
void InstallState(HDC hdc, DeviceContext &dc, DcState s) {
    DcState defaults = DefaultState(dc.kind);
    if (!FindPen(s.pen))
        s.pen = defaults.pen;
    if (!FindBrush(s.brush))
        s.brush = defaults.brush;
    if (!FindFont(s.font))
        s.font = defaults.font;
    // If the bitmap is the one selected now, its selectedInto mark is already right and the whole
    // exchange is skipped.
    if (dc.kind == DcKind::Memory && s.bitmap != dc.state.bitmap) {
        BitmapData *wanted = FindBitmapData(s.bitmap);
        // A bitmap that was deleted, or that another device context has taken since the save,
        // can't be had back; the default one takes its place.
        if (!wanted || (wanted->selectedInto && wanted->selectedInto != hdc))
            s.bitmap = defaults.bitmap;
        // The old bitmap is let go before the new one is marked; otherwise it would still name hdc
        // and be refused elsewhere. The default bitmap isn't marked here, since many memory device
        // contexts share it at once.
        if (auto *old = FindBitmapData(dc.state.bitmap); old && old->selectedInto == hdc)
            old->selectedInto = HDC(0);
        if (s.bitmap != defaults.bitmap)
            FindBitmapData(s.bitmap)->selectedInto = hdc;
    }
    dc.state = s;
}

} // namespace

HDC NewDC(DcKind kind, int dpi, bool printerDevice) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::DeviceContext;
    o->dc.kind = kind;
    o->dc.dpi = dpi;
    o->dc.printerDevice = printerDevice;
    o->dc.state = DefaultState(kind);
    // The object table takes ownership and the caller holds just the handle, to be given back
    // through ReleaseDC or DeleteDC.
    return HDC(AddObject(std::move(o)));
}

HDC NewWindowDC(HWND hWnd, bool client) {
    // The window is checked before anything is made, so a bad handle leaves no object behind.
    if (!FindWindowRecord(hWnd))
        return HDC(0);
    HDC hdc = NewDC(DcKind::Window, kScreenDpi, false);
    DeviceContext *dc = FindDC(hdc);
    dc->window = hWnd;
    dc->client = client;
    return hdc;
}

// Later calls get the same raster, so successive drawings add up on one page that starts out
// white.
Raster &PrinterPage(DeviceContext &dc) {
    if (!dc.page) // made at the first drawing: a page at a high resolution is large
        dc.page = std::make_unique<Raster>(PageWidth(dc.dpi), PageHeight(dc.dpi), 0xFFFFFF);
    return *dc.page;
}

// What to add to a logical point to get a device point. With the window origin at (10, 0) and the
// viewport origin at (100, 50) the shift is (90, 50), so logical (15, 5) becomes device (105, 55).
POINT DeviceShift(const DcState &state) {
    return POINT{int16_t(state.viewportOrg.x - state.windowOrg.x), int16_t(state.viewportOrg.y - state.windowOrg.y)};
}

} // namespace win16::internal

using namespace win16::internal;

namespace win16 {

HDC CreatePrinterDC(int dpi) {
    // At the upper limit of 600 the page is 5100 x 6600 pixels, which still fits 16-bit
    // coordinates.
    if (dpi < 30 || dpi > 600)
        return HDC(0);
    return NewDC(DcKind::Printer, dpi, true);
}

} // namespace win16

extern "C" {

// A null window means the whole screen. A new device context is made on every call, with default
// attributes, so each one needs its own ReleaseDC.
HDC GetDC(HWND hWnd) {
    if (hWnd == HWND(0))
        return NewDC(DcKind::Screen, kScreenDpi, false);
    return NewWindowDC(hWnd, true);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    DeviceContext *dc = FindDC(hDC);
    // Memory and printer device contexts are refused, as they end with DeleteDC, and so is a
    // window other than the one the device context was made for.
    if (!dc || (dc->kind != DcKind::Screen && dc->kind != DcKind::Window) || dc->window != hWnd)
        return 0;
    RemoveObject(hDC);
    return 1;
}

HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void *lpvInitData) {
    (void)lpszDevice;
    (void)lpszOutput;
    (void)lpvInitData;
    // The driver name alone decides, without regard to case; the other arguments have no effect.
    if (!lpszDriver)
        return HDC(0);
    if (strcasecmp(lpszDriver, "DISPLAY") == 0)
        return NewDC(DcKind::Screen, kScreenDpi, false);
    if (strcasecmp(lpszDriver, "PRINTER") == 0)
        return win16::CreatePrinterDC(kDefaultPrinterDpi);
    return HDC(0);
}

HDC CreateCompatibleDC(HDC hdc) {
    // A null hdc means compatible with the screen. Otherwise the resolution and the printer flag
    // are copied, so a memory device context made from a printer's reports the page's size in
    // GetDeviceCaps. Attributes such as pen, font and colours aren't copied.
    int dpi = kScreenDpi;
    bool printer = false;
    if (hdc != HDC(0)) {
        DeviceContext *dc = FindDC(hdc);
        if (!dc)
            return HDC(0);
        dpi = dc->dpi;
        printer = dc->printerDevice;
    }
    return NewDC(DcKind::Memory, dpi, printer);
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    // The bitmap must be freed before the handle goes: left marked with a dead handle, it would
    // count as in use and InstallState would refuse it to other device contexts.
    if (auto *b = FindBitmapData(dc->state.bitmap); b && b->selectedInto == hdc)
        b->selectedInto = HDC(0);
    RemoveObject(hdc);
    return TRUE;
}

int IntersectClipRect(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return 0;
    RECT limit{int16_t(nLeftRect), int16_t(nTopRect), int16_t(nRightRect), int16_t(nBottomRect)};
    const POINT shift = DeviceShift(dc->state); // the clip is kept in device units
    // The corners are converted at once, so moving an origin later doesn't move the clip on the
    // device.
    OffsetRect(&limit, shift.x, shift.y);
    // The first call sets the clip and later ones can only shrink it: 0 to 100 followed by 50 to
    // 200 leaves 50 to 100.
    if (dc->hasClip) {
        RECT both;
        // When nothing is in common the clip becomes an empty rectangle with hasClip still true,
        // which differs from having no clip.
        if (!IntersectRect(&both, &dc->clip, &limit))
            both = RECT{};
        limit = both;
    }
    dc->hasClip = true;
    dc->clip = limit;
    return limit.right > limit.left && limit.bottom > limit.top ? SIMPLEREGION : NULLREGION;
}

int SaveDC(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    // The depth is capped at 1000. The answer is the new level, counted from 1, so 0 is free to
    // mean failure.
    if (!dc || dc->saved.size() >= 1000)
        return 0;
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    int count = int(dc->saved.size());
    // A negative number counts back from the newest save. With three saved, -1 gives 3 + 1 - 1 = 3
    // and -3 gives 1, while -4 gives 0 and is refused.
    int level = nSavedDC < 0 ? count + 1 + nSavedDC : nSavedDC;
    if (nSavedDC == 0 || level < 1 || level > count)
        return FALSE;
    // The state is copied out first because the resize destroys it. The restored level and those
    // above it go: restoring level 2 of 3 leaves one saved.
    DcState s = dc->saved[size_t(level - 1)];
    dc->saved.resize(size_t(level - 1));
    InstallState(hdc, *dc, s);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int nIndex) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return 0;
    int width, height;
    // The test is on printerDevice and not on the kind, so that memory device contexts made for a
    // printer answer with the page too.
    if (dc->printerDevice) {
        width = PageWidth(dc->dpi);
        height = PageHeight(dc->dpi);
    } else {
        const win16::Settings &s = win16::GetSettings();
        width = s.screenWidth;
        height = s.screenHeight;
    }
    switch (nIndex) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return dc->printerDevice ? DT_RASPRINTER : DT_RASDISPLAY;
    // An inch is 25.4 mm, written as 254 / 10 to stay in integers. A 300 dpi page gives 2550 * 254
    // / 3000 = 215, rounded down.
    case HORZSIZE: return width * 254 / (dc->dpi * 10); // millimetres
    case VERTSIZE: return height * 254 / (dc->dpi * 10);
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 2;
    case NUMCOLORS: return -1; // more colours than a palette holds
    case ASPECTX: return 100;
    case ASPECTY: return 100;
    // The diagonal of a square pixel with sides of 100: 100 times the root of 2, about 141.
    case ASPECTXY: return 141;
    case LOGPIXELSX: return dc->dpi;
    case LOGPIXELSY: return dc->dpi;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64;
    default: return 0;
    }
}

int SetMapMode(HDC hdc, int fnMapMode) {
    DeviceContext *dc = FindDC(hdc);
    // Modes that scale are refused with 0. DeviceShift and MapPoints rely on this, since they only
    // move points.
    if (!dc || fnMapMode != MM_TEXT)
        return 0;
    int previous = dc->state.mapMode;
    dc->state.mapMode = fnMapMode;
    return previous;
}

int GetMapMode(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    return dc ? dc->state.mapMode : 0;
}

namespace {

// x goes in the low word and y in the high one; (-1, 2) packs as 0x0002FFFF.
DWORD PackedPoint(POINT p) { return MAKELONG(WORD(p.x), WORD(p.y)); }

// Sets one of a device context's origins, answering the one it had.
DWORD SetOrigin(HDC hdc, POINT DcState::*origin, int x, int y) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return 0;
    POINT &p = dc->state.*origin;
    DWORD previous = PackedPoint(p);
    p = POINT{int16_t(x), int16_t(y)};
    return previous;
}

DWORD GetOrigin(HDC hdc, POINT DcState::*origin) {
    DeviceContext *dc = FindDC(hdc);
    return dc ? PackedPoint(dc->state.*origin) : 0;
}

// Moves points from logical to device units (sign 1) or back (-1): MM_TEXT has units of one
// pixel, so only the origins count.
BOOL MapPoints(HDC hdc, LPPOINT lppt, int cPoints, int sign) {
    DeviceContext *dc = FindDC(hdc);
    // A null array is accepted when the count is 0; that call succeeds and changes nothing.
    if (!dc || (!lppt && cPoints != 0) || cPoints < 0)
        return FALSE;
    POINT shift = DeviceShift(dc->state);
    for (int i = 0; i < cPoints; ++i) {
        // Converted in place and cut to 16 bits, so a sum beyond that range wraps round.
        lppt[i].x = int16_t(lppt[i].x + sign * shift.x);
        lppt[i].y = int16_t(lppt[i].y + sign * shift.y);
    }
    return TRUE;
}

} // namespace

DWORD SetWindowOrg(HDC hdc, int X, int Y) { return SetOrigin(hdc, &DcState::windowOrg, X, Y); }
DWORD GetWindowOrg(HDC hdc) { return GetOrigin(hdc, &DcState::windowOrg); }
DWORD SetViewportOrg(HDC hdc, int X, int Y) { return SetOrigin(hdc, &DcState::viewportOrg, X, Y); }
DWORD GetViewportOrg(HDC hdc) { return GetOrigin(hdc, &DcState::viewportOrg); }

BOOL DPtoLP(HDC hdc, LPPOINT lppt, int cPoints) { return MapPoints(hdc, lppt, cPoints, -1); }
BOOL LPtoDP(HDC hdc, LPPOINT lppt, int cPoints) { return MapPoints(hdc, lppt, cPoints, 1); }

COLORREF SetBkColor(HDC hdc, COLORREF crColor) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->state.bkColor;
    // Dropping the top byte keeps a stored colour from being equal to CLR_INVALID, the answer on
    // failure.
    dc->state.bkColor = crColor & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF crColor) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->state.textColor;
    dc->state.textColor = crColor & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int fnBkMode) {
    DeviceContext *dc = FindDC(hdc);
    // An unknown mode leaves the old one in force and answers 0, which is neither OPAQUE nor
    // TRANSPARENT.
    if (!dc || (fnBkMode != OPAQUE && fnBkMode != TRANSPARENT))
        return 0;
    int previous = dc->state.bkMode;
    dc->state.bkMode = fnBkMode;
    return previous;
}

int GetBkMode(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    return dc ? dc->state.bkMode : 0;
}

UINT SetTextAlign(HDC hdc, UINT fuAlign) {
    DeviceContext *dc = FindDC(hdc);
    if (!dc)
        return 0;
    UINT previous = dc->state.textAlign;
    // These masks cover the other alignments as well: TA_CENTER (6) contains the bit of TA_RIGHT
    // (2), and TA_BASELINE (24) that of TA_BOTTOM (8). Other bits are dropped.
    dc->state.textAlign = fuAlign & (TA_UPDATECP | TA_CENTER | TA_BASELINE);
    return previous;
}

UINT GetTextAlign(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    return dc ? dc->state.textAlign : 0;
}

int SetROP2(HDC hdc, int fnDrawMode) {
    DeviceContext *dc = FindDC(hdc);
    // The sixteen raster operations run from R2_BLACK (1) to R2_WHITE (16), so 0 can stand for
    // failure.
    if (!dc || fnDrawMode < R2_BLACK || fnDrawMode > R2_WHITE)
        return 0;
    int previous = dc->state.rop2;
    dc->state.rop2 = fnDrawMode;
    return previous;
}

int GetROP2(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    return dc ? dc->state.rop2 : 0;
}

DWORD GetCurrentPosition(HDC hdc) {
    DeviceContext *dc = FindDC(hdc);
    // The position is in logical units, just as MoveTo or LineTo stored it.
    return dc ? DWORD(MAKELONG(dc->state.position.x, dc->state.position.y)) : 0;
}

} // extern "C"
