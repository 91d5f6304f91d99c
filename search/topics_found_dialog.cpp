/*
 * Runs the modal list of topics found for a keyword request and jumps to the one the user picks.
 * Initialise starts the search and then goes by the number of list entries: none leads to
 * NothingFound, a single one may be displayed at once, otherwise the user chooses. Button, double
 * click and OK all end in Display, which reads the selected row. The request itself comes from the
 * shared KeywordRequest(), so it must be filled in before the dialog opens.
 */
#include "search/topics_found_dialog.h"

#include "host/controls/blanks.h"
#include "host/controls/centre_window.h"
#include "host/controls/dlg_control.h"
#include "host/exports.h"
#include "host/globals.h"
#include "host/task_record.h"
#include "host/help_macros.h"
#include "host/macro_text.h"
#include "search/found_entry.h"
#include "search/keyword_topics.h"

#include <ctl3d.h>

#include <cstring>

namespace {

constexpr UINT IDS_NO_FURTHER_INFORMATION = 999;
constexpr int MessageTextSize = 200;
constexpr int JumpMacroSize = 148;

// The list shows titles only: the context string after the tab stands far to the right.
int TabStops[2] = {1000, 1500};

void JumpTo(char *contextString) {
    // The blanks are cut off in place, so the caller must pass a buffer that may be changed.
    TrimTrailingBlanks(contextString);
    SendJumpMacro(contextString, JumpMacroSize);
}

// Display: jumps to the selected entry's topic and ends the dialog. An entry without a
// tab (there is none when the list is empty) does nothing.
void Display(HWND dialog) {
    DlgControl list = AttachListBox(dialog, IDC_TOPICS_LIST);
    LRESULT index = list.ListGetSelection();
    char text[FoundRowSize] = "";
    // With no selection the text stays empty, so no tab is found below and the dialog stays open.
    if (index != LB_ERR) // entries are at most 299 characters (keyword_scan.h)
        list.ListGetText(text, static_cast<int16_t>(index));
    int16_t position = 0;
    char *contextString = FoundEntryTopicId(text, position);
    if (contextString == nullptr)
        return;
    JumpTo(contextString);
    EndDialog(dialog, 0);
}

void NothingFound(HWND dialog) {
    if (KeywordRequest().topicId[0] != '\0') {
        // The keyword link names the topic to show instead.
        ShowWindow(dialog, SW_HIDE);
        // A copy, because JumpTo trims its argument and would otherwise change the request.
        char topic[kTopicIdSize];
        CopyText(topic, sizeof topic, KeywordRequest().topicId);
        JumpTo(topic);
        EndDialog(dialog, 0);
        return;
    }
    char text[MessageTextSize];
    if (LoadString(LibraryInstance, IDS_NO_FURTHER_INFORMATION, text, sizeof text) <= 0)
        text[0] = '\0';
    MessageBox(HelpContext().hwndContext, text, "Windows Help", MB_OK);
    ShowWindow(dialog, SW_HIDE);
    // Posted, not sent, so that the cancel is handled after WM_INITDIALOG has returned.
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
}

void Initialise(HWND dialog) {
    CentreWindow(dialog);
    DlgControl list = AttachListBox(dialog, IDC_TOPICS_LIST);
    SendMessage(list.window, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(TabStops));
    if (OnWindows95) {
        LPARAM font = static_cast<LPARAM>(static_cast<WORD>(GetStockObject(ANSI_VAR_FONT)));
        static const int controls[] = {IDC_TOPICS_LIST, IDC_TOPICS_DISPLAY, IDCANCEL};
        for (int id : controls)
            SendDlgItemMessage(dialog, id, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    }
    FindKeywordTopics(dialog, KeywordRequest().keywords, sizeof KeywordRequest().keywords);
    LRESULT count = list.ListGetCount();
    // One hit with linkType 1 skips the choice; two hits, or one with another linkType, leave the
    // list open. Display goes by the selection, not the count, so the entry must be selected by
    // now.
    if (count == 1 && KeywordRequest().linkType == 1)
        SendMessage(dialog, WM_COMMAND, IDC_TOPICS_DISPLAY, 0);
    else if (count == 0)
        NothingFound(dialog);
}

} // namespace

BOOL TOPICSFOUNDDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOLORCHANGE:
        Ctl3dColorChange();
        return FALSE;
    case WM_INITDIALOG:
        Initialise(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_TOPICS_DISPLAY:
            Display(dialog);
            break;
        case IDOK:
            SendMessage(dialog, WM_COMMAND, IDC_TOPICS_DISPLAY, 0);
            break;
        case IDC_TOPICS_LIST:
            // In 16-bit Windows wParam is the control's id alone and the notification code is in
            // the high word of lParam.
            if (HIWORD(lParam) == LBN_DBLCLK)
                Display(dialog);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        default:
            break;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

int OpenTopicsFoundDialog() {
    // Returns only once the dialog has ended. Each EndDialog here passes 0, so the result does not
    // tell a jump from a cancel.
    return DialogBox(LibraryInstance, "DLG_TOPICS_FND", HelpContext().hwndContext,
                     TOPICSFOUNDDLGPROC);
}
