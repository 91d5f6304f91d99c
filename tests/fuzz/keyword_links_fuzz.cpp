// The keyword links' lookup over a keyword section: the input's first line is the keyword
// list of a KLINK or ALINK, its next byte chooses the K or A section and the current topic,
// the rest is the section's plain text. Invariants: every entry of the Topics Found list is
// "title TAB topicId" of at most its size, with a context string of at most 39 characters,
// and no entry is listed twice.
#include "fuzz_support.h"
#include "index_text.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "search/keyword_topics.h"

#include <set>
#include <strings.h>

namespace {

HWND Dialog() {
    static HWND dialog = [] {
        HWND d = qvfuzz::MakeWindow("Topics Found");
        qvfuzz::MakeControl(d, "LISTBOX", IDC_TOPICS_LIST, LBS_SORT | LBS_NOTIFY | LBS_USETABSTOPS);
        return d;
    }();
    return dialog;
}

struct NoCase {
    bool operator()(const std::string &a, const std::string &b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    qvfuzz::StartStandIn();
    qvfuzz::ForgetRecords();
    qvfuzz::Parts parts = qvfuzz::SplitAt(qvfuzz::AsText(data, size), '\n');
    const unsigned char choice = parts.rest.empty() ? 0 : static_cast<unsigned char>(parts.rest[0]);
    std::string_view section = parts.rest.empty() ? parts.rest : parts.rest.substr(1);
    qvfuzz::WriteScratchFile("HELP.xqv", qvfuzz::IndexFileOf(section));
    const std::string help = qvfuzz::ScratchDir() + "/HELP.HLP";
    CopyText(HelpContext().qchPath, kHelpPathSize, help.c_str());
    HelpContext().lTopicNo = choice >> 1;
    KeywordRequest().associative = choice & 1;
    CopyText(KeywordRequest().keywords, kKeywordsSize, std::string(parts.first).c_str());

    FindKeywordTopics(Dialog(), KeywordRequest().keywords, sizeof KeywordRequest().keywords);

    std::set<std::string, NoCase> seen;
    for (const std::string &entry : qvfuzz::Items(Dialog(), IDC_TOPICS_LIST)) {
        FUZZ_CHECK(entry.size() <= static_cast<size_t>(MaxFoundEntryLength), entry);
        size_t tab = entry.find('\t');
        FUZZ_CHECK(tab != std::string::npos, "an entry without its topic: " + entry);
        FUZZ_CHECK(entry.size() - tab - 1 <= static_cast<size_t>(MaxTopicIdLength), entry);
        FUZZ_CHECK(seen.insert(entry).second, "listed twice: " + entry);
    }
    return 0;
}
