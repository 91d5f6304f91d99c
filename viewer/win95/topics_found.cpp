/*
 * Shows the found topics in a modal dialog and answers the one chosen. ChooseTopic hands its
 * arguments to the dialog procedure, which fills the list box through ListTopics and reads the
 * choice back through SelectedTopic. Each row carries its topic number as item data, so the number
 * stays right wherever sorting puts the name.
 */
#include "topics_found.h"

#include "dialog_ids.h"
#include "topic_names.h"
#include "viewer_module.h"

namespace viewer::win95 {
namespace {

// Holds references only: DialogBoxParam returns after the dialog has ended, so ChooseTopic's
// arguments outlive them.
struct TopicsFound {
    const helpproject::HelpProject &project;
    const std::vector<int> &topics;
};

BOOL TopicsFoundProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        auto *found = reinterpret_cast<TopicsFound *>(lParam);
        HWND list = GetDlgItem(dialog, IDC_FOUND_LIST);
        ListTopics(list, found->project, found->topics);
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SetFocus(list);
        // FALSE keeps the focus set above; TRUE would let the dialog manager give it to its
        // default control.
        return FALSE;
    }
    case WM_COMMAND:
        if (wParam == IDOK || (wParam == IDC_FOUND_LIST && HIWORD(lParam) == LBN_DBLCLK)) {
            int topic = SelectedTopic(GetDlgItem(dialog, IDC_FOUND_LIST));
            // With no row selected the dialog stays open. The + 1 keeps topic 0 apart from the 0
            // of Cancel.
            if (topic >= 0)
                EndDialog(dialog, topic + 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void ListTopics(HWND list, const helpproject::HelpProject &project, const std::vector<int> &topics) {
    for (int number : topics) {
        if (number < 0 || number >= int(project.topics.size()))
            continue;
        const std::string name = TopicName(project.topics[size_t(number)]);
        LRESULT row = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (row < 0)
            return; // the list is full
        // The row comes from LB_ADDSTRING, as a sorted list need not add at the end.
        SendMessage(list, LB_SETITEMDATA, WPARAM(row), number);
    }
}

int SelectedTopic(HWND list) {
    LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (row < 0)
        return -1;
    return int(SendMessage(list, LB_GETITEMDATA, WPARAM(row), 0));
}

int ChooseTopic(HWND owner, const helpproject::HelpProject &project, const std::vector<int> &topics) {
    TopicsFound found{project, topics};
    int answer = DialogBoxParam(ViewerModule(), "DLG_TOPICS_FOUND", owner, TopicsFoundProc,
                                reinterpret_cast<LPARAM>(&found));
    // Takes the 1 off again: 8 means topic 7. Cancel's 0 and the -1 of a dialog that failed both
    // become -1.
    return answer > 0 ? answer - 1 : -1;
}

} // namespace viewer::win95
