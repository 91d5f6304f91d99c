// MessageBox: a modal dialog made on the spot, with the text, an icon and the buttons the
// type asks for, run by the same modal loop as every dialog.
#include "dialog_internal.h"

#include <win16/gdi.h>

#include <algorithm>

namespace win16::internal {
namespace {

constexpr int16_t kTextId = static_cast<int16_t>(0xFFFF);
constexpr int16_t kIconId = 0x0014;

struct ButtonDef {
    int16_t id;
    const char *text;
};

std::vector<ButtonDef> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

LPCSTR IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

// The open message boxes' types and default buttons, by window.
struct BoxState {
    UINT type;
    int16_t defaultId;
};
std::map<WORD, BoxState> &Boxes() {
    static std::map<WORD, BoxState> boxes;
    return boxes;
}

BOOL MessageBoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    auto it = Boxes().find(hDlg);
    if (it == Boxes().end())
        return FALSE;
    UINT type = it->second.type;
    switch (msg) {
    case WM_INITDIALOG: {
        RECT r;
        GetWindowRect(hDlg, &r);
        int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
        int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
        SetWindowPos(hDlg, HWND{}, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (LPCSTR icon = IconOf(type))
            SendDlgItemMessage(hDlg, kIconId, STM_SETICON, LoadIcon(HINSTANCE{}, icon), 0);
        SetFocus(GetDlgItem(hDlg, it->second.defaultId));
        return FALSE;
    }
    case WM_COMMAND: {
        int id = static_cast<int16_t>(wParam);
        auto buttons = ButtonsOf(type);
        bool known = std::any_of(buttons.begin(), buttons.end(),
                                 [&](const ButtonDef &b) { return b.id == id; });
        if (known)
            EndDialog(hDlg, id);
        else if (id == IDCANCEL && (type & MB_TYPEMASK) == MB_OK)
            EndDialog(hDlg, IDOK); // Esc and Close answer OK when OK is all there is
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The box's font: the system font on Windows 3.1, MS Sans Serif 8 on Windows 95.
const char *BoxFontName() { return Windows95Look() ? "MS Sans Serif" : nullptr; }
constexpr int kBoxFontPoints = 8;

// The text's size in dialog units of the box's font, as the box shows it: its lines broken
// at words to at most 5/8 of the screen's width (a long text takes several lines and the box
// stays on the screen), each line as wide as the font draws it.
SIZE TextSize(const std::string &text) {
    const BaseUnits units = DialogBaseUnits(BoxFontName(), kBoxFontPoints);
    const int unitX = std::max(1, units.x), unitY = std::max(1, units.y);
    const int widest = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
    HDC hdc = GetDC(HWND{});
    HFONT font = BoxFontName() ? CreateFont(-((kBoxFontPoints * 96 + 36) / 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                            ANSI_CHARSET, 0, 0, 0, 0, BoxFontName())
                               : HFONT(WORD(GetStockObject(SYSTEM_FONT)));
    HGDIOBJ old = SelectObject(hdc, HGDIOBJ(font));
    RECT r{0, 0, int16_t(widest), 0};
    DrawText(hdc, text.c_str(), int(text.size()), &r,
             DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT);
    SelectObject(hdc, old);
    if (BoxFontName())
        DeleteObject(HGDIOBJ(font));
    ReleaseDC(HWND{}, hdc);
    const int w = std::max<int>(r.right - r.left, unitX), h = std::max<int>(r.bottom - r.top, unitY);
    // Rounded up, so that nothing of the last character or line is cut off.
    return SIZE{int16_t((w * 4 + unitX - 1) / unitX), int16_t((h * 8 + unitY - 1) / unitY)};
}

} // namespace
} // namespace win16::internal

using namespace win16::internal;

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    std::string text = lpText ? lpText : "";
    std::string caption = lpCaption ? lpCaption : "Error";
    auto buttons = ButtonsOf(uType);
    LPCSTR icon = IconOf(uType);
    size_t defaultIndex = std::min<size_t>((uType >> 8) & 0x0F, buttons.size() - 1);

    // Layout in dialog units of the box's font.
    SIZE size = TextSize(text);
    int textX = icon ? 10 + 16 + 8 : 10;
    int textW = size.cx;
    int textH = size.cy;
    int buttonW = 40, buttonH = 14, gap = 6;
    int rowW = static_cast<int>(buttons.size()) * buttonW + (static_cast<int>(buttons.size()) - 1) * gap;
    int clientW = std::max(textX + textW + 10, rowW + 20);
    int bodyH = std::max(textH, icon ? 16 : 0);
    int buttonY = 10 + bodyH + 10;
    int clientH = buttonY + buttonH + 8;

    std::vector<win16::res::ControlTemplate> controls;
    if (icon)
        controls.push_back({"STATIC", "", kIconId, WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 16, 16});
    controls.push_back({"STATIC", text.c_str(), kTextId, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                        static_cast<int16_t>(textX), 10, static_cast<int16_t>(textW),
                        static_cast<int16_t>(textH)});
    int x = (clientW - rowW) / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                      (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
        controls.push_back({"BUTTON", buttons[i].text, buttons[i].id, style,
                            static_cast<int16_t>(x), static_cast<int16_t>(buttonY),
                            static_cast<int16_t>(buttonW), static_cast<int16_t>(buttonH)});
        x += buttonW + gap;
    }
    win16::res::DialogTemplate t{};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN | WS_VISIBLE;
    t.cx = static_cast<int16_t>(clientW);
    t.cy = static_cast<int16_t>(clientH);
    t.caption = caption.c_str();
    t.fontName = BoxFontName();
    t.pointSize = BoxFontName() ? kBoxFontPoints : 0;
    t.controls = controls.data();
    t.controlCount = static_cast<WORD>(controls.size());

    auto &records = win16::MessageBoxes();
    records.push_back(win16::MessageBoxRecord{hWnd, caption, text, uType, 0});
    size_t index = records.size() - 1;
    HWND box{};
    struct Forget {
        HWND &box;
        ~Forget() { Boxes().erase(box); }
    } forget{box};
    int16_t defaultId = buttons[defaultIndex].id;
    int answer = RunDialogBox(HINSTANCE{}, t, hWnd, MessageBoxProc, 0, [&](HWND dlg) {
        box = dlg;
        Boxes()[dlg] = BoxState{uType, defaultId};
        if (Window *w = FindWindowRecord(dlg)) {
            w->isMessageBox = true;
            w->messageBoxStyle = uType;
        }
    });
    if (answer < 0)
        answer = 0; // the box could not be made
    if (index < records.size() && records[index].owner == hWnd && records[index].text == text)
        records[index].answer = answer;
    return answer;
}

void MessageBeep(UINT) {}
