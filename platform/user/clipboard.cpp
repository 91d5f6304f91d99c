// The clipboard, with the rules of Windows 3.1: one for the whole system, opened by one
// window (or task, for a window of 0) at a time; EmptyClipboard makes the window that opened
// it the owner and frees the data there (the old owner hears WM_DESTROYCLIPBOARD first);
// SetClipboardData and GetClipboardData work while the caller's task has it open, and
// SetClipboardData also while the owner renders a format (WM_RENDERFORMAT, which
// GetClipboardData sends for a format put there without data, and WM_RENDERALLFORMATS, sent
// when the owner is destroyed while such formats are there). Data of a format is a global
// block (CF_BITMAP and CF_PALETTE: a GDI object), the clipboard's own once set: it frees it
// when the format is set again or the clipboard emptied.
//
// Where it differs: CF_TEXT and CF_OEMTEXT are not converted into one another (code page
// 1252 is the only one), and there is no clipboard viewer chain (SetClipboardViewer); a
// program outside the stand-in (qvview's X11 selection) learns of changes from
// win16::ClipboardChanges().
#include "user_internal.h"
#include "window_internal.h"

#include "../kernel/reset.h"

#include <win16/clipboard.h>
#include <win16/gdi.h>
#include <win16/host.h>

#include <algorithm>
#include <vector>

namespace win16::internal {
namespace {

struct Format {
    UINT format = 0;
    HANDLE data{}; // 0: to be rendered by the owner
};

struct Clipboard {
    bool open = false;
    HWND openedBy{};
    HTASK openTask{};
    HWND owner{};
    HWND rendering{}; // the owner while it answers WM_RENDERFORMAT or WM_RENDERALLFORMATS
    std::vector<Format> formats;
    DWORD changes = 0;
};

Clipboard &Board() {
    static Clipboard board;
    return board;
}

void FreeData(UINT format, HANDLE data) {
    if (data == HANDLE{})
        return;
    if (format == CF_BITMAP || format == CF_PALETTE)
        DeleteObject(HGDIOBJ(WORD(data)));
    else
        GlobalFree(data);
}

void FreeAll(Clipboard &b) {
    for (const Format &f : b.formats)
        FreeData(f.format, f.data);
    b.formats.clear();
}

bool OpenByCaller(const Clipboard &b) { return b.open && b.openTask == GetCurrentTask(); }

bool MayWrite(const Clipboard &b) {
    return OpenByCaller(b) || (b.rendering != HWND{} && GetWindowTask(b.rendering) == GetCurrentTask());
}

Format *Find(Clipboard &b, UINT format) {
    for (Format &f : b.formats)
        if (f.format == format)
            return &f;
    return nullptr;
}

// The owner renders what it put there without data, as it goes; what it leaves unrendered
// goes too.
void OwnerGone(HWND hwnd) {
    Clipboard &b = Board();
    if (b.open && b.openedBy == hwnd && hwnd != HWND{})
        b.open = false;
    if (b.owner != hwnd || hwnd == HWND{})
        return;
    bool delayed = std::any_of(b.formats.begin(), b.formats.end(), [](const Format &f) { return f.data == HANDLE{}; });
    if (delayed) {
        b.rendering = hwnd;
        SendMessage(hwnd, WM_RENDERALLFORMATS, 0, 0);
        b.rendering = HWND{};
        b.formats.erase(std::remove_if(b.formats.begin(), b.formats.end(),
                                       [](const Format &f) { return f.data == HANDLE{}; }),
                        b.formats.end());
    }
    b.owner = HWND{};
}

struct ClipboardGoesWithWindows {
    ClipboardGoesWithWindows() { AddWindowDestroyedHook(OwnerGone); }
} clipboardGoesWithWindows;

ResetHook resetClipboard{[] {
    // The blocks themselves go with the memory's own reset.
    Board() = Clipboard{};
}};

} // namespace
} // namespace win16::internal

namespace win16 {
DWORD ClipboardChanges() { return internal::Board().changes; }
} // namespace win16

using win16::internal::Board;

extern "C" BOOL OpenClipboard(HWND hWnd) {
    auto &b = Board();
    if (b.open)
        return b.openedBy == hWnd && b.openTask == GetCurrentTask();
    if (hWnd != HWND{} && !IsWindow(hWnd))
        return FALSE;
    b.open = true;
    b.openedBy = hWnd;
    b.openTask = GetCurrentTask();
    return TRUE;
}

extern "C" BOOL CloseClipboard(void) {
    auto &b = Board();
    if (!win16::internal::OpenByCaller(b))
        return FALSE;
    b.open = false;
    b.openedBy = HWND{};
    b.openTask = HTASK{};
    return TRUE;
}

extern "C" BOOL EmptyClipboard(void) {
    auto &b = Board();
    if (!win16::internal::OpenByCaller(b))
        return FALSE;
    if (b.owner != HWND{} && IsWindow(b.owner))
        SendMessage(b.owner, WM_DESTROYCLIPBOARD, 0, 0);
    win16::internal::FreeAll(b);
    b.owner = b.openedBy;
    ++b.changes;
    return TRUE;
}

extern "C" HANDLE SetClipboardData(UINT uFormat, HANDLE hData) {
    auto &b = Board();
    if (uFormat == 0 || !win16::internal::MayWrite(b))
        return HANDLE{};
    bool object = uFormat == CF_BITMAP || uFormat == CF_PALETTE;
    if (hData != HANDLE{} && !object) {
        if (GlobalLock(hData) == nullptr)
            return HANDLE{}; // no block
        GlobalUnlock(hData);
    }
    win16::internal::Format *f = win16::internal::Find(b, uFormat);
    if (f == nullptr) {
        b.formats.push_back(win16::internal::Format{uFormat, HANDLE{}});
        f = &b.formats.back();
    } else if (f->data != hData) {
        win16::internal::FreeData(uFormat, f->data);
    }
    f->data = hData;
    ++b.changes;
    return hData;
}

extern "C" HANDLE GetClipboardData(UINT uFormat) {
    auto &b = Board();
    if (!win16::internal::OpenByCaller(b))
        return HANDLE{};
    win16::internal::Format *f = win16::internal::Find(b, uFormat);
    if (f == nullptr)
        return HANDLE{};
    if (f->data == HANDLE{} && b.owner != HWND{} && IsWindow(b.owner) && b.rendering == HWND{}) {
        b.rendering = b.owner;
        SendMessage(b.owner, WM_RENDERFORMAT, WPARAM(uFormat), 0);
        b.rendering = HWND{};
        f = win16::internal::Find(b, uFormat);
    }
    return f ? f->data : HANDLE{};
}

extern "C" BOOL IsClipboardFormatAvailable(UINT uFormat) {
    return win16::internal::Find(Board(), uFormat) != nullptr;
}

extern "C" int CountClipboardFormats(void) { return static_cast<int>(Board().formats.size()); }

extern "C" UINT EnumClipboardFormats(UINT uFormat) {
    auto &b = Board();
    if (!win16::internal::OpenByCaller(b))
        return 0;
    if (uFormat == 0)
        return b.formats.empty() ? 0 : b.formats.front().format;
    for (size_t i = 0; i + 1 < b.formats.size(); ++i)
        if (b.formats[i].format == uFormat)
            return b.formats[i + 1].format;
    return 0;
}

extern "C" HWND GetClipboardOwner(void) { return Board().owner; }

extern "C" HWND GetOpenClipboardWindow(void) { return Board().open ? Board().openedBy : HWND{}; }
