// The full-text search over a full-text section. The input's first line is the query: up to
// three terms separated by tabs, then a tab and two bytes: the options (match case, titles
// only, the second group, the two operators) and the NEAR distance. The rest is the
// section's plain text. The query runs twice, the second time within the topics the first
// found. Invariants: each entry of the found list is "title TAB topicId TAB percentage" of
// at most its size, with a percentage from 0 to 99; there are no more entries than the
// answer counts (a full list may refuse some); the previously found text stays within its
// buffer. The same two searches over the same section with a block summary of small blocks
// in front of it find the same lists and counts.
#include "fuzz_support.h"
#include "index_text.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "search/full_text.h"
#include "search/full_text_values.h"
#include "search/writer/index_writer.h"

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

// What the two searches over one file found.
struct Found {
    WORD counts[2];
    std::vector<std::string> entries[2];
    bool operator==(const Found &o) const {
        return counts[0] == o.counts[0] && counts[1] == o.counts[1] && entries[0] == o.entries[0] &&
               entries[1] == o.entries[1];
    }
};

Found SearchTwice(const std::string &file) {
    qvfuzz::WriteScratchFile("HELP.xqv", file);
    HWND dialog = Dialog();
    Found found;
    for (int run = 0; run < 2; ++run) {
        CheckDlgButton(dialog, IDC_FULLTEXT_PREVIOUSLY, run);
        found.counts[run] = FindFullText(dialog);
        CheckFound(found.counts[run]);
        found.entries[run] = qvfuzz::Items(dialog, IDC_FULLTEXT_LIST);
    }
    FreePreviouslyFound();
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    qvfuzz::StartStandIn();
    qvfuzz::ForgetRecords();
    qvfuzz::Parts query = qvfuzz::SplitAt(qvfuzz::AsText(data, size), '\n');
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

    const std::string plain = qvfuzz::IndexFileOf(query.rest);
    Found without = SearchTwice(plain);
    // The section as the plain file holds it, behind a summary of blocks of 48 bytes.
    indexwriter::BlockSummaryOptions summary;
    summary.blockBytes = 48;
    summary.minBlocks = 1;
    std::string withSummary, error;
    FUZZ_CHECK(indexwriter::LayOutIndexFile(std::nullopt, std::nullopt, plain.substr(IndexHeaderSize), summary,
                                            withSummary, error),
               error);
    FUZZ_CHECK(SearchTwice(withSummary) == without, "the block summary changed what the search finds");
    return 0;
}
