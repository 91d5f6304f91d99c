/*
 * Runs a modal dialog that leads from a typed word to a keyword, then to its topics, and ends with
 * one topic. ChooseTopicByKeyword keeps the state on its own stack and passes it through
 * WM_INITDIALOG, which enters it in the Open() map; later messages find it there by dialog handle.
 * The result travels through EndDialog as topic number plus one, so that 0 can mean no choice.
 */
#include "search_dialog.h"

#include "own_dialog_ids.h"
#include "topic_names.h"
#include "viewer_module.h"
#include "win95/ansi_text.h"
#include "win95/keywords.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace viewer {
namespace {

// Row numbers of the keyword list serve as positions in index, so the two must keep the same order
// and the same length.
struct SearchState {
    const helpproject::HelpProject &project;
    std::vector<win95::IndexEntry> index; // sorted (SortedKeywords)
    bool writingField = false; // the field is being given the keyword chosen in the list
};

// The help file's K keywords, each once with its topics, as both viewers find them
// (win95/keywords.h), sorted without regard to case.
std::vector<win95::IndexEntry> SortedKeywords(const helpproject::HelpProject &project) {
    std::vector<win95::IndexEntry> index = win95::KeywordIndex(project);
    // Being stable, the sort leaves keywords that differ only in case in the order KeywordIndex
    // gave them.
    std::stable_sort(index.begin(), index.end(), [](const win95::IndexEntry &a, const win95::IndexEntry &b) {
        return win95::Folded(a.keyword) < win95::Folded(b.keyword);
    });
    return index;
}

std::map<HWND, SearchState *> &Open() {
    static std::map<HWND, SearchState *> open; // one a dialog that runs
    return open;
}

// Gives nullptr until WM_INITDIALOG has entered the dialog and again after WM_DESTROY has removed
// it.
SearchState *StateOf(HWND dialog) {
    auto it = Open().find(dialog);
    return it == Open().end() ? nullptr : it->second;
}

std::string TextOf(HWND control) {
    char text[256] = "";
    GetWindowText(control, text, sizeof text);
    return text;
}

// The field changed: the keyword it starts, else the first after it, else the last.
void PickFromField(HWND dialog, SearchState &s) {
    HWND list = GetDlgItem(dialog, IDC_SEARCH_KEYWORDS);
    const std::string typed = TextOf(GetDlgItem(dialog, IDC_SEARCH_WORD));
    if (s.index.empty())
        return;
    // LB_FINDSTRING looks for a prefix without regard to case, and -1 starts it at the top. An
    // empty field picks the first row.
    LRESULT row = typed.empty() ? 0 : SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(typed.c_str()));
    if (row == LB_ERR) {
        // Starts from the last row and replaces it with the first keyword that sorts after the
        // text. With Paper, Printer and Tray, "Pz" picks Tray, and "Zoom" stays on the last row,
        // also Tray.
        row = static_cast<LRESULT>(s.index.size()) - 1;
        for (size_t i = 0; i < s.index.size(); ++i)
            if (win95::Folded(s.index[i].keyword) > win95::Folded(typed)) {
                row = static_cast<LRESULT>(i);
                break;
            }
    }
    // Setting the selection by message sends no LBN_SELCHANGE, so the field is not overwritten
    // while the user types.
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// A keyword was chosen in the list: the field shows it.
void FieldFromList(HWND dialog, SearchState &s) {
    LRESULT row = SendDlgItemMessage(dialog, IDC_SEARCH_KEYWORDS, LB_GETCURSEL, 0, 0);
    if (row < 0 || static_cast<size_t>(row) >= s.index.size())
        return;
    // SetDlgItemText raises EN_CHANGE before it returns. Without the flag PickFromField would
    // search again and could move the selection to an earlier row that starts with the same text.
    s.writingField = true;
    SetDlgItemText(dialog, IDC_SEARCH_WORD, s.index[static_cast<size_t>(row)].keyword.c_str());
    s.writingField = false;
}

// Fills the topic list for the selected keyword, keeping each topic's number as item data for GoTo
// to read. With no keyword selected it only beeps.
void ShowTopics(HWND dialog, SearchState &s) {
    LRESULT row = SendDlgItemMessage(dialog, IDC_SEARCH_KEYWORDS, LB_GETCURSEL, 0, 0);
    if (row < 0 || static_cast<size_t>(row) >= s.index.size()) {
        MessageBeep(0);
        return;
    }
    HWND topics = GetDlgItem(dialog, IDC_SEARCH_TOPICS);
    SendMessage(topics, LB_RESETCONTENT, 0, 0);
    for (int number : s.index[static_cast<size_t>(row)].topics) {
        const std::string name = TopicName(s.project.topics[static_cast<size_t>(number)]);
        LRESULT added = SendMessage(topics, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (added < 0)
            break; // the list is full: the topics listed so far stay
        // Uses the row LB_ADDSTRING returned, so the number stays with its name wherever the list
        // put it.
        SendMessage(topics, LB_SETITEMDATA, static_cast<WPARAM>(added), number);
    }
    SendMessage(topics, LB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDC_SEARCH_GOTO), TRUE);
    // Moving the focus also changes what Enter does, since IDOK looks at which control has it.
    SetFocus(topics);
}

void GoTo(HWND dialog) {
    HWND topics = GetDlgItem(dialog, IDC_SEARCH_TOPICS);
    LRESULT row = SendMessage(topics, LB_GETCURSEL, 0, 0);
    if (row < 0)
        return;
    // Topic 0 ends the dialog with 1, which keeps it apart from Cancel. With no row selected the
    // dialog stays open.
    EndDialog(dialog, static_cast<int>(SendMessage(topics, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)) + 1);
}

BOOL SearchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    SearchState *s = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG: {
        s = reinterpret_cast<SearchState *>(lParam);
        // Entered before the controls are filled, so that a WM_COMMAND they cause finds its state.
        Open()[dialog] = s;
        HWND list = GetDlgItem(dialog, IDC_SEARCH_KEYWORDS);
        for (size_t i = 0; i < s->index.size(); ++i)
            if (SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s->index[i].keyword.c_str())) < 0) {
                s->index.resize(i); // the list is full: what it holds is what can be chosen
                break;
            }
        SendMessage(list, LB_SETCURSEL, 0, 0);
        // Matches the buffer of TextOf: 255 characters and the closing null.
        SendDlgItemMessage(dialog, IDC_SEARCH_WORD, EM_LIMITTEXT, 255, 0);
        SetFocus(GetDlgItem(dialog, IDC_SEARCH_WORD));
        // FALSE tells the dialog manager to leave the focus where it was just set.
        return FALSE;
    }
    case WM_COMMAND: {
        if (s == nullptr)
            return FALSE;
        // Messages are packed the 16-bit way: wParam is the control id alone, and the notification
        // code is in the high word of lParam.
        const WORD code = HIWORD(lParam);
        switch (wParam) {
        case IDC_SEARCH_WORD:
            if (code == EN_CHANGE && !s->writingField)
                PickFromField(dialog, *s);
            return TRUE;
        case IDC_SEARCH_KEYWORDS:
            if (code == LBN_SELCHANGE)
                FieldFromList(dialog, *s);
            else if (code == LBN_DBLCLK)
                ShowTopics(dialog, *s);
            return TRUE;
        case IDC_SEARCH_TOPICS:
            if (code == LBN_DBLCLK)
                GoTo(dialog);
            return TRUE;
        case IDOK: // Enter: Go To in the topics, else Show Topics
            if (GetFocus() == GetDlgItem(dialog, IDC_SEARCH_TOPICS))
                GoTo(dialog);
            else
                ShowTopics(dialog, *s);
            return TRUE;
        case IDC_SEARCH_GOTO:
            GoTo(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    }
    case WM_DESTROY:
        Open().erase(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int ChooseTopicByKeyword(HWND owner, const helpproject::HelpProject &project) {
    SearchState state{project, SortedKeywords(project)};
    int answer = DialogBoxParam(ViewerModule(), "DLG_SEARCH", owner, SearchProc, reinterpret_cast<LPARAM>(&state));
    // Drops an entry that WM_DESTROY did not remove; it would point at a state that ends with this
    // function.
    std::erase_if(Open(), [&](const auto &entry) { return entry.second == &state; });
    // Cancel (0) and a dialog that could not run (negative) both become -1; an answer of 5 is
    // topic 4.
    return answer > 0 ? answer - 1 : -1;
}

} // namespace viewer
