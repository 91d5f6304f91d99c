// Dialog templates registered under a test module, a tiny button class for them, and a
// dialog procedure that records what it was told.
#pragma once

#include "user_fixture.h"

#include "../../platform/kernel/resources_internal.h"

#include <win16/module.h>

namespace usertest {

// A made-up instance handle that ties together the window classes and the dialog resources
// registered below; a dialog must be created with the same value to find them.
constexpr HINSTANCE kModule = static_cast<HINSTANCE>(0x0777);
constexpr const char *kButton = "TestButton";
constexpr const char *kText = "TestText";

// A button that answers the dialog codes of its style and keeps its check mark.
inline LRESULT TestButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The low four bits of the style hold the kind of button. The default and plain push buttons
    // answer with different codes, which lets the dialog manager move the default from one to
    // another.
    switch (msg) {
    case WM_GETDLGCODE: {
        DWORD kind = GetWindowLong(hwnd, GWL_STYLE) & 0x0F;
        if (kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return kind == BS_AUTORADIOBUTTON ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
    }
    case BM_SETCHECK:
        // The mark lives in the window's extra bytes at offset 0, so the class must reserve at
        // least one word with cbWndExtra.
        SetWindowWord(hwnd, 0, wParam);
        return 0;
    case BM_GETCHECK:
        return GetWindowWord(hwnd, 0);
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Works both ways: the procedure fills in the first three fields, and a test sets the last three
// before it opens the dialog to steer the procedure.
struct DialogLog {
    std::vector<std::pair<UINT, WPARAM>> messages; // WM_INITDIALOG, WM_COMMAND, WM_SHOWWINDOW
    HWND initFocus{};     // wParam of WM_INITDIALOG
    LPARAM initParam = 0;
    // Zero is a valid dialog result, so a negative value stands for not ending.
    int endInInit = -1;   // >= 0: EndDialog with this result during WM_INITDIALOG
    BOOL initAnswer = TRUE;
    bool endOnCommand = true;
};

inline DialogLog &Dlg() {
    static DialogLog log;
    return log;
}

inline BOOL RecordingDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        Dlg().messages.emplace_back(msg, wParam);
        Dlg().initFocus = static_cast<HWND>(wParam);
        Dlg().initParam = lParam;
        if (Dlg().endInInit >= 0)
            EndDialog(hDlg, Dlg().endInInit);
        // TRUE lets the dialog manager give the focus to the control named in wParam; FALSE leaves
        // the focus as the procedure set it.
        return Dlg().initAnswer;
    case WM_SHOWWINDOW:
        Dlg().messages.emplace_back(msg, wParam);
        return FALSE;
    case WM_COMMAND:
        Dlg().messages.emplace_back(msg, wParam);
        // The command's id becomes the dialog's result, so IDOK ends it with 1. With endOnCommand
        // false the dialog stays open and several commands can be recorded.
        if (Dlg().endOnCommand)
            EndDialog(hDlg, wParam);
        return TRUE;
    default:
        return FALSE;
    }
}

class DialogTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The log is static and outlives a test, so it is put back to its defaults before each
        // one.
        Dlg() = DialogLog{};
        WNDCLASS wc{};
        wc.lpfnWndProc = TestButtonProc;
        wc.cbWndExtra = 2;
        wc.lpszClassName = kButton;
        wc.hInstance = kModule;
        ASSERT_TRUE(RegisterClass(&wc));
        // The same structure is registered again under another name, so the text class keeps the
        // module handle and the two extra bytes.
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = kText;
        ASSERT_TRUE(RegisterClass(&wc));
    }

    // Registers one dialog as the module's only dialog resource.
    void Use(const win16::res::DialogTemplate &t) {
        // The table points at dialog_ and is registered by address, so both are members and not
        // locals. The copy is shallow: the controls array and the strings must outlive the
        // dialog's use.
        dialog_ = t;
        resources_ = win16::res::ModuleResources{&dialog_, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
        win16::internal::RegisterResources(kModule, &resources_);
    }

    static win16::res::DialogTemplate Template(const char *name, const char *caption,
                                               const win16::res::ControlTemplate *controls,
                                               WORD count) {
        win16::res::DialogTemplate t{};
        t.name = name;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
        t.x = 10;
        t.y = 20;
        t.cx = 100;
        t.cy = 50;
        t.caption = caption;
        t.fontName = "MS Sans Serif";
        t.pointSize = 8;
        t.controls = controls;
        t.controlCount = count;
        return t;
    }

    void TearDown() override {
        // The registration goes first, while the members it points to still exist.
        win16::internal::UnregisterResources(kModule);
        UserTest::TearDown();
    }

private:
    win16::res::DialogTemplate dialog_{};
    win16::res::ModuleResources resources_{};
};

} // namespace usertest
