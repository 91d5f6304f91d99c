#include "contents/contents_dialog.h"

#include "contents/contents_file.h"
#include "contents/contents_rows.h"
#include "contents/print_macro.h"
#include "host/controls/blanks.h"
#include "host/controls/centre_window.h"
#include "host/controls/dlg_control.h"
#include "host/exports.h"
#include "host/globals.h"
#include "host/help_macros.h"
#include "host/library_message.h"
#include "host/macro_text.h"
#include "host/task_record.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTargetSize = 400;
constexpr int kFileNameSize = 256;
// Room for the longest target escaped whole, so a macro is never cut.
constexpr int kMacroSize = 2 * kTargetSize + 16;

ContentsState &W() { return WorkingContents(); }

DlgControl List(HWND dialog) { return AttachListBox(dialog, IDC_CONTENTS_LIST); }

bool IsTopic(WORD entry) { return TargetOf(W().EntryText[entry]) != nullptr; }

int LevelOf(WORD entry) { return std::abs(W().EntryLevel[entry]); }

// The selected row, or -1 when none is (or the row is not in the tables).
int SelectedRowOf(HWND dialog) {
    LRESULT sel = List(dialog).ListGetSelection();
    if (sel == LB_ERR || sel < 0 || sel >= W().RowCount || W().RowText == nullptr)
        return -1;
    return static_cast<int>(sel);
}

void CutAt(char *text, char c) {
    if (char *p = std::strchr(text, c))
        *p = '\0';
}

// What a topic entry's target stands for.
enum class EntryKind { Jump, Macro, Unusable };

// The macro a topic entry stands for, from its target without the blanks around it: the
// rest of a target that starts with "!", else JI("file","context") for the target split at
// its first "@", the context without a window of its own (a window written after the file
// stays part of the file name that the viewer is given). A target longer than its buffer, or
// a file name longer than its own, is unusable: cut, it would name another file or topic.
EntryKind EntryMacro(WORD entry, char (&macro)[kMacroSize]) {
    macro[0] = '\0';
    const char *whole = SkipLeadingBlanks(TargetOf(W().EntryText[entry]));
    size_t length = std::strlen(whole);
    while (length > 0 && whole[length - 1] == ' ')
        --length;
    if (length >= static_cast<size_t>(kTargetSize))
        return EntryKind::Unusable;
    char target[kTargetSize];
    CopyText(target, sizeof target, whole);
    TrimTrailingBlanks(target);
    if (target[0] == '!') {
        CopyText(macro, sizeof macro, target + 1);
        return EntryKind::Macro;
    }
    char file[kFileNameSize] = "";
    if (char *at = std::strchr(target, '@')) {
        *at = '\0';
        if (std::strlen(at + 1) >= sizeof file)
            return EntryKind::Unusable;
        CopyText(file, sizeof file, at + 1);
    }
    // A target without a file belongs to the help file the contents were read for, also when
    // the help window has meanwhile gone to another one (a book printing across files).
    if (file[0] == '\0')
        CopyText(file, sizeof file, JumpFileFor(W().HelpFile)); // null: the file shown, ""
    CutAt(target, '>');
    TrimTrailingBlanks(target);
    return BuildJumpMacro(macro, sizeof macro, file, target) ? EntryKind::Jump : EntryKind::Unusable;
}

// An unusable target is told in the library's message box (string 213), and the dialog
// stays open.
void DisplayTopic(HWND dialog, int sel, WORD entry) {
    W().SelectedRow = static_cast<int16_t>(sel);
    char macro[kMacroSize];
    if (EntryMacro(entry, macro) == EntryKind::Unusable) {
        ShowLibraryMessage(IDS_NOT_FORWARDED);
        return;
    }
    SendHelpMacro(macro);
    EndDialog(dialog, 1);
}

// A topic entry prints the topic its jump shows, once the jump has happened; a jump that
// fails (the viewer reports it) prints nothing. A macro entry is printed by running its
// jumps and Print calls when it calls Print itself (print_macro.h); any other macro cannot
// print, and the entry is skipped. Answers false for an unusable target, which prints
// nothing.
bool PrintTopic(WORD entry) {
    char macro[kMacroSize];
    switch (EntryMacro(entry, macro)) {
    case EntryKind::Unusable:
        return false;
    case EntryKind::Macro: {
        char printing[kMacroSize];
        if (PrintingMacro(macro, printing, sizeof printing)) {
            SendHelpMacro(printing);
            DrainMessages();
        }
        return true;
    }
    case EntryKind::Jump:
        break;
    }
    const TaskRecord &task = CurrentTaskRecord();
    WORD before = task.JumpsEnded;
    SendHelpMacro(macro);
    DrainMessages(); // a viewer that runs macros later jumps now
    if (task.JumpsEnded != before)
        PrintCurrentTopic();
    return true;
}

