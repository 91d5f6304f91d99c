// The Bookmark menu's dialogs (bookmark_dialogs.dlg), owned by the help window:
//
// Bookmark Define: the name, first the title of the topic shown (selected, so that typing
// replaces it), and the help file's bookmarks; a click on one puts its name in the field and
// enables Delete, which takes it away at once; OK keeps a bookmark of that name for the topic
// shown (a blank name does nothing but beep) and closes; Cancel closes.
// Bookmark (More...): every bookmark; OK, or a double click, goes to the one chosen.
#include "bookmarks.h"
#include "menu_ids.h"

#include "../viewer.h"
#include "../viewer_module.h"

#include <win16/host.h>

#include <map>

namespace viewer {
namespace {

// What one run of a dialog works on. It lives on the stack of DefineBookmark or ChooseBookmark,
// and the dialog procedure reaches it through States(). chosen stays -1 unless MoreProc stores a
// list position in it.
struct DialogState {
    Instance *instance = nullptr;
    std::vector<Bookmark> bookmarks;
    bool changed = false;
    int chosen = -1;
};

// Dialog procedures are plain functions, so the state is found by window: the key is the handle's
// low 16 bits, the value a pointer the map does not own. Run takes the entry out again.
std::map<WORD, DialogState *> &States() {
    static std::map<WORD, DialogState *> states;
    return states;
}

// WM_INITDIALOG brings the pointer that Run gave DialogBoxParam, and this files it under the
// window. Messages that arrive before it find nothing, so both procedures answer FALSE to them and
// leave them to the dialog manager.
DialogState *StateOf(HWND dlg, UINT msg, LPARAM lParam) {
    if (msg == WM_INITDIALOG)
        States()[WORD(dlg)] = reinterpret_cast<DialogState *>(lParam);
    auto it = States().find(WORD(dlg));
    return it == States().end() ? nullptr : it->second;
}

// Adds the names in the order of s.bookmarks, because Selected's result is used directly as an
// index into that vector. A list box that sorted its strings would break the match.
void FillList(HWND dlg, const DialogState &s) {
    SendDlgItemMessage(dlg, IDC_BOOKMARK_LIST, LB_RESETCONTENT, 0, 0);
    for (const Bookmark &b : s.bookmarks)
        SendDlgItemMessage(dlg, IDC_BOOKMARK_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(b.name.c_str()));
}

// LB_ERR, which is -1, when nothing is selected, so callers test for a negative value before they
// index.
int Selected(HWND dlg) { return static_cast<int>(SendDlgItemMessage(dlg, IDC_BOOKMARK_LIST, LB_GETCURSEL, 0, 0)); }

BOOL DefineProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogState *s = StateOf(dlg, msg, lParam);
    if (s == nullptr)
        return FALSE;
    switch (msg) {
    case WM_INITDIALOG: {
        FillList(dlg, *s);
        const helpproject::Topic *topic = s->instance->topic();
        std::string name = CleanBookmarkName(topic ? topic->title : "");
        // The limit holds for what the user types, not for text set by the program; the title
        // needs no limit here since CleanBookmarkName has already cut it to 63.
        SendDlgItemMessage(dlg, IDC_BOOKMARK_NAME, EM_LIMITTEXT, WPARAM(kMaxBookmarkName), 0);
        SetDlgItemText(dlg, IDC_BOOKMARK_NAME, name.c_str());
        SetFocus(GetDlgItem(dlg, IDC_BOOKMARK_NAME));
        SendDlgItemMessage(dlg, IDC_BOOKMARK_NAME, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
        // FALSE keeps the focus set above; TRUE would let the dialog manager give it to its own
        // first control.
        return FALSE;
    }
    case WM_COMMAND: {
        // The Win16 form of WM_COMMAND: the control's id is all of wParam, and the notification
        // code is the high word of lParam.
        const int id = static_cast<int16_t>(wParam);
        if (id == IDC_BOOKMARK_LIST && HIWORD(lParam) == LBN_SELCHANGE) {
            int sel = Selected(dlg);
            if (sel >= 0 && size_t(sel) < s->bookmarks.size())
                SetDlgItemText(dlg, IDC_BOOKMARK_NAME, s->bookmarks[size_t(sel)].name.c_str());
            EnableWindow(GetDlgItem(dlg, IDC_BOOKMARK_DELETE), sel >= 0);
        } else if (id == IDC_BOOKMARK_DELETE) {
            int sel = Selected(dlg);
            if (sel >= 0 && size_t(sel) < s->bookmarks.size()) {
                s->bookmarks.erase(s->bookmarks.begin() + sel);
                s->changed = true;
                // Written at once, so Cancel does not bring the bookmark back; changed is already
                // set, and DefineBookmark returns that rather than the button pressed.
                WriteBookmarks(s->instance->helpFile(), s->bookmarks);
                FillList(dlg, *s);
            }
            // Refilling the list drops its selection, so there is nothing left to delete. The
            // focus moves on because a disabled button cannot keep it.
            EnableWindow(GetDlgItem(dlg, IDC_BOOKMARK_DELETE), FALSE);
            SetFocus(GetDlgItem(dlg, IDC_BOOKMARK_NAME));
        } else if (id == IDOK) {
            char text[256] = "";
            GetDlgItemText(dlg, IDC_BOOKMARK_NAME, text, sizeof text);
            std::string name = CleanBookmarkName(text);
            const helpproject::Topic *topic = s->instance->topic();
            if (name.empty() || topic == nullptr) {
                MessageBeep(0);
                return TRUE;
            }
            Bookmark mark{name, BookmarkTopic(*topic)};
            bool replaced = false;
            // Names are compared without case: keeping "intro" when "Intro" exists overwrites that
            // entry where it stands, taking the new spelling and topic, and the list does not
            // grow.
            for (Bookmark &b : s->bookmarks)
                if (lstrcmpi(b.name.c_str(), name.c_str()) == 0) {
                    b = mark;
                    replaced = true;
                }
            // Only a new name can meet the limit; with 1000 bookmarks kept, one of them can still
            // be given another topic. Returning without EndDialog leaves the dialog open for a
            // deletion.
            if (!replaced && s->bookmarks.size() >= kMaxBookmarks) {
                MessageBox(dlg, "This help file has as many bookmarks as can be kept. Delete one first.", kCaption,
                           MB_OK | MB_ICONEXCLAMATION);
                return TRUE;
            }
            if (!replaced)
                s->bookmarks.push_back(mark);
            s->changed = true;
            if (!WriteBookmarks(s->instance->helpFile(), s->bookmarks))
                MessageBox(dlg, "The bookmark could not be kept: WINHELP.BMK cannot be written.", kCaption,
                           MB_OK | MB_ICONEXCLAMATION);
            EndDialog(dlg, IDOK);
        } else if (id == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL MoreProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogState *s = StateOf(dlg, msg, lParam);
    if (s == nullptr)
        return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        FillList(dlg, *s);
        // Selects the first bookmark so that OK works at once. With an empty list this selects
        // nothing, OK stores -1, and ChooseBookmark then returns false.
        SendDlgItemMessage(dlg, IDC_BOOKMARK_LIST, LB_SETCURSEL, 0, 0);
        SetFocus(GetDlgItem(dlg, IDC_BOOKMARK_LIST));
        return FALSE;
    case WM_COMMAND: {
        const int id = static_cast<int16_t>(wParam);
        if (id == IDOK || (id == IDC_BOOKMARK_LIST && HIWORD(lParam) == LBN_DBLCLK)) {
            s->chosen = Selected(dlg);
            EndDialog(dlg, IDOK);
        } else if (id == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

int Run(Instance &instance, const char *name, DLGPROC proc, DialogState &state) {
    win16::TaskScope scope(instance.task());
    // Takes the state out of the map on every way out of Run. The state is the caller's local, and
    // Windows may give a later dialog the same handle, which must not find a dead pointer. The
    // search is by state because the dialog's handle is not known here.
    struct Forget {
        ~Forget() {
            for (auto it = States().begin(); it != States().end();)
                it = it->second == state ? States().erase(it) : std::next(it);
        }
        DialogState *state;
    } forget{&state};
    return DialogBoxParam(ViewerModule(), name, instance.app(), proc, reinterpret_cast<LPARAM>(&state));
}

} // namespace

bool DefineBookmark(Instance &instance) {
    DialogState state;
    state.instance = &instance;
    state.bookmarks = ReadBookmarks(instance.helpFile());
    Run(instance, "DLG_BOOKMARK_DEFINE", DefineProc, state);
    return state.changed;
}

bool ChooseBookmark(Instance &instance) {
    DialogState state;
    state.instance = &instance;
    state.bookmarks = ReadBookmarks(instance.helpFile());
    // The result must be IDOK and the position within the list; after Cancel, or when the dialog
    // could not be made, nothing is jumped to.
    if (Run(instance, "DLG_BOOKMARK_MORE", MoreProc, state) != IDOK || state.chosen < 0 ||
        size_t(state.chosen) >= state.bookmarks.size())
        return false;
    return GoToBookmark(instance, state.bookmarks[size_t(state.chosen)]);
}

} // namespace viewer
