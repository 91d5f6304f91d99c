// Dialogs from templates: the dialog window with its controls, WM_INITDIALOG, the modal
// loop of DialogBox, CreateDialog, EndDialog.
#include "dialog_internal.h"
#include "timers.h"

#include <win16/gdi.h>

#include "../kernel/resources_internal.h"

#include <win16/host.h>

#include <algorithm>

namespace win16::internal {
namespace {

// The modal loops running now, innermost last: EndDialog reaches its loop through them even
// when the dialog is destroyed before the loop looks again.
struct ModalFrame {
    HWND dialog;
    HTASK task{};
    bool ended = false;
    int result = 0;
    HWND owner{};              // the window the loop disabled, given back by EndDialog
    bool disabledOwner = false;
};

// The owner gets its input back, if this loop took it: at EndDialog, or when the loop ends.
void GiveBackOwner(ModalFrame &frame) {
    if (frame.disabledOwner && IsWindow(frame.owner))
        EnableWindow(frame.owner, TRUE);
    frame.disabledOwner = false;
}

// The frames live on the stack of RunDialogBox, so each pointer must be taken out before that call
// is left, by return or by exception.
std::vector<ModalFrame *> &Frames() {
    static std::vector<ModalFrame *> frames;
    return frames;
}

// Dialog units to pixels: across, 4 units make one base width; down, 8 make one base height. 50
// units across with a base of 8 give 50 * 8 / 4 = 100.
int16_t Px(int du, int base, int div) { return static_cast<int16_t>(du * base / div); }

// Keeps a top-level dialog on the screen.
void KeepOnScreen(int &x, int &y, int width, int height) {
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The lower limit is applied last, so a dialog too large for the screen keeps its top left
    // corner visible: width 700 on a screen of 640 gives min(x, -60), then 0.
    x = std::max(0, std::min(x, sw - width));
    y = std::max(0, std::min(y, sh - height));
}

std::string LoopName(HWND dlg) {
    Window *w = FindWindowRecord(dlg);
    return "modal loop of dialog \"" + (w ? w->text : std::string()) + "\"";
}

// The frame is asked first because it outlives the window record.
bool Ended(HWND dlg, const ModalFrame &frame) {
    Window *w = FindWindowRecord(dlg);
    return frame.ended || !w || w->dialog.ended;
}

} // namespace

HWND CreateDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate &t, HWND parent,
                              DLGPROC proc, LPARAM param, bool modal,
                              const std::function<void(HWND)> &configure) {
    BaseUnits base = DialogBaseUnits(t.fontName, t.pointSize);
    // Held back so that the dialog isn't seen half built; it is shown once WM_INITDIALOG is done.
    DWORD style = t.style & ~WS_VISIBLE;
    DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    // A modal dialog is a top-level window, placed in screen coordinates even if its template says
    // child.
    if (modal)
        style &= ~WS_CHILD;
    RECT frame = FrameInsets(style, exStyle);
    // The template gives the size of the client area, so the frame is added around it.
    int width = Px(t.cx, base.x, 4) + frame.left + frame.right;
    int height = Px(t.cy, base.y, 8) + frame.top + frame.bottom;
    // x, y place the client area in the owner's client area (or on the screen).
    POINT client{Px(t.x, base.x, 4), Px(t.y, base.y, 8)};
    // A child stays in its parent's coordinates, and DS_ABSALIGN means the template's are screen
    // coordinates already.
    if (!(style & (WS_CHILD | DS_ABSALIGN)) && IsWindow(parent))
        ClientToScreen(parent, &client);
    int x = client.x - frame.left, y = client.y - frame.top;
    if (!(style & WS_CHILD))
        KeepOnScreen(x, y, width, height);

    HWND dlg = CreateWindowEx(exStyle, "#32770", t.caption ? t.caption : "", style, x, y, width,
                              height, parent, HMENU{}, instance, nullptr);
    Window *w = FindWindowRecord(dlg);
    if (!w)
        return HWND{};
    // DefDlgProc calls the dialog procedure only once isDialog and proc are set, so the program
    // sees none of the messages sent from inside CreateWindowEx.
    w->isDialog = true;
    w->dialog.proc = proc;
    w->dialog.modal = modal;
    w->dialog.baseX = base.x;
    w->dialog.baseY = base.y;
    // A template's font is made for the dialog and deleted with it; without one the dialog
    // and its controls use the system font.
    bool hasFont = t.fontName != nullptr;
    // Points to pixels at 96 to the inch, with 36 added to round: 8 points give (768 + 36) / 72 =
    // 11. The minus sign asks for the height of the characters, not of the cell.
    w->dialog.font = hasFont ? CreateFont(-((t.pointSize * 96 + 36) / 72), 0, 0, 0, FW_NORMAL,
                                          0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, t.fontName)
                             : HFONT{};
    if (configure)
        configure(dlg);
    if (hasFont)
        SendMessage(dlg, WM_SETFONT, w->dialog.font, 0);
    for (WORD i = 0; i < t.controlCount && t.controls; ++i) {
        const res::ControlTemplate &c = t.controls[i];
        // For a child window the menu argument carries the control's id.
        HWND ctl = CreateWindowEx(0, c.className, c.text, c.style | WS_CHILD, Px(c.x, base.x, 4),
                                  Px(c.y, base.y, 8), Px(c.cx, base.x, 4), Px(c.cy, base.y, 8), dlg,
                                  static_cast<HMENU>(static_cast<WORD>(c.id)), instance, nullptr);
        if (!ctl) {
            DestroyWindow(dlg); // a dialog whose control can't be made is no dialog
            return HWND{};
        }
        if (hasFont)
            SendMessage(ctl, WM_SETFONT, FindWindowRecord(dlg)->dialog.font, 0);
    }
    // Chosen before WM_INITDIALOG, which hands it to the dialog procedure as wParam.
    HWND focus = GetNextDlgTabItem(dlg, HWND{}, FALSE);
    w = FindWindowRecord(dlg);
    w->dialog.initializing = true;
    LRESULT setFocus = SendMessage(dlg, WM_INITDIALOG, focus, param);
    // The dialog procedure may have destroyed the dialog, so the old pointer can't be used any
    // more.
    w = FindWindowRecord(dlg);
    if (!w)
        return HWND{};
    w->dialog.initializing = false;
    // A zero answer means that the procedure has set the focus itself.
    if (setFocus && !w->dialog.ended && IsWindow(focus))
        SetFocus(focus);
    w = FindWindowRecord(dlg);
    // Looked up again, as SetFocus can run program code too. A modal dialog is left for
    // RunDialogBox to show.
    if (w && !modal && (t.style & WS_VISIBLE) && !w->dialog.ended && !w->dialog.hiddenDuringInit)
        ShowWindow(dlg, SW_SHOWNORMAL);
    return IsWindow(dlg) ? dlg : HWND{};
}