// Every topic below the book at any depth, in file order, up to the first entry whose level
// is not deeper than the book's. Answers false when one of them was unusable.
bool PrintBook(WORD book) {
    int level = LevelOf(book);
    bool all = true;
    for (WORD e = book + 1; e < W().EntryCount && LevelOf(e) > level; ++e)
        if (IsTopic(e))
            all = PrintTopic(e) && all;
    return all;
}

// Unusable targets are told once for the command, after the rest has printed.
void Print(HWND dialog) {
    int sel = SelectedRowOf(dialog);
    if (sel < 0)
        return;
    WORD entry = W().RowEntry[sel];
    if (!(IsTopic(entry) ? PrintTopic(entry) : PrintBook(entry)))
        ShowLibraryMessage(IDS_NOT_FORWARDED);
}

void RemoveRow(const DlgControl &list, int row, int count) {
    std::memmove(&W().RowText[row], &W().RowText[row + 1], sizeof(char *) * (count - row - 1));
    std::memmove(&W().RowEntry[row], &W().RowEntry[row + 1], sizeof(WORD) * (count - row - 1));
    list.ListDeleteString(static_cast<int16_t>(row));
}

void InsertRow(const DlgControl &list, int row, int count, WORD entry) {
    std::memmove(&W().RowText[row + 1], &W().RowText[row], sizeof(char *) * (count - row));
    std::memmove(&W().RowEntry[row + 1], &W().RowEntry[row], sizeof(WORD) * (count - row));
    list.ListInsertString(" ", static_cast<int16_t>(row));
    W().RowText[row] = W().EntryText[entry];
    W().RowEntry[row] = entry;
}

// Closing removes every following row deeper than the book, open sub-books included.
int CloseBook(HWND dialog, const DlgControl &list, int sel, WORD book, int n) {
    int level = W().EntryLevel[book];
    while (sel + 1 < n && std::abs(W().EntryLevel[W().RowEntry[sel + 1]]) > level) {
        RemoveRow(list, sel + 1, n);
        --n;
    }
    W().EntryLevel[book] = static_cast<int16_t>(-level);
    SetDlgItemText(dialog, IDC_CONTENTS_DISPLAY, "&Open");
    return n;
}

// Opening inserts the direct children, each closed; deeper entries stay hidden.
int OpenBook(HWND dialog, const DlgControl &list, int sel, WORD book, int n) {
    int level = -W().EntryLevel[book];
    int row = sel + 1;
    for (WORD e = book + 1; std::abs(W().EntryLevel[e]) > level; ++e) {
        if (std::abs(W().EntryLevel[e]) != level + 1)
            continue;
        InsertRow(list, row, n, e);
        if (W().EntryLevel[e] > 0)
            W().EntryLevel[e] = static_cast<int16_t>(-W().EntryLevel[e]);
        ++n;
        ++row;
    }
    W().EntryLevel[book] = static_cast<int16_t>(level);
    // Scrolls up to ten of the new rows into view below the book.
    list.ListSetSelection(-1);
    list.ListSetSelection(static_cast<int16_t>(sel + 10 < n - 1 ? sel + 10 : n - 1));
    list.ListSetSelection(static_cast<int16_t>(sel));
    SetDlgItemText(dialog, IDC_CONTENTS_DISPLAY, "C&lose");
    return n;
}

int ClientWidth(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r.right - r.left;
}

void OpenOrCloseBook(HWND dialog, int sel, WORD book) {
    TaskRecord &task = CurrentTaskRecord();
    W().SelectedRow = static_cast<int16_t>(sel);
    DlgControl list = List(dialog);
    int width = ClientWidth(list.window);
    LRESULT top = SendMessage(list.window, LB_GETTOPINDEX, 0, 0);
    task.DrawSuspended = 1;
    task.FirstDeferredTop = -1;
    list.ListSetSelection(-1);
    list.ListSetSelection(static_cast<int16_t>(sel));
    int n = static_cast<int>(list.ListGetCount());
    if (W().EntryLevel[book] > 0)
        n = CloseBook(dialog, list, sel, book, n);
    else if (W().EntryLevel[book] < 0)
        n = OpenBook(dialog, list, sel, book, n);
    W().RowCount = static_cast<WORD>(n);
    // Only the rows from the first changed one down are redrawn, unless a scroll bar came or
    // went and changed every row's width, or the list scrolled (closing a book near the end
    // brings rows in from above) and every row shows another entry.
    if (task.FirstDeferredTop > 0 && ClientWidth(list.window) == width &&
        SendMessage(list.window, LB_GETTOPINDEX, 0, 0) == top) {
        RECT above{0, 0, 1000, static_cast<int16_t>(task.FirstDeferredTop)};
        ValidateRect(list.window, &above);
    }
    task.FirstDeferredTop = -1;
    task.DrawSuspended = 0;
}

