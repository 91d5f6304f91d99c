/*
 * Runs the modal dialog from its opening to the jump or macro it ends with. ShowHelpTopics fetches
 * the window's memory, settles the starting tab and waits in DialogBoxParam, while HelpTopicsProc
 * finds the dialog's object by its window and hands commands to the tab that shows. A chosen topic
 * is only recorded in `after` before EndDialog; ShowHelpTopics acts on it when the dialog has
 * closed. Printing instead jumps at once, so the topic functions first check that the window still
 * shows the same help file.
 */
#include "help_topics_dialog.h"

#include "dialog_ids.h"
#include "dialog_objects.h"
#include "viewer_module.h"

#include "../viewer.h"

#include <commctrl.h>

#include <vector>

namespace viewer::win95 {
namespace {

DialogObjects<HelpTopicsDialog> dialogs;

// Each tab's label, its controls (hidden while another tab shows) and the one that takes the
// focus when it shows.
struct Page {
    HelpTopicsTab tab;
    const char *label;
    std::vector<int> controls;
    int focus;
};

const Page kPages[] = {
    {HelpTopicsTab::Contents, "Contents", {IDC_CONTENTS_HINT, IDC_CONTENTS_TREE}, IDC_CONTENTS_TREE},
    {HelpTopicsTab::Index, "Index", {IDC_INDEX_STEP1, IDC_INDEX_FIELD, IDC_INDEX_STEP2, IDC_INDEX_LIST},
     IDC_INDEX_FIELD},
    {HelpTopicsTab::Find,
     "Find",
     {IDC_FIND_STEP1, IDC_FIND_FIELD, IDC_FIND_CLEAR, IDC_FIND_STEP2, IDC_FIND_WORDS, IDC_FIND_STEP3, IDC_FIND_TOPICS,
      IDC_FIND_STATUS},
     IDC_FIND_FIELD},
};

// Also records the tab as last used, so closing the dialog in any way keeps it for the next
// opening. The page's controls are shown before its Show function runs, and the focus moves last,
// when the tab has filled them.
void ShowTab(HelpTopicsDialog &d, HelpTopicsTab tab) {
    d.tab = tab;
    d.memory.lastTab = tab;
    const Page *shown = nullptr;
    for (const Page &page : kPages) {
        if (page.tab == tab)
            shown = &page;
        else
            for (int id : page.controls)
                ShowWindow(GetDlgItem(d.window, id), SW_HIDE);
    }
    if (shown == nullptr)
        return;
    for (int id : shown->controls)
        ShowWindow(GetDlgItem(d.window, id), SW_SHOW);
    switch (tab) {
    case HelpTopicsTab::Contents:
        ShowContentsTab(d);
        break;
    case HelpTopicsTab::Index:
        ShowIndexTab(d);
        break;
    case HelpTopicsTab::Find:
        ShowFindTab(d);
        break;
    case HelpTopicsTab::LastUsed:
        break;
    }
    SetFocus(GetDlgItem(d.window, shown->focus));
}

// Positions depend on whether there is a Contents tab: without it Index is at 0 and Find at 1.
// Each item therefore carries its HelpTopicsTab in lParam, which SelectedTab reads back instead of
// trusting the position.
void MakeTabs(HelpTopicsDialog &d) {
    HWND tabs = GetDlgItem(d.window, IDC_TABS);
    for (const Page &page : kPages) {
        if (page.tab == HelpTopicsTab::Contents && !d.memory.contents)
            continue; // without a contents file there is no Contents tab
        TC_ITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPSTR>(page.label);
        item.lParam = LPARAM(page.tab);
        LRESULT at = SendMessage(tabs, TCM_INSERTITEM, WPARAM(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0)),
                                 reinterpret_cast<LPARAM>(&item));
        // TCM_SETCURSEL sends no TCN_SELCHANGE, so this only marks the tab; WM_INITDIALOG has to
        // call ShowTab itself to show its page.
        if (page.tab == d.tab)
            SendMessage(tabs, TCM_SETCURSEL, WPARAM(at), 0);
    }
}

HelpTopicsTab SelectedTab(HWND dialog) {
    HWND tabs = GetDlgItem(dialog, IDC_TABS);
    TC_ITEM item{};
    item.mask = TCIF_PARAM;
    SendMessage(tabs, TCM_GETITEM, SendMessage(tabs, TCM_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(&item));
    return HelpTopicsTab(item.lParam);
}

BOOL HelpTopicsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto *d = reinterpret_cast<HelpTopicsDialog *>(lParam);
        // The window and the registration must be in place before ShowTab: filling a tab sets its
        // edit field, and the EN_CHANGE from that comes back into this procedure, which would drop
        // it if Find gave nullptr.
        d->window = dialog;
        dialogs.Add(dialog, d);
        // The contents file's title wins over the project's, and kCaption stands in when both are
        // empty: a contents title "Printer" gives "Help Topics: Printer" whatever the project's
        // title is.
        const std::string &title = d->memory.contents && !d->memory.contents->title.empty()
                                       ? d->memory.contents->title
                                       : d->project().title;
        const std::string caption = "Help Topics: " + (title.empty() ? std::string(kCaption) : title);
        SetWindowText(dialog, caption.c_str());
        MakeTabs(*d);
        ShowTab(*d, d->tab);
        return FALSE; // the tab has set the focus
    }
    HelpTopicsDialog *d = dialogs.Find(dialog);
    // Messages that arrive before WM_INITDIALOG or after WM_DESTROY have no object and get the
    // default handling.
    if (d == nullptr)
        return FALSE;
    switch (message) {
    case WM_NOTIFY: {
        auto *header = reinterpret_cast<const NMHDR *>(lParam);
        if (header->idFrom == IDC_TABS && header->code == TCN_SELCHANGE)
            ShowTab(*d, SelectedTab(dialog));
        return TRUE; // answers 0: a tab may always be left
    }
    case kBuildWordList:
        // The message was posted, so by now another tab may show or the list may already be built;
        // either way there is nothing left to do.
        if (d->tab == HelpTopicsTab::Find && !d->memory.words)
            ShowFindTab(*d);
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_CONTENTS_TREE)
            DrawContentsRow(*d, *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_COMMAND: {
        // 16-bit packing: wParam is the control id alone, and the notification code is in the high
        // word of lParam, above the control's window handle.
        const WORD id = wParam, code = HIWORD(lParam);
        // Handled before the tabs, so cancelling works alike on each of them and leaves `after` at
        // Nothing.
        if (id == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        switch (d->tab) {
        case HelpTopicsTab::Contents:
            return ContentsCommand(*d, id, code);
        case HelpTopicsTab::Index:
            return IndexCommand(*d, id, code);
        case HelpTopicsTab::Find:
            return FindCommand(*d, id, code);
        case HelpTopicsTab::LastUsed:
            break;
        }
        return FALSE;
    }
    case WM_DESTROY:
        // The object is a local of ShowHelpTopics and window handles are reused, so the entry must
        // not outlive the window.
        dialogs.Remove(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

const helpproject::HelpProject &HelpTopicsDialog::project() const { return *memory.project; }

bool HelpTopicsDialog::SameHelpFile() const { return instance.helpFile() == memory.helpFile; }

// A topic of -1 (nothing selected) or one out of range leaves the dialog open: with 3 topics, 0 to
// 2 are accepted. The first context goes along with the number; a topic without contexts is passed
// by its number alone.
void HelpTopicsDialog::EndWithTopic(int topic) {
    if (!SameHelpFile() || topic < 0 || topic >= int(project().topics.size()))
        return;
    const helpproject::Topic &t = project().topics[size_t(topic)];
    after = AfterHelpTopics{};
    after.kind = AfterHelpTopics::Jump;
    after.context = t.contexts.empty() ? "" : t.contexts.front();
    after.topic = topic;
    EndDialog(window, 1);
}

void HelpTopicsDialog::PrintTopic(int topic) {
    if (!SameHelpFile() || topic < 0 || topic >= int(project().topics.size()))
        return;
    const helpproject::Topic &t = project().topics[size_t(topic)];
    // Print() works on what the help window shows, so it runs only when the jump succeeded; the
    // window stays at the printed topic.
    if (instance.Jump("", "", t.contexts.empty() ? "" : t.contexts.front(), topic))
        instance.Print();
}

// The button keeps the id IDOK whatever its text says, so the tab that shows decides what IDOK
// does. A call without `enabled` enables the button again.
void HelpTopicsDialog::SetFirstButton(const char *text, bool enabled) {
    HWND button = GetDlgItem(window, IDOK);
    SetWindowText(button, text);
    EnableWindow(button, enabled);
}

std::shared_ptr<HelpTopicsMemory> MemoryOf(Instance &instance) {
    // A reference to the window's own slot, so the assignment below replaces what the window
    // keeps. A dialog still open on the old memory holds its own shared_ptr to it.
    std::shared_ptr<HelpTopicsMemory> &memory = instance.helpTopicsMemory();
    if (!memory || memory->helpFile != instance.helpFile()) {
        memory = std::make_shared<HelpTopicsMemory>();
        memory->helpFile = instance.helpFile();
        // Set before the contents file and the index are read, as both are made from this model.
        memory->project = instance.shownFile().project;
        std::string problem;
        memory->contents = ReadContentsFile(instance.helpFile(), *memory->project, &problem);
        // A problem is reported but does not stop the opening; without contents the dialog starts
        // on Index.
        if (!problem.empty())
            instance.Report("The contents file cannot be read: " + problem + ".");
        memory->index = KeywordIndex(*memory->project);
        memory->lastTab = memory->contents ? HelpTopicsTab::Contents : HelpTopicsTab::Index;
    }
    return memory;
}

void ShowHelpTopics(Instance &instance, HelpTopicsTab tab) {
    std::shared_ptr<HelpTopicsMemory> memory = MemoryOf(instance);
    // LastUsed is resolved first, so that a remembered Contents tab also passes the check for a
    // contents file below.
    if (tab == HelpTopicsTab::LastUsed)
        tab = memory->lastTab;
    if (tab == HelpTopicsTab::Contents && !memory->contents)
        tab = HelpTopicsTab::Index;
    HelpTopicsDialog d{instance, memory, *memory, tab, {}, {}, {}};
    DialogBoxParam(ViewerModule(), "DLG_HELP_TOPICS", instance.app(), HelpTopicsProc, reinterpret_cast<LPARAM>(&d));
    // `after.kind` decides here, not the result of DialogBoxParam; if the dialog could not be
    // created it is still Nothing.
    switch (d.after.kind) {
    case AfterHelpTopics::Jump:
        instance.Jump(d.after.file, d.after.window, d.after.context, d.after.topic);
        break;
    case AfterHelpTopics::Macro:
        instance.RunMacro(d.after.macro);
        break;
    case AfterHelpTopics::Nothing:
        break;
    }
}

} // namespace viewer::win95
