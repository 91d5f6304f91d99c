// The common dialogs of Windows 3.1 (COMMDLG), as far as the stand-in has them: the Open
// dialog of GetOpenFileName. The structure and numbers are those of Windows 3.1.
#pragma once

#include <windows.h>

extern "C" {

typedef UINT (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize;        // sizeof(OPENFILENAME)
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;       // pairs of texts, each ending in a zero byte, after the last pair
                              // another: "Help Files (*.HLP)\0*.hlp\0All Files (*.*)\0*.*\0"
    LPSTR lpstrCustomFilter;  // not used
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;       // in: the pair shown first (from 1); out: the one chosen
    LPSTR lpstrFile;          // in: the name shown first; out: the chosen file's full path
    DWORD nMaxFile;           // the size of lpstrFile, its zero byte included
    LPSTR lpstrFileTitle;     // out (may be null): the chosen file's name without its folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;   // the folder shown first (null: the one of lpstrFile, else the current one)
    LPCSTR lpstrTitle;        // the caption (null: "Open")
    DWORD Flags;              // OFN_
    UINT nFileOffset;         // out: where the name begins in lpstrFile
    UINT nFileExtension;      // out: where its extension begins (at the zero byte when it has none)
    LPCSTR lpstrDefExt;       // added to a typed name without extension when that is no file
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;   // not used
    LPCSTR lpTemplateName;    // not used
};
typedef OPENFILENAME *LPOPENFILENAME;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000

// The ids of the Open dialog's controls, which a script or test points at.
#define stc1 0x0440 // the folder shown
#define stc2 0x0441 // "List Files of Type:"
#define stc3 0x0442 // "File Name:"
#define lst1 0x0460 // the files
#define lst2 0x0461 // the folders
#define cmb1 0x0470 // the types of files
#define edt1 0x0480 // the file name

#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_BUFFERTOOSMALL 0x3003

// TRUE when a file was chosen (OK), FALSE when the dialog was cancelled or failed
// (CommDlgExtendedError says why: 0 for a cancel).
BOOL GetOpenFileName(LPOPENFILENAME lpofn);
DWORD CommDlgExtendedError(void);

} // extern "C"
