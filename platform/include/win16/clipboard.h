// USER: the clipboard. Numbers and rules are those of Windows 3.1.
#pragma once

#include "user.h"

extern "C" {

// Standard formats. CF_TEXT is ANSI text ending in a zero byte, lines ending in CR LF.
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9

// To the clipboard's owner: render a format it put there without data (wParam the format);
// render all of them, as it goes; its data is being taken away (EmptyClipboard).
#define WM_RENDERFORMAT 0x0305
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307

// FALSE when another window has it open.
BOOL OpenClipboard(HWND hWnd);
BOOL CloseClipboard(void);
// Frees the data there and makes the window that opened it the owner (the old owner hears
// WM_DESTROYCLIPBOARD first); FALSE unless the caller's task has it open.
BOOL EmptyClipboard(void);
// The data of a format, a global block (for CF_BITMAP and CF_PALETTE a GDI object), then
// belongs to the clipboard; 0 puts the format there to be rendered on request. Answers the
// handle, or 0 unless the caller's task has it open (or the owner is rendering).
HANDLE SetClipboardData(UINT uFormat, HANDLE hData);
// The data of a format (rendered by the owner first when it has none yet), which stays the
// clipboard's; 0 for none, and unless the caller's task has it open.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);
int CountClipboardFormats(void);
// The format after uFormat (0: the first) in the order they were put there; 0 after the
// last, and unless the caller's task has it open.
UINT EnumClipboardFormats(UINT uFormat);
HWND GetClipboardOwner(void);
HWND GetOpenClipboardWindow(void);

} // extern "C"
