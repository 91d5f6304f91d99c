// The Contents tab of Help Topics: the contents file as a tree of books and pages. A row shows
// a closed book, an open book or a page, indented by its level, and its title; a double click
// or the first button (Open, Close, Display) opens or closes a book (the books inside it keep
// whether they were open) or displays a page: a jump to its target, or its macro, once the
// dialog has gone. Print prints a page, or every page below a book at every depth, while the
// dialog stays; printing takes only pages of the help file shown (a page of another help file
// or a macro is passed over).
#include "help_topics_dialog.h"

#include "dialog_ids.h"
#include "viewer_module.h"

#include "../viewer.h"
#include "../help_files.h"

namespace viewer::win95 {
namespace {

constexpr int kRowHeight = 18;
constexpr int kIndent = 19;   // each level below the first
constexpr int kLeft = 2;      // where a first-level picture stands
constexpr int kPicture = 16;  // the pictures' size
constexpr int kGap = 3;       // between a picture and its title
constexpr size_t kNone = static_cast<size_t>(-1);

const ContentsFile &Contents(const HelpTopicsDialog &d) { return *d.memory.contents; }
HWND Tree(const HelpTopicsDialog &d) { return GetDlgItem(d.window, IDC_CONTENTS_TREE); }

void AddRows(HelpTopicsDialog &d, size_t book) {
    for (size_t e : Contents(d).Children(book)) {
        d.rows.push_back(e);
        if (Contents(d).entries[e].book && d.memory.openBooks.count(e))
            AddRows(d, e);
    }
}

size_t SelectedEntry(const HelpTopicsDialog &d) {
    LRESULT row = SendMessage(Tree(d), LB_GETCURSEL, 0, 0);
    return row < 0 || size_t(row) >= d.rows.size() ? kNone : d.rows[size_t(row)];
}

void UpdateFirstButton(HelpTopicsDialog &d) {
    size_t e = SelectedEntry(d);
    if (e != kNone && Contents(d).entries[e].book)
        d.SetFirstButton(d.memory.openBooks.count(e) ? "C&lose" : "&Open");
    else
        d.SetFirstButton("&Display");
}

// The rows anew, from the top level and the open books, the entry `select` selected (the
// first row when it is not shown); the list keeps its top row.
void FillTree(HelpTopicsDialog &d, size_t select) {
    HWND tree = Tree(d);
    const LRESULT top = SendMessage(tree, LB_GETTOPINDEX, 0, 0);
    SendMessage(tree, WM_SETREDRAW, FALSE, 0);
    SendMessage(tree, LB_RESETCONTENT, 0, 0);
    d.rows.clear();
    AddRows(d, kTopLevel);
    int selected = 0;
    for (size_t row = 0; row < d.rows.size(); ++row) {
        const ContentsEntry &entry = Contents(d).entries[d.rows[row]];
        LRESULT at = SendMessage(tree, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.title.c_str()));
        if (at < 0) { // the list is full: the rest are not shown
            d.rows.resize(row);
            break;
        }
        SendMessage(tree, LB_SETITEMDATA, WPARAM(at), LPARAM(d.rows[row]));
        if (d.rows[row] == select)
            selected = int(row);
    }
    SendMessage(tree, WM_SETREDRAW, TRUE, 0);
    if (top > 0)
        SendMessage(tree, LB_SETTOPINDEX, WPARAM(top), 0);
    if (!d.rows.empty())
        SendMessage(tree, LB_SETCURSEL, WPARAM(selected), 0);
    InvalidateRect(tree, nullptr, TRUE);
    UpdateFirstButton(d);
}

void Act(HelpTopicsDialog &d) {
    const size_t e = SelectedEntry(d);
    if (e == kNone)
        return;
    d.memory.chosenEntry = e;
    const ContentsEntry &entry = Contents(d).entries[e];
    if (entry.book) {
        if (!d.memory.openBooks.erase(e))
            d.memory.openBooks.insert(e);
        FillTree(d, e);
        return;
    }
    d.after = AfterHelpTopics{};
    if (entry.target.isMacro) {
        d.after.kind = AfterHelpTopics::Macro;
        d.after.macro = entry.target.macro;
    } else {
        d.after.kind = AfterHelpTopics::Jump;
        d.after.file = entry.target.file;
        d.after.window = entry.target.window;
        d.after.context = entry.target.context;
    }
    EndDialog(d.window, 1);
}

// Whether a target's file (as a jump resolves it) is the help file shown.
bool InTheFileShown(const HelpTopicsDialog &d, const std::string &file) {
    return file.empty() || helpproject::EqualNoCase(ResolveHelpFile(file, d.instance.helpFile()), d.instance.helpFile());
}

void PrintEntry(HelpTopicsDialog &d, const ContentsEntry &entry) {
    if (entry.book || entry.target.isMacro || !d.SameHelpFile() || !InTheFileShown(d, entry.target.file))
        return;
    if (d.instance.Jump("", entry.target.window, entry.target.context))
        d.instance.Print();
}

void Print(HelpTopicsDialog &d) {
    const size_t e = SelectedEntry(d);
    if (e == kNone)
        return;
    const std::vector<ContentsEntry> &entries = Contents(d).entries;
    if (!entries[e].book) {
        PrintEntry(d, entries[e]);
        return;
    }
    for (size_t i = e + 1; i < entries.size() && entries[i].level > entries[e].level; ++i)
        PrintEntry(d, entries[i]);
}

} // namespace

