// A parent window that records what its controls tell it, and helpers to make controls.
#pragma once

#include "test_support.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ctltest {

// One WM_COMMAND, unpacked. Equality covers all three fields, so a test can compare a whole notice
// at once.
struct Notice {
    WORD id;
    HWND control;
    WORD code;
    bool operator==(const Notice &) const = default;
};

// The fields are copied out of the DRAWITEMSTRUCT, so a test can read them after the message has
// been handled.
struct DrawRecord {
    UINT itemID;
    UINT action;
    UINT state;
    RECT rect;
    DWORD data;
};

// What the parent window received.
struct ParentLog {
    std::vector<Notice> notices;   // WM_COMMAND
    std::vector<DrawRecord> draws; // WM_DRAWITEM
    int measureCalls = 0;
    UINT measureOffered = 0; // the itemHeight WM_MEASUREITEM came with
    UINT measureHeight = 0;  // the height the parent answers to WM_MEASUREITEM (0: unchanged)
};

// ParentProc is a plain function with no test object to reach, so the log is shared through this
// function. Being inline with a static local, it gives every source file in the program the same
// log.
inline ParentLog &Log() {
    static ParentLog log;
    return log;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        Log().notices.push_back(
            Notice{wParam, static_cast<HWND>(LOWORD(lParam)), HIWORD(lParam)});
        return 0;
    case WM_DRAWITEM: {
        auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        Log().draws.push_back(
            DrawRecord{dis->itemID, dis->itemAction, dis->itemState, dis->rcItem, dis->itemData});
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        ++Log().measureCalls;
        Log().measureOffered = mis->itemHeight;
        if (Log().measureHeight)
            mis->itemHeight = Log().measureHeight;
        return TRUE;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

class ControlTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        qvtest::PlatformTest::SetUp();
        // The log outlives a test, so it is reset here, before the new parent can receive
        // anything.
        Log() = ParentLog{};
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "ControlTestParent";
        RegisterClass(&wc);
        parent = CreateWindow("ControlTestParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              400, 300, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_TRUE(parent);
    }

    // A visible child control of the parent with the given extra style.
    HWND Make(const char *cls, DWORD style, int id, const char *text = "", int width = 100,
              int height = 65) {
        HWND h = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height,
                              parent, static_cast<HMENU>(id), HINSTANCE{}, nullptr);
        EXPECT_TRUE(h) << cls;
        return h;
    }

    // Keeps the order of arrival and leaves out what other controls sent.
    std::vector<WORD> CodesFrom(HWND control) const {
        std::vector<WORD> codes;
        for (const Notice &n : Log().notices)
            if (n.control == control)
                codes.push_back(n.code);
        return codes;
    }

    static std::string Text(HWND hwnd) {
        // Longer text is cut to 511 characters and the terminating zero.
        char buffer[512] = {};
        GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }

    // The client area of a window on the screen.
    static RECT ClientOnScreen(HWND hwnd) {
        RECT c;
        GetClientRect(hwnd, &c);
        POINT o{0, 0};
        ClientToScreen(hwnd, &o);
        OffsetRect(&c, o.x, o.y);
        return c;
    }

    static std::vector<std::string> ListItems(HWND list) {
        std::vector<std::string> items;
        LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT takes no size, so each row must fit in this buffer with its zero.
            char buffer[512] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            items.push_back(buffer);
        }
        return items;
    }

    // Passes the bare pointer, so the string must live until the SendMessage call returns.
    static LPARAM Str(const char *s) { return reinterpret_cast<LPARAM>(s); }

    // The font of the libraries' dialogs, MS Sans Serif 8 (13-pixel lines), given to a control
    // as the dialog manager gives it; made once a test.
    HFONT DialogFont() {
        if (!dialogFont)
            dialogFont = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        return dialogFont;
    }
    HWND WithDialogFont(HWND control) {
        SendMessage(control, WM_SETFONT, WPARAM(WORD(DialogFont())), 0);
        return control;
    }

    HWND parent{};
    HFONT dialogFont{};
};

// lParam of a mouse message at a client point.
inline LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

} // namespace ctltest