int RunDialogBox(HINSTANCE instance, const res::DialogTemplate &t, HWND parent, DLGPROC proc,
                 LPARAM param, const std::function<void(HWND)> &configure) {
    ModalFrame frame{};
    frame.owner = TopLevelAncestor(parent);
    if (frame.owner && IsWindowEnabled(frame.owner)) {
        EnableWindow(frame.owner, FALSE);
        frame.disabledOwner = true;
    }
    auto reenable = [&] { GiveBackOwner(frame); };
    HTASK task = GetCurrentTask();
    HWND dlg{};
    try {
        dlg = CreateDialogFromTemplate(instance, t, parent, proc, param, true, configure);
        if (!dlg) {
            reenable();
            return -1;
        }
        frame.dialog = dlg;
        frame.task = task;
        Window *w = FindWindowRecord(dlg);
        if (w->dialog.ended) {
            frame.ended = true;
            frame.result = w->dialog.result;
        }
        Frames().push_back(&frame);
        if (!frame.ended && !w->dialog.hiddenDuringInit)
            ShowWindow(dlg, SW_SHOWNORMAL);
        std::string what = LoopName(dlg);
        while (!Ended(dlg, frame)) {
            MSG m{};
            WaitResult r = WaitForMessage(
                task, &m, HWND{}, 0, 0, [&] { return Ended(dlg, frame); }, what);
            if (r == WaitResult::Stopped)
                break;
            if (r == WaitResult::Quit) {
                PostQuitMessage(static_cast<int16_t>(m.wParam)); // for the loop outside
                break;
            }
            if (m.hwnd == dlg || IsChild(dlg, m.hwnd))
                IsDialogMessage(dlg, &m);
            else
                DispatchAsOwnLoop(m);
        }
    } catch (...) {
        Frames().erase(std::remove(Frames().begin(), Frames().end(), &frame), Frames().end());
        try {
            reenable();
            if (dlg)
                DestroyWindow(dlg);
        } catch (...) {
        }
        throw;
    }
    Frames().erase(std::remove(Frames().begin(), Frames().end(), &frame), Frames().end());
    int result = frame.result;
    if (!frame.ended)
        if (Window *w = FindWindowRecord(dlg); w && w->dialog.ended)
            result = w->dialog.result;
    reenable();
    DestroyWindow(dlg);
    FinishPendingWait();
    return result;
}

bool AnyModalLoop(HTASK task) {
    for (const ModalFrame *f : Frames())
        if (task == HTASK{} || f->task == task)
            return true;
    return false;
}

void NoteDialogHidden(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (w && w->isDialog && w->dialog.initializing)
        w->dialog.hiddenDuringInit = true;
}

} // namespace win16::internal

using namespace win16::internal;

bool win16::ModalLoopRunning(HTASK task) { return AnyModalLoop(task); }

int DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                   DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    const win16::res::DialogTemplate *t = FindDialogTemplate(hInstance, lpTemplateName);
    if (!t)
        return -1;
    return RunDialogBox(hInstance, *t, hWndParent, lpDialogFunc, dwInitParam, {});
}

int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc) {
    return DialogBoxParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    const win16::res::DialogTemplate *t = FindDialogTemplate(hInstance, lpTemplateName);
    if (!t)
        return HWND{};
    return CreateDialogFromTemplate(hInstance, *t, hWndParent, lpDialogFunc, dwInitParam, false,
                                    {});
}

HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                  DLGPROC lpDialogFunc) {
    return CreateDialogParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

// A modal dialog that ends is hidden and its owner enabled at once, as Windows does, though
// its loop returns (and the dialog is destroyed) only when the loop gets to look again: here,
// where every loop runs on one stack, that is after every loop opened inside it has ended,
// whichever task opened those. Meanwhile the person can neither see nor use it, and its
// owner takes the input again.
void EndDialog(HWND hDlg, int nResult) {
    Window *w = FindWindowRecord(hDlg);
    if (!w || !w->isDialog)
        return;
    bool wasEnded = w->dialog.ended;
    w->dialog.ended = true;
    w->dialog.result = nResult;
    bool modal = w->dialog.modal;
    for (ModalFrame *f : Frames())
        if (f->dialog == hDlg) {
            f->ended = true;
            f->result = nResult;
            GiveBackOwner(*f);
        }
    if (modal && !wasEnded)
        ShowWindow(hDlg, SW_HIDE);
}
