// Basic types, widths and packing macros of the 16-bit Windows API.
//
// Widths follow Windows 3.1: WORD, UINT and WPARAM are 16 bits, LONG and DWORD 32 bits,
// handles are distinct 16-bit types (0 is "none"). A far pointer is a native pointer, so
// LPARAM is pointer-wide; where a 32-bit value travels in it only the low 32 bits count.
#pragma once

#include <cstddef>
#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define _export

#ifndef NULL
#define NULL 0
#endif

#define TRUE 1
#define FALSE 0

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint16_t UINT;
typedef int BOOL;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef void *LPVOID;
typedef BYTE *LPBYTE;
typedef WORD *LPWORD;
typedef LONG *LPLONG;
typedef DWORD *LPDWORD;
typedef int *LPINT;

typedef WORD WPARAM;
typedef intptr_t LPARAM;
typedef LONG LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;

// Distinct 16-bit handle types: converting one to another needs a cast, a handle converts
// to WORD implicitly (as it travels in wParam or LOWORD of lParam), and 0 means none.
#define DECLARE_HANDLE16(name) enum name : WORD {}
DECLARE_HANDLE16(HWND);
DECLARE_HANDLE16(HINSTANCE);
DECLARE_HANDLE16(HTASK);
DECLARE_HANDLE16(HDC);
DECLARE_HANDLE16(HGDIOBJ);
DECLARE_HANDLE16(HBRUSH);
DECLARE_HANDLE16(HPEN);
DECLARE_HANDLE16(HFONT);
DECLARE_HANDLE16(HBITMAP);
DECLARE_HANDLE16(HRGN);
DECLARE_HANDLE16(HICON);
DECLARE_HANDLE16(HMENU);
DECLARE_HANDLE16(HACCEL);
DECLARE_HANDLE16(HGLOBAL);
DECLARE_HANDLE16(HRSRC);
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HGLOBAL HLOCAL;
typedef HGLOBAL HANDLE; // the clipboard's data: a global block (or a GDI object, cast)

#define LOWORD(l) ((WORD)((DWORD)(uintptr_t)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(uintptr_t)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | (((WORD)((BYTE)(hi))) << 8)))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)MAKELONG(lo, hi))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// Rectangles and points carry 16-bit coordinates, as on Windows 3.1.
struct RECT {
    int16_t left, top, right, bottom;
};
typedef RECT *LPRECT;
typedef const RECT *LPCRECT;

struct POINT {
    int16_t x, y;
};
typedef POINT *LPPOINT;

struct SIZE {
    int16_t cx, cy;
};