void ShowContentsTab(HelpTopicsDialog &d) {
    HWND tree = Tree(d);
    if (SendMessage(tree, LB_GETCOUNT, 0, 0) == 0) {
        SendMessage(tree, LB_SETITEMHEIGHT, 0, kRowHeight);
        FillTree(d, d.memory.chosenEntry);
    } else {
        UpdateFirstButton(d);
    }
}

bool ContentsCommand(HelpTopicsDialog &d, WORD id, WORD code) {
    if (id == IDOK || (id == IDC_CONTENTS_TREE && code == LBN_DBLCLK)) {
        Act(d);
        return true;
    }
    if (id == IDC_CONTENTS_TREE && code == LBN_SELCHANGE) {
        UpdateFirstButton(d);
        return true;
    }
    if (id == IDC_PRINT) {
        Print(d);
        return true;
    }
    return false;
}

void DrawContentsRow(HelpTopicsDialog &d, const DRAWITEMSTRUCT &item) {
    if (int16_t(item.itemID) < 0 || size_t(item.itemData) >= Contents(d).entries.size())
        return; // no row (an empty list taking the focus)
    const ContentsEntry &entry = Contents(d).entries[size_t(item.itemData)];
    HDC hdc = item.hDC;
    const RECT &row = item.rcItem;
    FillRect(hdc, &row, HBRUSH(COLOR_WINDOW + 1));
    const int x = row.left + kLeft + (entry.level - 1) * kIndent;
    const char *picture = !entry.book ? "PAGE" : d.memory.openBooks.count(size_t(item.itemData)) ? "BOOK_OPEN"
                                                                                                   : "BOOK_CLOSED";
    DrawIcon(hdc, x, row.top + (row.bottom - row.top - kPicture) / 2, LoadIcon(ViewerModule(), picture));

    HFONT font = HFONT(WORD(SendMessage(item.hwndItem, WM_GETFONT, 0, 0)));
    HFONT old = SelectObject(hdc, font ? font : HFONT(GetStockObject(ANSI_VAR_FONT)));
    const DWORD extent = GetTextExtent(hdc, entry.title.c_str(), int(entry.title.size()));
    RECT text{int16_t(x + kPicture + kGap), int16_t(row.top + 1), int16_t(x + kPicture + kGap + LOWORD(extent) + 4),
              int16_t(row.bottom - 1)};
    const bool selected = item.itemState & ODS_SELECTED;
    if (selected)
        FillRect(hdc, &text, HBRUSH(COLOR_HIGHLIGHT + 1));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawText(hdc, entry.title.c_str(), int(entry.title.size()), &text,
             DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(hdc, &text);
    SelectObject(hdc, old);
}

} // namespace viewer::win95
