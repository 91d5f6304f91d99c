// The Find tab of Help Topics: the word list of the help file's topics, built the first time
// the tab shows, over Help Topics (with a progress bar, word_list_progress.h). The field narrows the words to
// those that begin with a typed word; the topics are those that hold, for every typed word, a
// word that begins with it, or, when a word of the list is selected, those that hold that
// word; the line below them counts them ("3 Topics Found"). Clear empties the field, which
// otherwise holds again what it held when the dialog last closed. Display (Enter) or a
// double click shows the selected topic; Print prints it while the dialog stays.
#include "help_topics_dialog.h"

#include "dialog_ids.h"
#include "topics_found.h"
#include "word_list_progress.h"

namespace viewer::win95 {
namespace {

std::string Typed(const HelpTopicsDialog &d) {
    char typed[256] = "";
    GetDlgItemText(d.window, IDC_FIND_FIELD, typed, sizeof typed);
    return typed;
}

void ShowTopics(HelpTopicsDialog &d, const std::vector<int> &topics) {
    HWND list = GetDlgItem(d.window, IDC_FIND_TOPICS);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    ListTopics(list, d.project(), topics);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    const std::string count = std::to_string(topics.size()) + (topics.size() == 1 ? " Topic Found" : " Topics Found");
    SetDlgItemText(d.window, IDC_FIND_STATUS, count.c_str());
}

// The words and topics for what the field holds.
void Narrow(HelpTopicsDialog &d) {
    const WordList &words = *d.memory.words;
    const std::string typed = Typed(d);
    HWND list = GetDlgItem(d.window, IDC_FIND_WORDS);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (size_t w : words.WordsMatching(typed)) {
        LRESULT row = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(words.words[w].c_str()));
        if (row < 0)
            break; // the list is full
        SendMessage(list, LB_SETITEMDATA, WPARAM(row), LPARAM(w));
    }
    ShowTopics(d, words.TopicsMatching(typed));
}

void WordChosen(HelpTopicsDialog &d) {
    HWND list = GetDlgItem(d.window, IDC_FIND_WORDS);
    LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (row < 0)
        return;
    const size_t w = size_t(SendMessage(list, LB_GETITEMDATA, WPARAM(row), 0));
    if (w < d.memory.words->topics.size())
        ShowTopics(d, d.memory.words->topics[w]);
}

int SelectedFoundTopic(const HelpTopicsDialog &d) { return SelectedTopic(GetDlgItem(d.window, IDC_FIND_TOPICS)); }

} // namespace

void ShowFindTab(HelpTopicsDialog &d) {
    d.SetFirstButton("&Display");
    if (!d.memory.words) {
        if (!IsWindowVisible(d.window)) { // opened on this tab: built once Help Topics shows
            PostMessage(d.window, kBuildWordList, 0, 0);
            return;
        }
        d.memory.words = BuildWordList(d.window, d.project());
    }
    if (SendMessage(GetDlgItem(d.window, IDC_FIND_WORDS), LB_GETCOUNT, 0, 0) == 0) // first shown: as last left
        SetDlgItemText(d.window, IDC_FIND_FIELD, d.memory.findTyped.c_str());    // (EN_CHANGE narrows)
}

bool FindCommand(HelpTopicsDialog &d, WORD id, WORD code) {
    switch (id) {
    case IDOK:
        d.EndWithTopic(SelectedFoundTopic(d));
        return true;
    case IDC_PRINT:
        d.PrintTopic(SelectedFoundTopic(d));
        return true;
    case IDC_FIND_TOPICS:
        if (code == LBN_DBLCLK)
            d.EndWithTopic(SelectedFoundTopic(d));
        return true;
    case IDC_FIND_FIELD:
        if (code == EN_CHANGE && d.memory.words) {
            d.memory.findTyped = Typed(d);
            Narrow(d);
        }
        return true;
    case IDC_FIND_WORDS:
        if (code == LBN_SELCHANGE)
            WordChosen(d);
        return true;
    case IDC_FIND_CLEAR:
        SetDlgItemText(d.window, IDC_FIND_FIELD, "");
        SetFocus(GetDlgItem(d.window, IDC_FIND_FIELD));
        return true;
    default:
        return false;
    }
}

} // namespace viewer::win95
