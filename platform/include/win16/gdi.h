// GDI: device contexts, objects, drawing and painting. Constants and structures are those
// of Windows 3.1; the only mapping mode is MM_TEXT (one logical unit is one pixel).
#pragma once

#include "types.h"

extern "C" {

// ---- painting ----
// Each window paints into the one screen raster, clipped to what of it is visible. The part
// of a window waiting to be painted is one rectangle (the bounding rectangle of what was
// invalidated). BeginPaint draws the frame when it is due, sends WM_ERASEBKGND when an erase
// is due, and validates; a window procedure that answers WM_ERASEBKGND with 0 has the client
// area filled with the class brush, and so has a window whose whole update is validated
// with ValidateRect(hWnd, NULL) (DefWindowProc's WM_PAINT). InvalidateRect of a window without WS_CLIPCHILDREN also
// invalidates the children under the rectangle; InvalidateRect(0, ...) is the whole screen
// (the rectangle, if given, in screen coordinates). UpdateWindow paints the window, then
// its children, at once.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT *LPPAINTSTRUCT;

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
void EndPaint(HWND hWnd, const PAINTSTRUCT *lpPaint);

// ---- device contexts ----
// GetDC(0) is the whole screen. CreateDC knows the driver "DISPLAY" (the screen) and
// "PRINTER" (a page of the default printer, 300 dots per inch); other drivers answer 0.
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd); // the whole window, frame included
int ReleaseDC(HWND hWnd, HDC hDC);
// The bounding rectangle of the part waiting to be painted (client coordinates); FALSE when
// nothing waits. With bErase, a waiting erase is carried out first.
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void *lpvInitData);
HDC CreateCompatibleDC(HDC hdc); // 0: compatible with the screen
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);                 // the saved level (1, 2, ...), 0 on failure
// Limits drawing to the part of the present clip inside the rectangle (logical). Answers
// NULLREGION when nothing is left, SIMPLEREGION otherwise, 0 (an error) for no device context. The
// clip is one rectangle; SaveDC and RestoreDC leave it as it is.
#define NULLREGION 1
#define SIMPLEREGION 2
int IntersectClipRect(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
BOOL RestoreDC(HDC hdc, int nSavedDC); // a level, or -1 for the last saved one

#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define RASTERCAPS 38
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define RC_BITBLT 0x0001
#define RC_BITMAP64 0x0008
int GetDeviceCaps(HDC hdc, int nIndex); // 0 for an unknown index or device context

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
int SetMapMode(HDC hdc, int fnMapMode); // only MM_TEXT is accepted; answers the previous mode or 0
int GetMapMode(HDC hdc);
// The origins of the mapping: a logical point (x, y) lands on the device at (x - the window
// origin's x + the viewport origin's x, the same for y), so a window that scrolls its
// content sets the window origin to where its view begins. Each answers the origin it had,
// MAKELONG(x, y) (0 for no device context); SaveDC and RestoreDC keep them with the rest of
// the state. The clip (IntersectClipRect, BeginPaint's) stays where it is on the device.
DWORD SetWindowOrg(HDC hdc, int X, int Y);
DWORD GetWindowOrg(HDC hdc);
DWORD SetViewportOrg(HDC hdc, int X, int Y);
DWORD GetViewportOrg(HDC hdc);
// Device points to logical ones and back, by the origins above.
BOOL DPtoLP(HDC hdc, LPPOINT lppt, int cPoints);
BOOL LPtoDP(HDC hdc, LPPOINT lppt, int cPoints);

// ---- objects ----
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
HGDIOBJ GetStockObject(int fnObject); // 0 for an unknown number

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // only x counts
    COLORREF lopnColor;
};
typedef LOGPEN *LPLOGPEN;

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    int16_t lbHatch;
};
typedef LOGBRUSH *LPLOGBRUSH;

#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// lfHeight < 0: the character height (em) in pixels; > 0: the cell height; 0: the default.
struct LOGFONT {
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
typedef LOGFONT *LPLOGFONT;

struct TEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
};
typedef TEXTMETRIC *LPTEXTMETRIC;

// bmBits is not filled by GetObject (the bits live in the stand-in's raster).
struct BITMAP {
    int16_t bmType;
    int16_t bmWidth;
    int16_t bmHeight;
    int16_t bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void *bmBits;
};
typedef BITMAP *LPBITMAP;

HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF crColor);
HPEN CreatePenIndirect(const LOGPEN *lplgpn);
HBRUSH CreateSolidBrush(COLORREF crColor);
HBRUSH CreateHatchBrush(int fnStyle, COLORREF crColor);
HBRUSH CreatePatternBrush(HBITMAP hbmp); // the bitmap's top left 8 x 8 pixels
HBRUSH CreateBrushIndirect(const LOGBRUSH *lplb);
HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                 BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                 BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                 BYTE fbPitchAndFamily, LPCSTR lpszFace);
HFONT CreateFontIndirect(const LOGFONT *lplf);
// Bits of a monochrome bitmap (1 plane, 1 bit): rows from the top, each padded to a WORD,
// a set bit is white. Colour bitmaps take 24 or 32 bits per pixel as 0x00RRGGBB DWORDs
// (bits may be nullptr: the bitmap starts black).
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cPlanes, UINT cBitsPerPel, const void *lpvBits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpszBitmap);
HRGN CreateRectRgn(int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
HRGN CreateRectRgnIndirect(LPCRECT lprc);

// Selecting answers the object of the same kind that was selected before, or 0 when the
// handle is no object that can be selected (a bitmap only into a memory device context, and
// into one at a time). Deleting a stock object does nothing and succeeds; an object that is
// selected into a device context is not deleted (FALSE).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL DeleteObject(HGDIOBJ hObject);
int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void *lpvObject); // bytes copied, 0 on failure
BOOL UnrealizeObject(HGDIOBJ hgdiobj);

