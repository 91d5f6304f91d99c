#include "search/full_text_dialog.h"

#include "host/controls/blanks.h"
#include "host/controls/centre_window.h"
#include "host/controls/dlg_control.h"
#include "host/exports.h"
#include "host/globals.h"
#include "host/task_record.h"
#include "host/help_macros.h"
#include "host/library_message.h"
#include "host/macro_text.h"
#include "search/found_topics_browser.h"
#include "search/found_entry.h"
#include "search/full_text.h"
#include "search/full_text_values.h"

#include <ctl3d.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char IniFile[] = "qvnav.ini";
constexpr char IniSection[] = "Options";
constexpr int FieldTextSize = 255;
constexpr int NearTextSize = 3; // "NR" keeps two characters
constexpr int OperatorTextSize = 100;
constexpr int JumpMacroSize = 94;
constexpr int CountTextSize = 40;
constexpr UINT IDS_FIRST_OPERATOR = 100; // "AND", "OR", "NEAR", "but NOT"
constexpr int BrowserListId = 101;       // the found list of the found-topics browser

// The list shows titles only: topicId and percentage stand far to the right.
int TabStops[2] = {1000, 1500};

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Show(HWND dialog, int id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }

bool FieldIsEmpty(HWND dialog, int id) {
    char text[FieldTextSize];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text[0] == '\0';
}

// The jump macro (host/macro_text.h): the context string escaped, and cut at a whole
// character when the macro would not fit its buffer; file null is the help file shown.
void JumpTo(char *topicId, LPCSTR file = nullptr) {
    TrimTrailingBlanks(topicId);
    SendJumpMacro(topicId, JumpMacroSize, file);
}

void ReadOptions(HWND dialog) {
    UINT titlesOnly = GetPrivateProfileInt(IniSection, "TO", 0, IniFile);
    CheckRadioButton(dialog, IDC_FULLTEXT_ALL_TEXT, IDC_FULLTEXT_TITLES_ONLY,
                     titlesOnly == 1 ? IDC_FULLTEXT_TITLES_ONLY : IDC_FULLTEXT_ALL_TEXT);
    if (GetPrivateProfileInt(IniSection, "CS", 0, IniFile) != 0)
        CheckDlgButton(dialog, IDC_FULLTEXT_MATCH_CASE, 1);
    SetDlgItemInt(dialog, IDC_FULLTEXT_NEAR_WORDS, GetPrivateProfileInt(IniSection, "NR", 8, IniFile),
                  FALSE);
    if (GetPrivateProfileInt(IniSection, "SP", 1, IniFile) != 0)
        CheckDlgButton(dialog, IDC_FULLTEXT_INDICATE, 1);
    if (GetPrivateProfileInt(IniSection, "BA", 1, IniFile) != 0)
        CheckDlgButton(dialog, IDC_FULLTEXT_BROWSE_ALL, 1);
}

void WriteFlag(HWND dialog, const char *key, int id) {
    WritePrivateProfileString(IniSection, key, IsDlgButtonChecked(dialog, id) ? "1" : "0", IniFile);
}

void WriteOptions(HWND dialog) {
    WritePrivateProfileString(IniSection, "TO",
                              IsDlgButtonChecked(dialog, IDC_FULLTEXT_ALL_TEXT) ? "0" : "1", IniFile);
    WriteFlag(dialog, "CS", IDC_FULLTEXT_MATCH_CASE);
    char nearWords[NearTextSize];
    GetDlgItemText(dialog, IDC_FULLTEXT_NEAR_WORDS, nearWords, sizeof nearWords);
    WritePrivateProfileString(IniSection, "NR", nearWords, IniFile);
    WriteFlag(dialog, "SP", IDC_FULLTEXT_INDICATE);
    WriteFlag(dialog, "BA", IDC_FULLTEXT_BROWSE_ALL);
}

// The browser asked for this dialog: its found list comes over, and the browser closes. The
// found topics recorded for Previously become those of this list, whatever searches ran in
// between.
void TakeOverFoundList(HWND dialog, const DlgControl &list) {
    DlgControl source = AttachListBox(FoundListSource, BrowserListId);
    LRESULT count = source.ListGetCount();
    FreePreviouslyFound();
    CreatePreviouslyFound();
    char entry[FoundRowSize];
    for (LRESULT i = 0; i < count; ++i) {
        entry[0] = '\0';
        source.ListGetText(entry, static_cast<int16_t>(i));
        LRESULT added = list.ListAddString(entry);
        int16_t position = 0;
        char *topicId = FoundEntryTopicId(entry, position);
        if (topicId != nullptr && added != LB_ERR && added != LB_ERRSPACE)
            RecordPreviouslyFound(topicId);
    }
    SetFoundListFile(dialog, FoundListFile(FoundListSource));
    SendMessage(FoundListSource, WM_CLOSE, 0, 0);
    Enable(dialog, IDC_FULLTEXT_PREVIOUSLY, true);
    Enable(dialog, IDC_FULLTEXT_PREVIOUSLY_LABEL, true);
}

