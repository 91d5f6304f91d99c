#include "word_list_progress.h"

#include "dialog_ids.h"
#include "viewer_module.h"

#include <commctrl.h>

#include <algorithm>

namespace viewer::win95 {
namespace {

constexpr int kParts = 50;  // the topics are read in this many parts
constexpr int kRange = 100; // the bar's range: the part of the topics read, in hundredths

std::function<void(HWND)> &Observer() {
    static std::function<void(HWND)> observer;
    return observer;
}

BOOL ProgressProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Paints what waits to be painted in the window and its controls.
void PaintNow(HWND window) {
    UpdateWindow(window);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        UpdateWindow(child);
}

} // namespace

void SetWordListStepObserver(std::function<void(HWND)> observer) { Observer() = std::move(observer); }

WordList BuildWordList(HWND owner, const helpproject::HelpProject &project) {
    WordListBuilder builder(project);
    HWND window = CreateDialog(ViewerModule(), "DLG_WORD_LIST", owner, ProgressProc);
    HWND bar = window ? GetDlgItem(window, IDC_WORDS_PROGRESS) : HWND{};
    HCURSOR previous = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    if (window) {
        SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, kRange));
        ShowWindow(window, SW_SHOW);
        PaintNow(window);
    }
    const size_t part = std::max<size_t>(1, (builder.total() + kParts - 1) / kParts);
    bool more = builder.total() > 0;
    while (more) {
        more = builder.Read(part);
        if (!window)
            continue;
        SendMessage(bar, PBM_SETPOS, WPARAM(builder.done() * kRange / builder.total()), 0);
        PaintNow(window);
        if (Observer())
            Observer()(window);
    }
    SetCursor(previous);
    if (window)
        DestroyWindow(window);
    return builder.Finish();
}

} // namespace viewer::win95
