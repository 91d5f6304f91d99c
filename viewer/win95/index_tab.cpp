// The Index tab of Help Topics: the help file's K keywords in the list's order; typing in the
// field selects the first keyword that begins with what is typed (without regard to case) and
// scrolls it to the top. Display (Enter) or a double click shows the keyword's topic, or
// the Topics Found dialog to choose one of its topics; Print prints the topic chosen the same
// way while the dialog stays. The field holds again what it held when the dialog last closed.
#include "help_topics_dialog.h"

#include "dialog_ids.h"
#include "topics_found.h"

namespace viewer::win95 {
namespace {

HWND List(const HelpTopicsDialog &d) { return GetDlgItem(d.window, IDC_INDEX_LIST); }

// The topic of the selected keyword, chosen in Topics Found when it has several; -1 for none.
int ChosenTopic(HelpTopicsDialog &d) {
    HWND list = List(d);
    LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (row < 0)
        return -1;
    const size_t e = size_t(SendMessage(list, LB_GETITEMDATA, WPARAM(row), 0));
    if (e >= d.memory.index.size())
        return -1;
    const std::vector<int> &topics = d.memory.index[e].topics;
    if (topics.size() == 1)
        return topics.front();
    return ChooseTopic(d.window, d.project(), topics);
}

void FindTyped(HelpTopicsDialog &d) {
    char typed[256] = "";
    GetDlgItemText(d.window, IDC_INDEX_FIELD, typed, sizeof typed);
    d.memory.indexTyped = typed;
    if (typed[0] == '\0')
        return;
    HWND list = List(d);
    LRESULT row = SendMessage(list, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(typed));
    if (row < 0)
        return;
    SendMessage(list, LB_SETCURSEL, WPARAM(row), 0);
    SendMessage(list, LB_SETTOPINDEX, WPARAM(row), 0);
}

} // namespace

void ShowIndexTab(HelpTopicsDialog &d) {
    HWND list = List(d);
    if (SendMessage(list, LB_GETCOUNT, 0, 0) == 0) {
        for (size_t e = 0; e < d.memory.index.size(); ++e) {
            LRESULT row =
                SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.memory.index[e].keyword.c_str()));
            if (row < 0)
                break; // the list is full
            SendMessage(list, LB_SETITEMDATA, WPARAM(row), LPARAM(e));
        }
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SetDlgItemText(d.window, IDC_INDEX_FIELD, d.memory.indexTyped.c_str()); // as last left (EN_CHANGE finds it)
    }
    d.SetFirstButton("&Display");
}

bool IndexCommand(HelpTopicsDialog &d, WORD id, WORD code) {
    if (id == IDOK || (id == IDC_INDEX_LIST && code == LBN_DBLCLK)) {
        d.EndWithTopic(ChosenTopic(d));
        return true;
    }
    if (id == IDC_PRINT) {
        d.PrintTopic(ChosenTopic(d));
        return true;
    }
    if (id == IDC_INDEX_FIELD && code == EN_CHANGE) {
        FindTyped(d);
        return true;
    }
    return false;
}

} // namespace viewer::win95