void Initialise(HWND dialog) {
    FullTextDialog = dialog;
    HandOverToBrowser = 0;
    CentreWindow(dialog);
    SetFocus(GetDlgItem(dialog, IDC_FULLTEXT_TERM1));
    DlgControl list = AttachListBox(dialog, IDC_FULLTEXT_LIST);
    DlgControl ops[2] = {AttachComboBox(dialog, IDC_FULLTEXT_OP1, 99),
                         AttachComboBox(dialog, IDC_FULLTEXT_OP2, 99)};
    SendMessage(list.window, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(TabStops));
    EnterAction = EnterDoesNothing;
    for (UINT id = IDS_FIRST_OPERATOR; id < IDS_FIRST_OPERATOR + 4; ++id) {
        char text[OperatorTextSize];
        if (LoadString(LibraryInstance, id, text, sizeof text) <= 0)
            text[0] = '\0';
        for (const DlgControl &op : ops)
            op.ComboAddString(text);
    }
    for (const DlgControl &op : ops)
        op.ComboSetSelection(OperatorAnd);
    CheckRadioButton(dialog, IDC_FULLTEXT_GROUP_LEFT, IDC_FULLTEXT_GROUP_RIGHT, IDC_FULLTEXT_GROUP_LEFT);
    CheckRadioButton(dialog, IDC_FULLTEXT_ALL_TOPICS, IDC_FULLTEXT_PREVIOUSLY, IDC_FULLTEXT_ALL_TOPICS);
    ReadOptions(dialog);
    if (FullTextHelpTopic()[0] == '\0')
        Show(dialog, IDC_FULLTEXT_HELP, false);
    if (FoundListSource != 0)
        TakeOverFoundList(dialog, list);
}

// The dialog ends at once: from now on a request may open the library's one Full Text Search
// dialog again, even while loops opened above this one keep it from being destroyed yet.
void End(HWND dialog) {
    if (FullTextDialog == dialog)
        FullTextDialog = (HWND)0;
    EndDialog(dialog, 0);
}

// The count shows what the search found; past what its 16 bits hold, the most they hold and
// that there are more (FoundCountText), never a number that wrapped.
void Find(HWND dialog) {
    DWORD found = 0;
    FindFullText(dialog, &found);
    // The list now holds topics of the help file searched.
    SetFoundListFile(dialog, HelpContext().qchPath);
    char text[CountTextSize];
    FoundCountText(found, text, sizeof text);
    SetDlgItemText(dialog, IDC_FULLTEXT_COUNT, text);
    if (found != 0) {
        Enable(dialog, IDC_FULLTEXT_DISPLAY, true);
        Enable(dialog, IDC_FULLTEXT_PREVIOUSLY, true);
        Enable(dialog, IDC_FULLTEXT_PREVIOUSLY_LABEL, true);
        EnterAction = EnterDisplays;
        return;
    }
    Enable(dialog, IDC_FULLTEXT_DISPLAY, false);
    CheckRadioButton(dialog, IDC_FULLTEXT_ALL_TOPICS, IDC_FULLTEXT_PREVIOUSLY, IDC_FULLTEXT_ALL_TOPICS);
    Enable(dialog, IDC_FULLTEXT_PREVIOUSLY, false);
    Enable(dialog, IDC_FULLTEXT_PREVIOUSLY_LABEL, false);
    EnterAction = EnterFinds;
}

void Display(HWND dialog) {
    DlgControl list = AttachListBox(dialog, IDC_FULLTEXT_LIST);
    LRESULT index = list.ListGetSelection();
    if (index == LB_ERR)
        return;
    SelectedFoundIndex = static_cast<WORD>(index);
    char text[FoundRowSize] = "";
    list.ListGetText(text, static_cast<int16_t>(index)); // entries are at most 299 characters
    int16_t position = FoundPosition;
    char *topicId = FoundEntryTopicId(text, position);
    if (topicId == nullptr)
        return;
    FoundPosition = position;
    JumpTo(topicId, JumpFileFor(FoundListFile(dialog)));
    if (IndicatePosition) {
        EndJumpCount = 0;
        RequestDeferredAction(kActionPositionGauge);
    }
    if (list.ListGetCount() > 1 && IsDlgButtonChecked(dialog, IDC_FULLTEXT_BROWSE_ALL))
        SendMessage(dialog, WM_COMMAND, IDC_FULLTEXT_OPEN_BROWSER, 0);
    End(dialog);
}

// The browser takes the list over while it starts, and closes this dialog through Close,
// which keeps PreviouslyFound for it.
void OpenBrowser(HWND dialog) {
    HandOverToBrowser = 1;
    FoundListSource = dialog;
    OpenFoundTopicsBrowser();
}

// The stored help topic itself loses its trailing blanks.
void Help() { JumpTo(FullTextHelpTopic()); }

