// The index file's header and lines: the input is a whole index file beside a help file.
// Every section is opened and read line by line, as the keyword links and the full-text
// search read it. Invariant: a line read stays within its buffer, and its length counts at
// least the text the buffer holds (a de-scrambled zero byte ends the text early).
#include "fuzz_support.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "search/index_file.h"

#include <cstring>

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
    return 0;
}
