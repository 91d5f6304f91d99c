// The full-text search over a full-text section. The input's first line is the query: up to
// three terms separated by tabs, then a tab and two bytes: the options (match case, titles
// only, the second group, the two operators) and the NEAR distance. The rest is the
// section's plain text. The query runs twice, the second time within the topics the first
// found. Invariants: each entry of the found list is "title TAB topicId TAB percentage" of
// at most its size, with a percentage from 0 to 99; there are no more entries than the
// answer counts (a full list may refuse some); the previously found text stays within its
// buffer.
#include "fuzz_support.h"
#include "index_text.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "search/full_text.h"
#include "search/full_text_values.h"

#include <cstring>

namespace {

HWND Dialog() {
    static HWND dialog = [] {
        HWND d = qvfuzz::MakeWindow("Full Text Search");
        for (int id : {IDC_FULLTEXT_TERM1, IDC_FULLTEXT_TERM2, IDC_FULLTEXT_TERM3, IDC_FULLTEXT_NEAR_WORDS})
            qvfuzz::MakeControl(d, "EDIT", id, ES_AUTOHSCROLL);
        qvfuzz::MakeControl(d, "LISTBOX", IDC_FULLTEXT_LIST, LBS_NOTIFY | LBS_USETABSTOPS);
        for (int id : {IDC_FULLTEXT_OP1, IDC_FULLTEXT_OP2}) {
            qvfuzz::MakeControl(d, "COMBOBOX", id, CBS_DROPDOWNLIST);
            for (const char *op : {"AND", "OR", "NEAR", "but NOT"})
                SendDlgItemMessage(d, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(op));
        }
        for (int id : {IDC_FULLTEXT_MATCH_CASE, IDC_FULLTEXT_ALL_TOPICS, IDC_FULLTEXT_PREVIOUSLY,
                       IDC_FULLTEXT_INDICATE, IDC_FULLTEXT_ALL_TEXT, IDC_FULLTEXT_TITLES_ONLY,
                       IDC_FULLTEXT_GROUP_LEFT, IDC_FULLTEXT_GROUP_RIGHT})
            qvfuzz::MakeControl(d, "BUTTON", id, BS_AUTOCHECKBOX);
        return d;
    }();
    return dialog;
}

void CheckFound(WORD count) {
    std::vector<std::string> entries = qvfuzz::Items(Dialog(), IDC_FULLTEXT_LIST);
    // A full list (its 64 KB) may refuse entries that were counted.
    FUZZ_CHECK(entries.size() <= count, "found " + std::to_string(count) + ", listed " +
                                            std::to_string(entries.size()));
    for (const std::string &entry : entries) {
        FUZZ_CHECK(entry.size() <= static_cast<size_t>(MaxFoundEntryLength), entry);
        size_t last = entry.rfind('\t');
        FUZZ_CHECK(last != std::string::npos && last > 0 && entry.rfind('\t', last - 1) != std::string::npos,
                   "an entry without topic and percentage: " + entry);
        std::string percentage = entry.substr(last + 1);
        FUZZ_CHECK(!percentage.empty() && percentage.size() <= 2 &&
                       percentage.find_first_not_of("0123456789") == std::string::npos,
                   "percentage " + percentage);
    }
    FUZZ_CHECK(FoundPosition == -1, "a position before any topic was displayed");
    if (PreviouslyFound != nullptr)
        FUZZ_CHECK(std::strlen(PreviouslyFound) < static_cast<size_t>(PreviouslyFoundSize),
                   "previously found past its buffer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    qvfuzz::StartStandIn();
    qvfuzz::ForgetRecords();
    qvfuzz::Parts query = qvfuzz::SplitAt(qvfuzz::AsText(data, size), '\n');
    qvfuzz::WriteScratchFile("HELP.xqv", qvfuzz::IndexFileOf(query.rest));
    const std::string help = qvfuzz::ScratchDir() + "/HELP.HLP";
    CopyText(HelpContext().qchPath, kHelpPathSize, help.c_str());

    HWND dialog = Dialog();
    std::string_view rest = query.first;
    const int termIds[] = {IDC_FULLTEXT_TERM1, IDC_FULLTEXT_TERM2, IDC_FULLTEXT_TERM3};
    for (int id : termIds) {
        qvfuzz::Parts term = qvfuzz::SplitAt(rest, '\t');
        SetDlgItemText(dialog, id, std::string(term.first).c_str());
        rest = term.rest;
    }
    const unsigned char options = rest.size() > 0 ? static_cast<unsigned char>(rest[0]) : 0;
    const unsigned char near = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : 8;
    CheckDlgButton(dialog, IDC_FULLTEXT_MATCH_CASE, options & 1);
    CheckDlgButton(dialog, IDC_FULLTEXT_TITLES_ONLY, (options >> 1) & 1);
    CheckDlgButton(dialog, IDC_FULLTEXT_PREVIOUSLY, 0);
    CheckDlgButton(dialog, IDC_FULLTEXT_GROUP_RIGHT, (options >> 2) & 1);
    SendDlgItemMessage(dialog, IDC_FULLTEXT_OP1, CB_SETCURSEL, (options >> 3) & 3, 0);
    SendDlgItemMessage(dialog, IDC_FULLTEXT_OP2, CB_SETCURSEL, (options >> 5) & 3, 0);
    SetDlgItemInt(dialog, IDC_FULLTEXT_NEAR_WORDS, near, FALSE);

    CheckFound(FindFullText(dialog));
    CheckDlgButton(dialog, IDC_FULLTEXT_PREVIOUSLY, 1);
    CheckFound(FindFullText(dialog));
    FreePreviouslyFound();
    return 0;
}
