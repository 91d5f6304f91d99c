// The contents file and the Contents dialog's tables. The input is a contents file, then,
// after a zero byte, what a person does in the dialog: each byte selects a row (its low
// seven bits modulo the rows shown) and chooses the dialog's first button on it (Open,
// Close or Display), or Print when its high bit is set; a displayed topic ends the dialog. The dialog procedure runs on a window with the dialog's controls, and the
// viewer's entry point takes the macros it sends.
// Invariants, after reading and after every action: at most the table's entries; every
// row names an entry and shows that entry's text; the list shows as many rows as the table
// has; levels stay within 0 to 16 (a closed book negative); the entries' texts lie within
// the pool.
#include "fuzz_support.h"

#include "contents/contents_dialog.h"
#include "contents/contents_file.h"
#include "host/exports.h"
#include "host/globals.h"
#include "host/task_table.h"

#include <cstdlib>
#include <cstring>

namespace {

// A topic displayed ends the dialog.
bool Displayed = false;

LONG TakeMacro(LPCSTR, WORD, LPARAM macro) {
    const char *text = reinterpret_cast<const char *>(macro);
    if (text != nullptr && std::strncmp(text, "JI(", 3) == 0)
        Displayed = true;
    return 0;
}

HWND Dialog() {
    static HWND dialog = [] {
        HWND d = qvfuzz::MakeWindow("Contents");
        qvfuzz::MakeControl(d, "LISTBOX", IDC_CONTENTS_LIST,
                            LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL);
        qvfuzz::MakeControl(d, "BUTTON", IDC_CONTENTS_DISPLAY, BS_DEFPUSHBUTTON);
        qvfuzz::MakeControl(d, "BUTTON", IDC_CONTENTS_PRINT, BS_PUSHBUTTON);
        qvfuzz::MakeControl(d, "BUTTON", IDCANCEL, BS_PUSHBUTTON);
        return d;
    }();
    return dialog;
}

bool InPool(const char *text) {
    for (int c = 0; c < kTextChunkCount; ++c) {
        const char *chunk = WorkingContents().TextChunks[c];
        if (chunk != nullptr && text >= chunk && text < chunk + kChunkSize)
            return static_cast<size_t>(chunk + kChunkSize - text) > std::strlen(text);
    }
    return false;
}

void CheckTables() {
    const ContentsState &w = WorkingContents();
    if (w.EntryText == nullptr)
        return;
    FUZZ_CHECK(w.EntryCount <= kMaxEntries, std::to_string(w.EntryCount) + " entries");
    FUZZ_CHECK(w.RowCount <= w.EntryCount, std::to_string(w.RowCount) + " rows");
    for (WORD e = 0; e < w.EntryCount; ++e) {
        FUZZ_CHECK(w.EntryText[e] != nullptr && InPool(w.EntryText[e]), "entry " + std::to_string(e));
        FUZZ_CHECK(std::abs(w.EntryLevel[e]) <= kHighestLevel, "level " + std::to_string(w.EntryLevel[e]));
    }
    for (WORD r = 0; r < w.RowCount; ++r) {
        FUZZ_CHECK(w.RowEntry[r] < w.EntryCount, "row " + std::to_string(r));
        FUZZ_CHECK(w.RowText[r] == w.EntryText[w.RowEntry[r]], "row text " + std::to_string(r));
    }
    LRESULT shown = SendDlgItemMessage(Dialog(), IDC_CONTENTS_LIST, LB_GETCOUNT, 0, 0);
    FUZZ_CHECK(shown == w.RowCount, std::to_string(shown) + " rows shown of " + std::to_string(w.RowCount));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    qvfuzz::StartStandIn();
    qvfuzz::ForgetRecords();
    std::string_view input = qvfuzz::AsText(data, size);
    size_t end = input.find('\0');
    std::string_view file = input.substr(0, end);
    std::string_view actions = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    qvfuzz::WriteScratchFile("HELP.cnt", file);
    const std::string help = qvfuzz::ScratchDir() + "/HELP.HLP";

    // The task's record, fresh for each run, as the viewer's DW_CALLBACKS gives one.
    ReleaseTaskRecords();
    HELPCALLBACK callbacks[HE_CALLBACK_COUNT] = {};
    callbacks[HE_API] = reinterpret_cast<HELPCALLBACK>(&TakeMacro);
    if (RegisterTask(callbacks) == 0)
        return 0;
    CopyText(HelpContext().qchPath, kHelpPathSize, help.c_str());
    HelpContext().hwndContext = HWND{};
    CurrentTaskRecord().KeepBaseWindow = static_cast<WORD>(actions.empty() ? 0 : actions[0] & 1);

    HWND dialog = Dialog();
    CONTENTSDLGPROC(dialog, WM_INITDIALOG, 0, 0);
    CheckTables();
    Displayed = false;
    for (size_t i = 0; i < actions.size() && i < 64 && WorkingContents().RowCount > 0 && !Displayed; ++i) {
        const unsigned char action = static_cast<unsigned char>(actions[i]);
        int row = (action & 0x7F) % WorkingContents().RowCount;
        SendDlgItemMessage(dialog, IDC_CONTENTS_LIST, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        CONTENTSDLGPROC(dialog, WM_COMMAND, (action & 0x80) ? IDC_CONTENTS_PRINT : IDC_CONTENTS_DISPLAY, 0);
        CheckTables();
    }
    CONTENTSDLGPROC(dialog, WM_COMMAND, IDCANCEL, 0);
    ReleaseTaskRecords();
    return 0;
}