// ---- attributes ----
#define TRANSPARENT 1
#define OPAQUE 2
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define CLR_INVALID 0xFFFFFFFF

// Each setter answers the previous value (CLR_INVALID or 0 for a bad device context).
COLORREF SetBkColor(HDC hdc, COLORREF crColor);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF crColor);
COLORREF GetTextColor(HDC hdc);
int SetBkMode(HDC hdc, int fnBkMode);
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT fuAlign);
UINT GetTextAlign(HDC hdc);
int SetROP2(HDC hdc, int fnDrawMode);
int GetROP2(HDC hdc);
DWORD GetCurrentPosition(HDC hdc); // x in the low word, y in the high word

// ---- drawing ----
// Lines exclude their end point. MoveTo answers the previous position, x in the low word.
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int nXEnd, int nYEnd);
BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
BOOL Ellipse(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
int FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
int FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
void InvertRect(HDC hdc, LPCRECT lprc);
// Dotted, drawn by inverting: drawing the same rectangle again restores the pixels.
void DrawFocusRect(HDC hdc, LPCRECT lprc);
COLORREF SetPixel(HDC hdc, int X, int Y, COLORREF crColor); // the colour set, or CLR_INVALID ((DWORD)-1) outside
COLORREF GetPixel(HDC hdc, int nXPos, int nYPos);            // CLR_INVALID outside the device

#define BLACKNESS 0x00000042L
#define NOTSRCERASE 0x001100A6L
#define NOTSRCCOPY 0x00330008L
#define SRCERASE 0x00440328L
#define DSTINVERT 0x00550009L
#define PATINVERT 0x005A0049L
#define SRCINVERT 0x00660046L
#define SRCAND 0x008800C6L
#define MERGEPAINT 0x00BB0226L
#define MERGECOPY 0x00C000CAL
#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define PATCOPY 0x00F00021L
#define PATPAINT 0x00FB0A09L
#define WHITENESS 0x00FF0062L
// Any ternary raster operation works: its bits 16 to 23 are the truth table over
// pattern, source and destination.
BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc,
            int nXSrc, int nYSrc, DWORD dwRop);
BOOL PatBlt(HDC hdc, int nXLeft, int nYLeft, int nWidth, int nHeight, DWORD dwRop);
BOOL DrawIcon(HDC hdc, int X, int Y, HICON hIcon);
BOOL DestroyIcon(HICON hIcon);

// ---- text ----
#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// lpDx, when given, holds the advance of each character.
BOOL ExtTextOut(HDC hdc, int X, int Y, UINT fuOptions, LPCRECT lprc, LPCSTR lpszString,
                UINT cbCount, const int *lpDx);
BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpszString, int cbString, SIZE *lpSize);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC *lptm);
int GetTextFace(HDC hdc, int nCount, LPSTR lpFaceName);

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
// Single and multiple lines, word breaks, "&" marking the next character (underlined),
// "&&" for an ampersand. Answers the height of the text drawn.
int DrawText(HDC hdc, LPCSTR lpString, int nCount, LPRECT lpRect, UINT uFormat);

} // extern "C"

// Overloads for the specific handle types, so that callers need no casts.
inline HPEN SelectObject(HDC hdc, HPEN pen) { return (HPEN)SelectObject(hdc, (HGDIOBJ)pen); }
inline HBRUSH SelectObject(HDC hdc, HBRUSH brush) {
    return (HBRUSH)SelectObject(hdc, (HGDIOBJ)brush);
}
inline HFONT SelectObject(HDC hdc, HFONT font) { return (HFONT)SelectObject(hdc, (HGDIOBJ)font); }
inline HBITMAP SelectObject(HDC hdc, HBITMAP bitmap) {
    return (HBITMAP)SelectObject(hdc, (HGDIOBJ)bitmap);
}
inline BOOL DeleteObject(HPEN pen) { return DeleteObject((HGDIOBJ)pen); }
inline BOOL DeleteObject(HBRUSH brush) { return DeleteObject((HGDIOBJ)brush); }
inline BOOL DeleteObject(HFONT font) { return DeleteObject((HGDIOBJ)font); }
inline BOOL DeleteObject(HBITMAP bitmap) { return DeleteObject((HGDIOBJ)bitmap); }
inline BOOL DeleteObject(HRGN region) { return DeleteObject((HGDIOBJ)region); }
inline int GetObject(HPEN pen, int cb, void *buffer) { return GetObject((HGDIOBJ)pen, cb, buffer); }
inline int GetObject(HBRUSH brush, int cb, void *buffer) {
    return GetObject((HGDIOBJ)brush, cb, buffer);
}
inline int GetObject(HFONT font, int cb, void *buffer) {
    return GetObject((HGDIOBJ)font, cb, buffer);
}
inline int GetObject(HBITMAP bitmap, int cb, void *buffer) {
    return GetObject((HGDIOBJ)bitmap, cb, buffer);
}
