/*
 * Stands in for the search dialog with a plain window whose child controls carry the dialog's ids.
 * CreateSearchForm makes the controls and fills the operator lists, and SetFormQuery then writes a
 * query into them, so it must come second. The search reaches the controls by id through the
 * window handle, which is all the two functions share.
 */
#include "search_form.h"

#include "search/full_text.h"

#include <initializer_list>


namespace qvfind {

namespace {

// The form needs no behaviour of its own; the controls hold the state.
LRESULT FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

void Child(HWND parent, const char *className, DWORD style, int id) {
    // For a child window the menu parameter carries the control id, by which GetDlgItem and
    // SendDlgItemMessage find it. The controls share one position and size, as only their contents
    // matter here.
    CreateWindow(className, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 18, parent,
                 static_cast<HMENU>(id), HINSTANCE{}, nullptr);
}

} // namespace

HWND CreateSearchForm() {
    WNDCLASS wc{};
    wc.lpfnWndProc = FormProc;
    wc.lpszClassName = "QvFindForm";
    RegisterClass(&wc); // fails harmlessly when the class is there
    HWND window = CreateWindow("QvFindForm", "Full Text Search", WS_OVERLAPPEDWINDOW, 0, 0, 600,
                               400, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    for (int id : {IDC_FULLTEXT_TERM1, IDC_FULLTEXT_TERM2, IDC_FULLTEXT_TERM3,
                   IDC_FULLTEXT_NEAR_WORDS})
        Child(window, "EDIT", WS_BORDER | ES_AUTOHSCROLL, id);
    for (int id : {IDC_FULLTEXT_OP1, IDC_FULLTEXT_OP2}) {
        Child(window, "COMBOBOX", CBS_DROPDOWNLIST, id);
        // The position of a string is the operator's code in FormQuery::ops: AND is 0 and "but
        // NOT" is 3. The list is not sorted, so this order must stay as it is.
        for (const char *op : {"AND", "OR", "NEAR", "but NOT"})
            SendDlgItemMessage(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(op));
    }
    for (int id : {IDC_FULLTEXT_MATCH_CASE, IDC_FULLTEXT_INDICATE})
        Child(window, "BUTTON", BS_AUTOCHECKBOX, id);
    for (int id : {IDC_FULLTEXT_ALL_TOPICS, IDC_FULLTEXT_PREVIOUSLY, IDC_FULLTEXT_ALL_TEXT,
                   IDC_FULLTEXT_TITLES_ONLY, IDC_FULLTEXT_GROUP_LEFT, IDC_FULLTEXT_GROUP_RIGHT})
        Child(window, "BUTTON", BS_AUTORADIOBUTTON, id);
    Child(window, "LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS,
          IDC_FULLTEXT_LIST);
    return window;
}

void SetFormQuery(HWND form, const FormQuery &query) {
    // Unused terms are empty strings by default, which leaves their boxes empty.
    SetDlgItemText(form, IDC_FULLTEXT_TERM1, query.terms[0]);
    SetDlgItemText(form, IDC_FULLTEXT_TERM2, query.terms[1]);
    SetDlgItemText(form, IDC_FULLTEXT_TERM3, query.terms[2]);
    // Selection is by index, so an operator code of 2 selects "NEAR".
    SendDlgItemMessage(form, IDC_FULLTEXT_OP1, CB_SETCURSEL, static_cast<WPARAM>(query.ops[0]), 0);
    SendDlgItemMessage(form, IDC_FULLTEXT_OP2, CB_SETCURSEL, static_cast<WPARAM>(query.ops[1]), 0);
    SetDlgItemText(form, IDC_FULLTEXT_NEAR_WORDS, query.nearWords);
    CheckDlgButton(form, IDC_FULLTEXT_MATCH_CASE, query.matchCase);
    // CheckRadioButton clears the buttons whose ids lie between the two bounds and checks the
    // chosen one. Each of the three pairs is therefore set separately, and one choice does not
    // disturb another.
    CheckRadioButton(form, IDC_FULLTEXT_ALL_TEXT, IDC_FULLTEXT_TITLES_ONLY,
                     query.titlesOnly ? IDC_FULLTEXT_TITLES_ONLY : IDC_FULLTEXT_ALL_TEXT);
    CheckRadioButton(form, IDC_FULLTEXT_ALL_TOPICS, IDC_FULLTEXT_PREVIOUSLY,
                     query.previously ? IDC_FULLTEXT_PREVIOUSLY : IDC_FULLTEXT_ALL_TOPICS);
    CheckRadioButton(form, IDC_FULLTEXT_GROUP_LEFT, IDC_FULLTEXT_GROUP_RIGHT,
                     query.groupRight ? IDC_FULLTEXT_GROUP_RIGHT : IDC_FULLTEXT_GROUP_LEFT);
}

} // namespace qvfind
