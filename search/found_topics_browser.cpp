#include "search/found_topics_browser.h"

#include "host/controls/on_screen.h"

#include "host/controls/blanks.h"
#include "host/controls/dlg_control.h"
#include "host/exports.h"
#include "host/globals.h"
#include "host/task_record.h"
#include "host/help_macros.h"
#include "host/macro_text.h"
#include "search/found_entry.h"
#include "search/full_text_values.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

WORD ReturnToSearch;

namespace {

constexpr char IniFile[] = "qvnav.ini";
constexpr char IniSection[] = "Options";
constexpr char RectangleKey[] = "BRWS";
constexpr int RectangleTextLimit = 29;  // the longest value that is read
constexpr int RectangleReadSize = 64;   // room to tell a longer value from one that fits
constexpr int SourceListId = 103;       // the Full Text Search dialog's Topics Found list
constexpr int JumpMacroSize = 94;
constexpr int ListLeft = 12, ListTop = 52, ListRightMargin = 12, ListBottomMargin = 20;

// Only the titles are visible: topicId and percentage stand far to the right.
int TabStops[2] = {1000, 1500};

// A Print All that is running, so that closing its browser can stop it.
struct PrintRun {
    HWND browser;
    bool browserClosed;
};
std::vector<PrintRun *> PrintRuns;

// One number of a "BRWS" value: digits with an optional sign, in the 16-bit range.
bool ReadCoordinate(const char *text, const char **end, int16_t &value) {
    char *stop = nullptr;
    long number = std::strtol(text, &stop, 10);
    if (stop == text || number < -32768 || number > 32767)
        return false;
    value = static_cast<int16_t>(number);
    *end = stop;
    return true;
}

// left, top, right, bottom: the first number at the start, each further one from the first
// space after the previous one.
bool ReadRectangle(const char *text, RECT &rect) {
    if (std::strlen(text) > RectangleTextLimit)
        return false;
    int16_t values[4];
    const char *at = text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            at = std::strchr(at, ' ');
            if (at == nullptr)
                return false;
        }
        if (!ReadCoordinate(at, &at, values[i]))
            return false;
    }
    if (values[2] <= values[0] || values[3] <= values[1])
        return false;
    rect = RECT{values[0], values[1], values[2], values[3]};
    return true;
}

void RestoreRectangle(HWND browser) {
    char text[RectangleReadSize];
    GetPrivateProfileString(IniSection, RectangleKey, "", text, sizeof text, IniFile);
    RECT rect;
    if (text[0] == '\0' || !ReadRectangle(text, rect))
        return;
    int left = rect.left, top = rect.top;
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    KeepOnScreen(left, top, width, height);
    SetWindowPos(browser, (HWND)0, left, top, width, height, SWP_NOZORDER);
}

void StoreRectangle(HWND browser) {
    RECT rect;
    GetWindowRect(browser, &rect);
    char text[RectangleReadSize];
    std::snprintf(text, sizeof text, "%d %d %d %d", static_cast<int>(rect.left),
                  static_cast<int>(rect.top), static_cast<int>(rect.right),
                  static_cast<int>(rect.bottom));
    WritePrivateProfileString(IniSection, RectangleKey, text, IniFile);
}

void LayOut(HWND browser) {
    HWND list = GetDlgItem(browser, IDC_BROWSER_LIST);
    if (list == 0)
        return;
    RECT client;
    GetClientRect(browser, &client);
    int width = std::max(0, static_cast<int>(client.right) - ListLeft - ListRightMargin);
    int height = std::max(0, static_cast<int>(client.bottom) - ListTop - ListBottomMargin);
    MoveWindow(list, ListLeft, ListTop, width, height, TRUE);
}

