// The index file's header and lines: the input is a whole index file beside a help file.
// Every section is opened and read line by line, as the keyword links and the full-text
// search read it. Invariant: a line read stays within its buffer, and its length counts at
// least the text the buffer holds (a de-scrambled zero byte ends the text early).
// The block summary in the gap is read as the search reads it, and again after its checksum
// and row checks are made to agree with its bytes, so that its structure is what the fuzzer
// made it. Invariant: a plan the reader answers has rising block starts within the
// full-text section, the last at the end of the file, and names only the terms asked about.
#include "fuzz_support.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "search/block_summary.h"
#include "search/index_file.h"
#include "tests/support/block_summary_seal.h"

#include <cstring>

namespace {

void CheckPlans(const std::string &file) {
    qvfuzz::WriteScratchFile("HELP.xqv", file);
    DWORD offsets[IndexSectionCount];
    win16::dos::File *f = OpenIndexSection(IndexSection::FullText, offsets);
    if (f == nullptr)
        return;
    const SummaryTerm terms[] = {{"print", 5}, {"the", 3}, {"zeppelin", 8}};
    for (bool titles : {false, true}) {
        BlockPlan plan;
        if (!PlanFullTextBlocks(f, offsets, terms, 3, titles, plan))
            continue;
        FUZZ_CHECK(plan.blocks() > 0 && plan.starts.size() == plan.blocks() + 1, "blocks and starts");
        FUZZ_CHECK(plan.starts.front() == offsets[2], "the first block starts the section");
        FUZZ_CHECK(plan.starts.back() == file.size(), "the last block ends the file");
        for (size_t b = 0; b < plan.blocks(); ++b) {
            FUZZ_CHECK(plan.starts[b] < plan.starts[b + 1], "block " + std::to_string(b) + " is empty");
            FUZZ_CHECK(plan.terms[b] < 8, "a term that was not asked about");
        }
    }
    CloseIndexFile(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    qvfuzz::StartStandIn();
    qvfuzz::WriteScratchFile("HELP.xqv", qvfuzz::AsText(data, size));
    const std::string help = qvfuzz::ScratchDir() + "/HELP.HLP";
    CopyText(HelpContext().qchPath, kHelpPathSize, help.c_str());
    for (IndexSection section : {IndexSection::AKeywords, IndexSection::KKeywords, IndexSection::FullText}) {
        win16::dos::File *file = OpenIndexSection(section);
        if (file == nullptr)
            continue;
        // A small buffer too, so that long lines come in pieces.
        const int capacity = section == IndexSection::FullText ? FullTextLineCapacity : 64;
        std::string buffer(static_cast<size_t>(capacity) + 1, '\xAA');
        int length;
        while ((length = ReadIndexLine(file, buffer.data(), capacity)) >= 0) {
            FUZZ_CHECK(length < capacity, "a line longer than its buffer");
            FUZZ_CHECK(std::strlen(buffer.c_str()) <= static_cast<size_t>(length), "length too short");
            FUZZ_CHECK(buffer[static_cast<size_t>(capacity)] == '\xAA', "written past the buffer");
            IsEndMarkerLine(buffer.c_str());
        }
        CloseIndexFile(file);
    }
    std::string file(qvfuzz::AsText(data, size));
    CheckPlans(file);
    if (qvtest::ResealBlockSummary(file))
        CheckPlans(file);
    return 0;
}
