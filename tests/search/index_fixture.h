// Index files for the search tests: written with the library's writer into the test's
// folder, beside a help file path that the readers are given.
#pragma once

#include "host/globals.h"
#include "host/task_record.h"
#include "search/block_summary_format.h"
#include "search/index_file.h"
#include "search/writer/index_writer.h"
#include "test_support.h"

#include <string>
#include <vector>

namespace searchtest {

// The plain line of a topic: topicId TAB title TAB rest.
inline std::string Line(const std::string &id, const std::string &title, const std::string &rest) {
    return id + "\t" + title + "\t" + rest;
}

// The de-scrambled form of a line as the readers see it: the line feed reads back as the
// last character, combined with the mask.
inline std::string AsRead(const std::string &plain) {
    return plain + static_cast<char>('\n' ^ IndexMask);
}

// Assembles the sections; fails the test when the writer refuses them.
inline std::string Assemble(const indexwriter::IndexSections &sections) {
    std::string bytes, error;
    EXPECT_TRUE(indexwriter::AssembleIndexFile(sections, bytes, error)) << error;
    return bytes;
}

// Every line of a section as the readers return them: a keyword section up to and with its
// end marker line, the full-text section up to the end of the file.
inline std::vector<std::string> ReadSection(const std::string &helpPath, IndexSection section,
                                            int capacity = KeywordLineCapacity) {
    std::vector<std::string> lines;
    win16::dos::File *file = OpenIndexFileSection(helpPath.c_str(), section);
    EXPECT_NE(file, nullptr) << "the section cannot be opened";
    if (file == nullptr)
        return lines;
    std::vector<char> buffer(capacity + 2);
    int length;
    while ((length = ReadIndexLine(file, buffer.data(), capacity)) >= 0) {
        lines.emplace_back(buffer.data(), static_cast<size_t>(length));
        if (section != IndexSection::FullText && IsEndMarkerLine(buffer.data()))
            break;
    }
    CloseIndexFile(file);
    return lines;
}

// The header's offset of a section.
inline uint32_t SectionOffset(const std::string &file, IndexSection section) {
    return IndexHeaderField(file.data(), static_cast<int>(section));
}

// The same sections laid out again, the full-text section (the last) with a block summary
// of small blocks, so that a small fixture has many of them, or without one.
inline std::string WithBlockSummary(const std::string &file, size_t blockBytes = 1024, bool summary = true) {
    indexwriter::BlockSummaryOptions options;
    options.write = summary;
    options.blockBytes = blockBytes;
    options.minBlocks = 1;
    std::string bytes, error;
    EXPECT_TRUE(indexwriter::RelayIndexFile(file, options, bytes, error)) << error;
    return bytes;
}

// The file holds a block summary (its magic where it stands).
inline bool HasBlockSummary(const std::string &file) {
    return file.size() >= SummaryOffset + sizeof SummaryMagic &&
           file.compare(SummaryOffset, sizeof SummaryMagic, SummaryMagic, sizeof SummaryMagic) == 0;
}

// A help file path in a test folder whose index file holds the given bytes.
inline std::string WriteIndex(const qvtest::TempDir &dir, const std::string &bytes,
                              const std::string &base = "APP") {
    dir.Write(base + ".xqv", bytes);
    return (dir / (base + ".HLP")).string();
}

} // namespace searchtest
