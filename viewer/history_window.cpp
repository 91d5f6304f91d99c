/*
 * Runs a modeless dialog whose list mirrors the owner's History row for row. A map from dialog
 * handle to object lets the plain dialog procedure find the HistoryWindow that a message belongs
 * to. Show creates, places and fills the window; a choice in the list goes back to the owner as a
 * visit to show.
 */
#include "history_window.h"

#include "own_dialog_ids.h"
#include "viewer.h"
#include "viewer_module.h"

#include <win16/host.h>

#include <algorithm>
#include <map>

namespace viewer {
namespace {

std::map<HWND, HistoryWindow *> &Open() {
    static std::map<HWND, HistoryWindow *> open;
    return open;
}

HistoryWindow *Creating = nullptr; // the window whose WM_INITDIALOG comes next

BOOL HistoryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive during creation before WM_INITDIALOG find neither an entry nor a use
    // for Creating, and get FALSE.
    auto it = Open().find(dialog);
    HistoryWindow *w = it == Open().end() ? nullptr : it->second;
    if (w == nullptr && message == WM_INITDIALOG && Creating != nullptr) {
        w = Creating;
        Open()[dialog] = w;
    }
    return w == nullptr ? FALSE : w->Message(message, wParam, lParam);
}

} // namespace

HistoryWindow::~HistoryWindow() { Close(); }

void HistoryWindow::Show() {
    if (window_ != HWND{} && IsWindow(window_)) {
        BringWindowToTop(window_);
        SetFocus(GetDlgItem(window_, IDC_HISTORY_LIST));
        return;
    }
    win16::TaskScope scope(owner_.task());
    Creating = this;
    HWND created = CreateDialog(ViewerModule(), "DLG_HISTORY", owner_.app(), HistoryProc);
    // Reset at once, so that the WM_INITDIALOG of a later dialog can't be tied to this object.
    Creating = nullptr;
    if (created == HWND{})
        return;
    window_ = created;
    Open()[window_] = this;
    Place();
    Refresh();
    ShowWindow(window_, SW_SHOWNORMAL);
    SetFocus(GetDlgItem(window_, IDC_HISTORY_LIST));
}

// Beside the help window on its right where the screen has room, else over its right edge
// and below its button bar, so the buttons stay in view; always on the screen.
void HistoryWindow::Place() {
    RECT app{}, topic{}, own{};
    GetWindowRect(owner_.app(), &app);
    GetWindowRect(owner_.topicWindow(), &topic);
    GetWindowRect(window_, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 640 wide, with the help window ending at 500 and this one 200 wide, 700 is too
    // far, so x becomes 440 and y the topic window's top.
    int x = app.right, y = app.top;
    if (x + width > screenWidth) {
        x = screenWidth - width;
        y = topic.top;
    }
    y = std::min<int>(y, screenHeight - height);
    MoveWindow(window_, std::max(0, x), std::max(0, y), width, height, FALSE);
}

void HistoryWindow::Refresh() {
    if (window_ == HWND{} || !IsWindow(window_))
        return;
    win16::TaskScope scope(owner_.task());
    HWND list = GetDlgItem(window_, IDC_HISTORY_LIST);
    // Redrawing is off while the list is refilled, and the loop's early exit still reaches the
    // line that turns it on again. Turning it on doesn't repaint what changed, hence the
    // InvalidateRect.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const Visit &v : owner_.history().rows()) {
        const std::string row = History::RowText(v, owner_.helpFile());
        if (SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str())) < 0)
            break;
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void HistoryWindow::Close() {
    if (window_ == HWND{})
        return;
    HWND w = window_;
    // The handle and the map entry go first, so the WM_DESTROY sent by DestroyWindow finds no
    // object and doesn't come back into this one.
    window_ = HWND{};
    Open().erase(w);
    if (IsWindow(w)) {
        win16::TaskScope scope(owner_.task());
        DestroyWindow(w);
    }
}

void HistoryWindow::Choose() {
    // The list index is used directly as an index into rows(), so the list box must keep the order
    // in which Refresh adds the rows. With nothing selected the answer is negative.
    LRESULT row = SendDlgItemMessage(window_, IDC_HISTORY_LIST, LB_GETCURSEL, 0, 0);
    const auto &rows = owner_.history().rows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return;
    // A reference would not do: with 40 rows listed, choosing the oldest makes History drop that
    // very row when the jump adds its own.
    const Visit visit = rows[static_cast<size_t>(row)]; // the jump adds a row
    owner_.ShowVisit(visit);
}

BOOL HistoryWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_SIZE: {
        // The list fills the window.
        RECT client{};
        GetClientRect(window_, &client);
        MoveWindow(GetDlgItem(window_, IDC_HISTORY_LIST), 0, 0, client.right, client.bottom, TRUE);
        return TRUE;
    }
    case WM_COMMAND:
        // In the 16-bit message layout wParam is the control's id alone and the notification code
        // is the high word of lParam; Win32 packs both into wParam.
        if ((wParam == IDC_HISTORY_LIST && HIWORD(lParam) == LBN_DBLCLK) || wParam == IDOK) {
            Choose();
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            Close();
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        Close();
        return TRUE;
    // Reached when something other than Close destroys the window; forgetting the handle lets Show
    // create a new one.
    case WM_DESTROY:
        Open().erase(window_);
        window_ = HWND{};
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace viewer