void Close(HWND dialog) {
    WriteOptions(dialog);
    if (HandOverToBrowser == 0)
        FreePreviouslyFound();
    FoundListSource = (HWND)0;
    End(dialog);
}

void Term1Changed(HWND dialog) {
    bool on = !FieldIsEmpty(dialog, IDC_FULLTEXT_TERM1);
    Enable(dialog, IDC_FULLTEXT_TERM2, on);
    Enable(dialog, IDC_FULLTEXT_OP1, on);
    Enable(dialog, IDC_FULLTEXT_FIND, on);
    EnterAction = on ? EnterFinds : EnterDoesNothing;
}

void Term2Changed(HWND dialog) {
    bool on = !FieldIsEmpty(dialog, IDC_FULLTEXT_TERM2);
    Enable(dialog, IDC_FULLTEXT_TERM3, on);
    Enable(dialog, IDC_FULLTEXT_OP2, on);
}

// The grouping parentheses and their buttons show while there is a third term.
void Term3Changed(HWND dialog) {
    bool on = !FieldIsEmpty(dialog, IDC_FULLTEXT_TERM3);
    static const int ids[] = {150, 151, 152, 153, IDC_FULLTEXT_GROUP_LEFT, IDC_FULLTEXT_GROUP_RIGHT};
    for (int id : ids)
        Show(dialog, id, on);
}

void Group(HWND dialog, bool right) {
    SetDlgItemText(dialog, 150, right ? "" : "(");
    SetDlgItemText(dialog, 151, right ? "" : ")");
    SetDlgItemText(dialog, 152, right ? "(" : "");
    SetDlgItemText(dialog, 153, right ? ")" : "");
}

void Command(HWND dialog, WPARAM id, WORD notification) {
    switch (id) {
    case IDOK: // the Enter key
        if (EnterAction == EnterFinds)
            PostMessage(dialog, WM_COMMAND, IDC_FULLTEXT_FIND, 0);
        else if (EnterAction == EnterDisplays)
            PostMessage(dialog, WM_COMMAND, IDC_FULLTEXT_DISPLAY, 0);
        break;
    case IDCANCEL:
        Close(dialog);
        break;
    case IDC_FULLTEXT_TERM1:
        if (notification == EN_CHANGE)
            Term1Changed(dialog);
        break;
    case IDC_FULLTEXT_TERM2:
        if (notification == EN_CHANGE)
            Term2Changed(dialog);
        break;
    case IDC_FULLTEXT_TERM3:
        if (notification == EN_CHANGE)
            Term3Changed(dialog);
        break;
    case IDC_FULLTEXT_GROUP_LEFT:
        Group(dialog, false);
        break;
    case IDC_FULLTEXT_GROUP_RIGHT:
        Group(dialog, true);
        break;
    case IDC_FULLTEXT_LIST:
        if (notification == LBN_DBLCLK)
            Display(dialog);
        break;
    case IDC_FULLTEXT_HELP:
        Help();
        break;
    case IDC_FULLTEXT_FIND:
        Find(dialog);
        break;
    case IDC_FULLTEXT_DISPLAY:
        Display(dialog);
        break;
    case IDC_FULLTEXT_OPEN_BROWSER:
        OpenBrowser(dialog);
        break;
    default:
        break;
    }
}

} // namespace

BOOL FULLTEXTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOLORCHANGE:
        Ctl3dColorChange();
        return FALSE;
    case WM_INITDIALOG:
        Initialise(dialog);
        return TRUE;
    case WM_COMMAND:
        // A dialog that has ended does nothing more, though a command posted to it before
        // may still come while the loops opened above it run.
        if (dialog == FullTextDialog)
            Command(dialog, wParam, HIWORD(lParam));
        return FALSE;
    case WM_DESTROY:
        if (FullTextDialog == dialog)
            FullTextDialog = (HWND)0;
        ForgetFoundListFile(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

bool RefuseFullTextRequest(HWND helpWindow) {
    if (FullTextDialog == 0 || !IsWindow(FullTextDialog))
        return false;
    // A browser that asked keeps its list.
    if (FoundListSource != 0 && FoundListSource != FullTextDialog) {
        FoundListSource = (HWND)0;
        ReturnToSearch = 0;
    }
    if (GetWindowTask(FullTextDialog) != GetCurrentTask())
        ShowLibraryMessageTo(helpWindow, IDS_SEARCH_OPEN_ELSEWHERE);
    // The open dialog comes to the front, where the reader can close it.
    if (FullTextDialog != 0 && IsWindow(FullTextDialog))
        SetActiveWindow(FullTextDialog);
    return true;
}

int OpenFullTextDialog() {
    if (RefuseFullTextRequest(HelpContext().hwndContext))
        return 0;
    return DialogBox(LibraryInstance, MAKEINTRESOURCE(FullTextDialogResource),
                     HelpContext().hwndContext, FULLTEXTDLGPROC);
}
