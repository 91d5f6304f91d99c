// The GDI object table: stock objects, creating, selecting, reading and deleting objects.
#include "gdi_internal.h"

#include "../kernel/reset.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace win16::internal {
namespace {

// Keeps GDI objects of different kinds in one map from 16-bit handles to records, so that a handle
// names one object whatever its kind. The Create functions build a record, fill the part that
// belongs to its kind and pass it to AddObject, which gives out the handle; the Find functions
// turn a handle back into that part, or null when the kind does not match. SelectObject stores
// handles, not pointers, in a device context's state, and DeleteObject searches those states
// before it removes anything. The stock flag ties these together: stock records are built with the
// table at its first use, and survive both DeleteObject and a reset.
constexpr WORD kStockBase = 0x0040; // stock object n has the handle kStockBase + n (above the
                                    // COLOR_ + 1 values that stand for system colour brushes)
constexpr WORD kDefaultBitmap = 0x0060;
constexpr WORD kFirstHandle = 0x0100; // created objects
constexpr WORD kLastHandle = 0xFFEF;

// Records are held through unique_ptr in a std::map, so a pointer from FindObject stays good while
// other objects are added or removed, and dies when its own handle is erased.
struct Table {
    std::map<WORD, std::unique_ptr<GdiObject>> objects;
    WORD next = kFirstHandle;
};

std::unique_ptr<GdiObject> MakeObject(ObjectKind kind) {
    auto object = std::make_unique<GdiObject>();
    object->kind = kind;
    return object;
}

LOGFONT MakeLogFont(int height, int weight, const char *face) {
    LOGFONT lf{};
    lf.lfHeight = int16_t(height);
    lf.lfWeight = int16_t(weight);
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
    // ends in a null even when it is cut short.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Stock objects bypass AddObject because their handle is fixed by their number: number 4, for
// instance, is stored at 0x0044. The flag set here is what DeleteObject, SelectObject and the
// reset hook test.
void AddStock(Table &table, int number, std::unique_ptr<GdiObject> object) {
    object->stock = true;
    table.objects[WORD(kStockBase + number)] = std::move(object);
}

void AddStockBrush(Table &table, int number, int style, COLORREF color) {
    auto o = MakeObject(ObjectKind::Brush);
    o->brush.style = style;
    o->brush.color = color;
    AddStock(table, number, std::move(o));
}

void AddStockPen(Table &table, int number, int style, COLORREF color) {
    auto o = MakeObject(ObjectKind::Pen);
    o->pen.style = style;
    o->pen.color = color;
    AddStock(table, number, std::move(o));
}

void AddStockFont(Table &table, int number, const LOGFONT &lf) {
    auto o = MakeObject(ObjectKind::Font);
    o->font.logFont = lf;
    AddStock(table, number, std::move(o));
}

void AddStockObjects(Table &table) {
    AddStockBrush(table, WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
    AddStockBrush(table, LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
    AddStockBrush(table, GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
    AddStockBrush(table, DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
    AddStockBrush(table, BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
    AddStockBrush(table, NULL_BRUSH, BS_NULL, 0);
    AddStockPen(table, WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
    AddStockPen(table, BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
    AddStockPen(table, NULL_PEN, PS_NULL, 0);
    // The variable-width fonts are "MS Sans Serif" 8 points at 96 dots per inch (an 11-pixel
    // character height); the system font is bold with a 16-pixel cell.
    LOGFONT ansiVar = MakeLogFont(-11, FW_NORMAL, "MS Sans Serif");
    LOGFONT system = MakeLogFont(16, FW_BOLD, "System");
    LOGFONT fixed = MakeLogFont(-11, FW_NORMAL, "Courier");
    fixed.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    fixed.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    AddStockFont(table, OEM_FIXED_FONT, fixed);
    AddStockFont(table, ANSI_FIXED_FONT, fixed);
    AddStockFont(table, ANSI_VAR_FONT, ansiVar);
    AddStockFont(table, SYSTEM_FONT, system);
    AddStockFont(table, DEVICE_DEFAULT_FONT, system);
    AddStockFont(table, SYSTEM_FIXED_FONT, fixed);

    // The default bitmap of memory device contexts: one black monochrome pixel.
    auto bitmap = MakeObject(ObjectKind::Bitmap);
    // This bitmap does not go through AddStock, since its handle is not kStockBase plus a stock
    // number, so the flag has to be set by hand; without it a reset would erase the bitmap.
    bitmap->stock = true;
    bitmap->bitmap.raster = Raster(1, 1, 0);
    bitmap->bitmap.bitsPixel = 1;
    table.objects[kDefaultBitmap] = std::move(bitmap);
}

// The table is a function-local static, so the stock objects are in place before the first lookup
// or creation, whatever order the program's static objects are built in.
Table &Objects() {
    static Table table = [] {
        Table t;
        AddStockObjects(t);
        return t;
    }();
    return table;
}

// Walks the device contexts and compares the handle with their four selected handles. Since all
// kinds share one handle space, a match in any of the four fields can mean nothing but this
// object, and the caller need not say which kind it is asking about.
bool IsSelected(WORD handle) {
    for (auto &[h, o] : Objects().objects) {
        if (o->kind != ObjectKind::DeviceContext)
            continue;
        const DcState &s = o->dc.state;
        if (s.pen == handle || s.brush == handle || s.font == handle || s.bitmap == handle)
            return true;
    }
    return false;
}

// Erases what is not stock, device contexts included, and starts the handles again at
// kFirstHandle. The loop takes its next position from erase itself, because the iterator of an
// erased entry can no longer be advanced.
ResetHook resetObjects{[] {
    auto &objects = Objects().objects;
    for (auto it = objects.begin(); it != objects.end();)
        it = it->second->stock ? std::next(it) : objects.erase(it);
    Objects().next = kFirstHandle;
}};

// With no buffer the answer is the size the caller has to provide; otherwise as many bytes as fit
// are copied and counted. A 10-byte buffer for a larger structure gets its first 10 bytes and the
// answer 10, and a size of 0 copies nothing.
template <class T> int CopyOut(const T &value, int cbBuffer, void *out) {
    if (!out)
        return int(sizeof(T));
    int n = std::min(cbBuffer, int(sizeof(T)));
    if (n <= 0)
        return 0;
    std::memcpy(out, &value, size_t(n));
    return n;
}

} // namespace

GdiObject *FindObject(WORD handle) {
    auto &objects = Objects().objects;
    auto it = objects.find(handle);
    return it == objects.end() ? nullptr : it->second.get();
}

namespace {
// The kind check lets the typed finders below take any handle: a brush handle given to FindPen
// yields null instead of the unused pen part of a brush record.
GdiObject *FindKind(WORD handle, ObjectKind kind) {
    GdiObject *o = FindObject(handle);
    return o && o->kind == kind ? o : nullptr;
}
} // namespace

PenData *FindPen(HPEN pen) {
    auto *o = FindKind(pen, ObjectKind::Pen);
    return o ? &o->pen : nullptr;
}
BrushData *FindBrush(HBRUSH brush) {
    auto *o = FindKind(brush, ObjectKind::Brush);
    return o ? &o->brush : nullptr;
}
FontData *FindFont(HFONT font) {
    auto *o = FindKind(font, ObjectKind::Font);
    return o ? &o->font : nullptr;
}
BitmapData *FindBitmapData(HBITMAP bitmap) {
    auto *o = FindKind(bitmap, ObjectKind::Bitmap);
    return o ? &o->bitmap : nullptr;
}
DeviceContext *FindDC(HDC hdc) {
    auto *o = FindKind(hdc, ObjectKind::DeviceContext);
    return o ? &o->dc : nullptr;
}

// Takes ownership of the record and answers its new handle. Handles still in use are skipped, so
// after the count wraps a long-lived object keeps its own.
WORD AddObject(std::unique_ptr<GdiObject> object) {
    Table &table = Objects();
    // Handles count up through the whole space before one is used again, so a stale handle
    // rarely names a new object.
    for (;;) {
        WORD h = table.next;
        // The handle 0xFFEF is still given out, and the one tried after it is 0x0100, so created
        // objects never reach the stock handles below kFirstHandle.
        table.next = table.next >= kLastHandle ? kFirstHandle : WORD(table.next + 1);
        if (!table.objects.count(h)) {
            table.objects[h] = std::move(object);
            return h;
        }
    }
}

void RemoveObject(WORD handle) { Objects().objects.erase(handle); }

// The handle is a constant; the call to Objects makes sure that the bitmap behind it exists before
// anyone looks it up.
HBITMAP DefaultBitmap() {
    Objects();
    return HBITMAP(kDefaultBitmap);
}

} // namespace win16::internal

namespace win16 {

// Counts created objects that have not been deleted. Stock objects are left out because they are
// never freed, and device contexts because LiveDeviceContexts counts them.
int LiveGdiObjects() {
    int n = 0;
    for (auto &[h, o] : internal::Objects().objects)
        if (!o->stock && o->kind != internal::ObjectKind::DeviceContext)
            ++n;
    return n;
}

int LiveDeviceContexts() {
    int n = 0;
    for (auto &[h, o] : internal::Objects().objects)
        if (o->kind == internal::ObjectKind::DeviceContext)
            ++n;
    return n;
}

// The pointer leads into the table's own record, so writing through it changes the bitmap, and it
// must not be kept past the bitmap's deletion or a reset.
Raster *BitmapRaster(HBITMAP bitmap) {
    auto *b = internal::FindBitmapData(bitmap);
    return b ? &b->raster : nullptr;
}

} // namespace win16

using namespace win16::internal;

extern "C" {

HGDIOBJ GetStockObject(int fnObject) {
    WORD h = WORD(kStockBase + fnObject);
    // The range is tested on the number itself, since the sum above is cut to 16 bits and could
    // land on another entry. The lookup then turns away numbers within the range that have no
    // object.
    if (fnObject < 0 || fnObject > SYSTEM_FIXED_FONT || !FindObject(h))
        return HGDIOBJ(0);
    return HGDIOBJ(h);
}

HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF crColor) {
    if (fnPenStyle < PS_SOLID || fnPenStyle > PS_INSIDEFRAME)
        return HPEN(0);
    auto o = MakeObject(ObjectKind::Pen);
    o->pen.style = fnPenStyle;
    // A negative width also becomes 1, and 5000 becomes 1000.
    o->pen.width = std::clamp(nWidth, 1, 1000); // width 0 is one pixel, as on the screen
    o->pen.color = crColor & 0xFFFFFF;
    return HPEN(AddObject(std::move(o)));
}

HPEN CreatePenIndirect(const LOGPEN *lplgpn) {
    if (!lplgpn)
        return HPEN(0);
    return CreatePen(int(lplgpn->lopnStyle), lplgpn->lopnWidth.x, lplgpn->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
    auto o = MakeObject(ObjectKind::Brush);
    o->brush.style = BS_SOLID;
    o->brush.color = crColor & 0xFFFFFF;
    return HBRUSH(AddObject(std::move(o)));
}

HBRUSH CreateHatchBrush(int fnStyle, COLORREF crColor) {
    if (fnStyle < HS_HORIZONTAL || fnStyle > HS_DIAGCROSS)
        return HBRUSH(0);
    auto o = MakeObject(ObjectKind::Brush);
    o->brush.style = BS_HATCHED;
    o->brush.color = crColor & 0xFFFFFF;
    o->brush.hatch = fnStyle;
    return HBRUSH(AddObject(std::move(o)));
}

// The brush takes its own 8 by 8 copy of the pixels, so the bitmap may be changed or deleted
// afterwards without touching the brush. A smaller bitmap is repeated to fill the square: with a
// width of 3, column 7 comes from column 7 % 3 = 1. Of a larger one the top left 8 by 8 pixels are
// used.
HBRUSH CreatePatternBrush(HBITMAP hbmp) {
    auto *b = FindBitmapData(hbmp);
    if (!b)
        return HBRUSH(0);
    auto o = MakeObject(ObjectKind::Brush);
    o->brush.style = BS_PATTERN;
    o->brush.pattern = win16::Raster(8, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            o->brush.pattern.At(x, y) = b->raster.At(x % b->raster.width, y % b->raster.height);
    // A pattern brush also carries one plain colour, that of its top left pixel, which is what
    // GetObject reports for it.
    o->brush.color = win16::ToColor(o->brush.pattern.At(0, 0));
    return HBRUSH(AddObject(std::move(o)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH *lplb) {
    if (!lplb)
        return HBRUSH(0);
    switch (lplb->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(lplb->lbColor);
    case BS_NULL:
        // This answers the shared stock handle and creates nothing, so the caller may pass it to
        // DeleteObject, which answers TRUE and leaves it in place.
        return HBRUSH(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
        return CreateHatchBrush(lplb->lbHatch, lplb->lbColor);
    case BS_PATTERN:
        // For a pattern brush lbHatch carries the bitmap's handle. Going through WORD keeps the
        // low 16 bits, so a handle above 0x7FFF that was stored as a negative number comes back
        // whole.
        return CreatePatternBrush(HBITMAP(WORD(lplb->lbHatch)));
    default:
        return HBRUSH(0);
    }
}

HFONT CreateFontIndirect(const LOGFONT *lplf) {
    if (!lplf)
        return HFONT(0);
    auto o = MakeObject(ObjectKind::Font);
    o->font.logFont = *lplf;
    // The caller's face name may fill the whole array without a null, so the last byte of the copy
    // is forced to one.
    o->font.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return HFONT(AddObject(std::move(o)));
}

HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                 BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                 BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                 BYTE fbPitchAndFamily, LPCSTR lpszFace) {
    LOGFONT lf{};
    lf.lfHeight = int16_t(nHeight);
    lf.lfWidth = int16_t(nWidth);
    lf.lfEscapement = int16_t(nEscapement);
    lf.lfOrientation = int16_t(nOrientation);
    lf.lfWeight = int16_t(fnWeight);
    lf.lfItalic = fbItalic;
    lf.lfUnderline = fbUnderline;
    lf.lfStrikeOut = fbStrikeOut;
    lf.lfCharSet = fbCharSet;
    lf.lfOutPrecision = fbOutputPrecision;
    lf.lfClipPrecision = fbClipPrecision;
    lf.lfQuality = fbQuality;
    lf.lfPitchAndFamily = fbPitchAndFamily;
    if (lpszFace)
        std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// A bitmap's sides are 16-bit sizes, as GDI's BITMAP record holds them; its pixels are held
// in memory of their own, at most kLargestBitmapPixels of them (a bitmap of the whole 16-bit
// width is as high as a few lines of text).
constexpr int kLargestBitmapSide = 0x7FFF;
// The limit on the product matters beside the limit on each side: 32767 by 2048 is 67,106,816
// pixels and passes, while 32767 by 2049 is refused. The product is formed in long long so that it
// cannot overflow before the comparison.
constexpr long long kLargestBitmapPixels = 8192LL * 8192LL;

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cPlanes, UINT cBitsPerPel, const void *lpvBits) {
    if (nWidth < 0 || nHeight < 0 || nWidth > kLargestBitmapSide || nHeight > kLargestBitmapSide ||
        static_cast<long long>(nWidth) * nHeight > kLargestBitmapPixels)
        return HBITMAP(0);
    // Planes and bits per pixel count together, so 4 planes of 1 bit are taken as a depth of 4.
    int bits = int(cPlanes) * int(cBitsPerPel);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return HBITMAP(0);
    if (nWidth == 0 || nHeight == 0) { // as on Windows: a 1 x 1 monochrome bitmap
        nWidth = nHeight = 1;
        bits = 1;
        // The caller's bits describe a bitmap without pixels, so nothing may be read from them for
        // the single pixel made here.
        lpvBits = nullptr;
    }
    auto o = MakeObject(ObjectKind::Bitmap);
    BitmapData &b = o->bitmap;
    b.raster = win16::Raster(nWidth, nHeight, 0);
    // Two depths are kept, monochrome and 32 bits; GetObject reports the kept one, not the one
    // asked for.
    b.bitsPixel = bits == 1 ? 1 : 32;
    if (lpvBits && bits == 1) {
        const BYTE *p = static_cast<const BYTE *>(lpvBits);
        // Monochrome rows are padded to 16 bits: a width of 16 takes 2 bytes, a width of 17 takes
        // 4. The leftmost pixel is the highest bit, so x = 10 is tested in byte 1 with the mask
        // 0x20. A set bit becomes white, and clear ones keep the raster's 0.
        int rowBytes = (nWidth + 15) / 16 * 2;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                if (p[y * rowBytes + x / 8] & (0x80 >> (x % 8)))
                    b.raster.At(x, y) = 0xFFFFFF;
    } else if (lpvBits && (bits == 24 || bits == 32)) {
        const DWORD *p = static_cast<const DWORD *>(lpvBits);
        for (size_t i = 0; i < b.raster.pixels.size(); ++i)
            b.raster.pixels[i] = p[i] & 0xFFFFFF;
    }
    return HBITMAP(AddObject(std::move(o)));
}

HRGN CreateRectRgn(int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    auto o = MakeObject(ObjectKind::Region);
    // The corners may come in any order: (50, 10, 20, 40) is stored as left 20, top 10, right 50,
    // bottom 40.
    o->region.rect = RECT{int16_t(std::min(nLeftRect, nRightRect)),
                          int16_t(std::min(nTopRect, nBottomRect)),
                          int16_t(std::max(nLeftRect, nRightRect)),
                          int16_t(std::max(nTopRect, nBottomRect))};
    return HRGN(AddObject(std::move(o)));
}

HRGN CreateRectRgnIndirect(LPCRECT lprc) {
    if (!lprc)
        return HRGN(0);
    return CreateRectRgn(lprc->left, lprc->top, lprc->right, lprc->bottom);
}

// The object's kind picks the slot of the state that is replaced, and the handle that was there is
// returned so that the caller can put it back. A bad handle, a region or a device context answers
// 0 and changes nothing.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    DeviceContext *dc = FindDC(hdc);
    GdiObject *o = FindObject(hgdiobj);
    if (!dc || !o)
        return HGDIOBJ(0);
    DcState &s = dc->state;
    WORD previous = 0;
    switch (o->kind) {
    case ObjectKind::Pen:
        previous = s.pen;
        s.pen = HPEN(WORD(hgdiobj));
        break;
    case ObjectKind::Brush:
        previous = s.brush;
        s.brush = HBRUSH(WORD(hgdiobj));
        break;
    case ObjectKind::Font:
        previous = s.font;
        s.font = HFONT(WORD(hgdiobj));
        break;
    case ObjectKind::Bitmap: {
        // The refusals come before any change to the state, so a failed call leaves the old bitmap
        // selected.
        if (dc->kind != DcKind::Memory)
            return HGDIOBJ(0);
        BitmapData &b = o->bitmap;
        if (!o->stock && b.selectedInto && b.selectedInto != hdc)
            return HGDIOBJ(0); // one device context at a time
        previous = s.bitmap;
        // The old bitmap is released before the new one is marked. When the same bitmap is
        // selected again into the same context both are one record, and the opposite order would
        // leave it marked as free.
        if (auto *old = FindBitmapData(s.bitmap))
            old->selectedInto = HDC(0);
        s.bitmap = HBITMAP(WORD(hgdiobj));
        // Stock bitmaps are never marked, so the default bitmap can be selected into many memory
        // contexts at once.
        if (!o->stock)
            b.selectedInto = hdc;
        break;
    }
    default:
        return HGDIOBJ(0);
    }
    return HGDIOBJ(previous);
}

BOOL DeleteObject(HGDIOBJ hObject) {
    GdiObject *o = FindObject(hObject);
    if (!o || o->kind == ObjectKind::DeviceContext)
        return FALSE;
    // This test comes before the search for selections, so deleting a stock object succeeds, with
    // no effect, even while it is selected.
    if (o->stock)
        return TRUE;
    // An object in use stays alive, since the device context holds just its handle and would find
    // nothing there afterwards. The caller has to select something else first, usually the handle
    // that SelectObject returned.
    if (IsSelected(hObject))
        return FALSE;
    RemoveObject(hObject);
    return TRUE;
}

int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void *lpvObject) {
    GdiObject *o = FindObject(hgdiobj);
    if (!o || cbBuffer < 0)
        return 0;
    switch (o->kind) {
    case ObjectKind::Pen: {
        LOGPEN lp{};
        lp.lopnStyle = UINT(o->pen.style);
        lp.lopnWidth.x = int16_t(o->pen.width);
        lp.lopnColor = o->pen.color;
        return CopyOut(lp, cbBuffer, lpvObject);
    }
    case ObjectKind::Brush: {
        LOGBRUSH lb{};
        lb.lbStyle = UINT(o->brush.style);
        lb.lbColor = o->brush.color;
        lb.lbHatch = int16_t(o->brush.hatch);
        return CopyOut(lb, cbBuffer, lpvObject);
    }
    case ObjectKind::Font:
        return CopyOut(o->font.logFont, cbBuffer, lpvObject);
    case ObjectKind::Bitmap: {
        const BitmapData &b = o->bitmap;
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = int16_t(b.raster.width);
        bm.bmHeight = int16_t(b.raster.height);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = BYTE(b.bitsPixel);
        // The row size follows the depth that is kept: a monochrome bitmap 17 pixels wide reports
        // 4 bytes, a colour one 100 pixels wide reports 400.
        bm.bmWidthBytes = int16_t(b.bitsPixel == 1 ? (b.raster.width + 15) / 16 * 2 : b.raster.width * 4);
        return CopyOut(bm, cbBuffer, lpvObject);
    }
    default:
        return 0;
    }
}

// Checks that the handle exists and changes nothing.
BOOL UnrealizeObject(HGDIOBJ hgdiobj) { return FindObject(hgdiobj) ? TRUE : FALSE; }

} // extern "C"