void ActOnSelection(HWND dialog) {
    int sel = SelectedRowOf(dialog);
    if (sel < 0)
        return;
    WORD entry = W().RowEntry[sel];
    if (IsTopic(entry))
        DisplayTopic(dialog, sel, entry);
    else
        OpenOrCloseBook(dialog, sel, entry);
}

void SetButtonForSelection(HWND dialog) {
    int sel = SelectedRowOf(dialog);
    if (sel < 0)
        return;
    WORD entry = W().RowEntry[sel];
    const char *text = IsTopic(entry) ? "&Display" : W().EntryLevel[entry] > 0 ? "C&lose" : "&Open";
    SetDlgItemText(dialog, IDC_CONTENTS_DISPLAY, text);
}

// While a book opens or closes, a row asked to be drawn only marks the dialog from its top
// down for painting once the list is consistent again.
void DeferRow(HWND dialog, const DRAWITEMSTRUCT &item) {
    TaskRecord &task = CurrentTaskRecord();
    if (task.FirstDeferredTop == -1 || task.FirstDeferredTop > item.rcItem.top)
        task.FirstDeferredTop = item.rcItem.top;
    RECT client{};
    GetClientRect(dialog, &client);
    RECT below{3, item.rcItem.top, static_cast<int16_t>(client.right - 3),
               static_cast<int16_t>(client.bottom - 3)};
    InvalidateRect(dialog, &below, FALSE);
}

void Initialise(HWND dialog) {
    CentreWindow(dialog);
    TakeContentsPictures();
    DlgControl list = List(dialog);
    SendMessage(list.window, LB_SETITEMHEIGHT, 0, MAKELPARAM(kContentsRowHeight, 0));
    // The tables hold the contents of the help file they were read for: after a change of
    // help file they are read again only for a new one with a contents file of its own.
    LPCSTR shown = HelpContext().qchPath;
    if (ContentsReadForOtherFile(W(), shown) && HasContentsFile(shown))
        ForgetContents(W());
    if (W().Loaded == 0) {
        PrepareContents();
        ReadContentsFile(dialog);
        W().SelectedRow = -1;
    } else {
        for (WORD r = 0; r < W().RowCount; ++r)
            list.ListAddString(" ");
        list.ListSetSelection(static_cast<int16_t>(W().RowCount - 1));
        // Without a title the dialog keeps its own caption, as at the first opening.
        if (W().Caption[0] != '\0')
            SetWindowText(dialog, W().Caption);
    }
    list.ListSetSelection(W().SelectedRow);
    ShowWindow(dialog, SW_SHOW);
}

} // namespace

BOOL CONTENTSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Each message runs as the dialog's task, and so works on that task's contents.
    switch (message) {
    case WM_INITDIALOG:
        Initialise(dialog);
        return TRUE;
    case WM_DESTROY:
        GiveBackContentsPictures();
        return FALSE;
    case WM_DRAWITEM: {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item == nullptr || item->CtlID != IDC_CONTENTS_LIST || item->itemID == 0xFFFF)
            return TRUE;
        if (CurrentTaskRecord().DrawSuspended)
            DeferRow(dialog, *item);
        else
            DrawContentsRow(*item);
        return TRUE;
    }
    case WM_COMMAND:
        switch (wParam) {
        case IDC_CONTENTS_DISPLAY:
            ActOnSelection(dialog);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        case IDC_CONTENTS_PRINT:
            Print(dialog);
            break;
        case IDC_CONTENTS_LIST:
            if (HIWORD(lParam) == LBN_SELCHANGE)
                SetButtonForSelection(dialog);
            else if (HIWORD(lParam) == LBN_DBLCLK)
                ActOnSelection(dialog);
            break;
        default:
            break;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

int OpenContentsDialog() {
    return DialogBox(LibraryInstance, "DLG_CONTENTS", HelpContext().hwndContext, CONTENTSDLGPROC);
}