void Start(HWND browser) {
    DlgControl list = AttachListBox(browser, IDC_BROWSER_LIST);
    DlgControl source = AttachListBox(FoundListSource, SourceListId);
    SetWindowPos(browser, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(list.window);
    // Enter in the list displays the selected topic, as Display does.
    SendMessage(browser, DM_SETDEFID, IDC_BROWSER_DISPLAY, 0);
    RestoreRectangle(browser);
    LayOut(browser);
    SendMessage(list.window, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(TabStops));
    LRESULT count = source.window != 0 ? source.ListGetCount() : 0;
    char entry[FoundRowSize];
    for (LRESULT i = 0; i < count; ++i) {
        entry[0] = '\0';
        source.ListGetText(entry, static_cast<int16_t>(i)); // entries are at most 299 characters
        list.ListAddString(entry);
    }
    list.ListSetSelection(static_cast<int16_t>(SelectedFoundIndex));
    // The list's topics are those of the help file they were found in.
    SetFoundListFile(browser, FoundListFile(FoundListSource));
    EnterAction = EnterDoesNothing;
    ReturnToSearch = 0;
    if (FoundListSource != 0)
        SendMessage(FoundListSource, WM_COMMAND, IDCANCEL, 0);
}

// The entry's topic id, or null when the entry does not exist or has no topic id.
char *EntryTopicId(const DlgControl &list, LRESULT index, char (&entry)[FoundRowSize],
                   int16_t &position) {
    if (index < 0 || index >= list.ListGetCount())
        return nullptr;
    entry[0] = '\0';
    list.ListGetText(entry, static_cast<int16_t>(index));
    return FoundEntryTopicId(entry, position);
}

// The same jump macro as the Full Text Search dialog's Display (host/macro_text.h), into the
// help file the list was found in, named when the help window shows another.
void JumpTo(HWND browser, const char *topicId) {
    SendJumpMacro(topicId, JumpMacroSize, JumpFileFor(FoundListFile(browser)));
}

void Display(HWND browser) {
    DlgControl list = AttachListBox(browser, IDC_BROWSER_LIST);
    char entry[FoundRowSize];
    int16_t position = 0;
    char *topicId = EntryTopicId(list, list.ListGetSelection(), entry, position);
    if (topicId == nullptr)
        return;
    FoundPosition = position;
    JumpTo(browser, topicId);
    if (IndicatePosition) {
        EndJumpCount = 0;
        RequestDeferredAction(kActionPositionGauge);
    }
}

// W95STAT opens the Full Text Search dialog, which takes this list over and closes the
// browser before the request returns: nothing of the browser may be used after it.
void Find(HWND browser) {
    ReturnToSearch = 1;
    FoundListSource = browser;
    RequestDeferredAction(kActionFullTextSearch);
}

bool IsPrinting(HWND browser) {
    return std::any_of(PrintRuns.begin(), PrintRuns.end(),
                       [browser](const PrintRun *run) { return run->browser == browser; });
}

// Each topic is shown and printed before the next one; the waiting messages run in between,
// so the browser may close meanwhile, and then the printing stops.
void PrintAll(HWND browser) {
    if (IsPrinting(browser))
        return;
    PrintRun run{browser, false};
    PrintRuns.push_back(&run);
    DlgControl list = AttachListBox(browser, IDC_BROWSER_LIST);
    for (LRESULT i = 0; !run.browserClosed && i < list.ListGetCount(); ++i) {
        char entry[FoundRowSize];
        int16_t position = 0;
        char *topicId = EntryTopicId(list, i, entry, position);
        if (topicId == nullptr)
            continue;
        JumpTo(browser, topicId);
        PrintCurrentTopic();
    }
    PrintRuns.erase(std::find(PrintRuns.begin(), PrintRuns.end(), &run));
}

// However the browser ends (closed, taken over by the Full Text Search dialog, or destroyed
// with its help window, which sends an owned window no WM_CLOSE), its rectangle is kept and
// nothing names it any more. The found topics go with it, unless the person went back to the
// search with them or a Full Text Search dialog is open (its found list is the one recorded).
void Ended(HWND browser) {
    if (ReturnToSearch == 0 && FullTextDialog == 0)
        FreePreviouslyFound();
    StoreRectangle(browser);
    if (FoundListSource == browser)
        FoundListSource = (HWND)0;
    for (PrintRun *run : PrintRuns)
        if (run->browser == browser)
            run->browserClosed = true;
    ForgetFoundListFile(browser);
}

void Command(HWND browser, WPARAM id, WORD notification) {
    switch (id) {
    case IDC_BROWSER_DISPLAY:
        Display(browser);
        break;
    case IDC_BROWSER_LIST:
        if (notification == LBN_DBLCLK)
            Display(browser);
        break;
    case IDC_BROWSER_FIND:
        Find(browser);
        break;
    case IDC_BROWSER_PRINT_ALL:
        PrintAll(browser);
        break;
    case IDC_BROWSER_CLOSE:
        SendMessage(browser, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace

BOOL BROWSEFNDDLGPROC(HWND browser, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        Start(browser);
        return FALSE; // the focus is on the list
    case WM_SIZE:
    case WM_MOVE:
        LayOut(browser);
        return FALSE;
    case WM_COMMAND:
        Command(browser, wParam, HIWORD(lParam));
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(browser);
        return FALSE;
    case WM_DESTROY:
        Ended(browser);
        return FALSE;
    default:
        return FALSE;
    }
}

HWND OpenFoundTopicsBrowser() {
    return CreateDialog(LibraryInstance, "DLG_BROWSE_FND", HelpContext().hwndContext, BROWSEFNDDLGPROC);
}
