// Index files for the search tests: written with the library's writer into the test's
// folder, beside a help file path that the readers are given.
#pragma once

#include "host/globals.h"
#include "host/task_record.h"
#include "search/block_summary_format.h"
#include "search/index_file.h"
#include "search/writer/index_writer.h"
#include "test_support.h"

#include <optional>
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
    uint32_t offset = 0;
    for (int i = 0; i < 4; ++i)
        offset |= uint32_t(static_cast<unsigned char>(file[4 * static_cast<int>(section) + i])) << (8 * i);
    return offset;
}

// The same sections laid out again, the full-text section (the last) with a block summary
// of small blocks, so that a small fixture has many of them. The sections are taken as the
// file holds them: each runs to the next one's offset.
inline std::string WithBlockSummary(const std::string &file, size_t blockBytes = 1024, bool summary = true) {
    std::optional<std::string> bodies[IndexSectionCount];
    uint32_t offsets[IndexSectionCount];
    for (int s = 0; s < IndexSectionCount; ++s)
        offsets[s] = SectionOffset(file, static_cast<IndexSection>(s));
    for (int s = 0; s < IndexSectionCount; ++s) {
        if (offsets[s] < IndexHeaderSize)
            continue;
        size_t end = file.size();
        for (int t = 0; t < IndexSectionCount; ++t)
            if (offsets[t] > offsets[s] && offsets[t] < end)
                end = offsets[t];
        bodies[s] = file.substr(offsets[s], end - offsets[s]);
    }
    EXPECT_TRUE(bodies[2].has_value() && offsets[2] >= offsets[0] && offsets[2] >= offsets[1])
        << "the full-text section comes last";
    indexwriter::BlockSummaryOptions options;
    options.write = summary;
    options.blockBytes = blockBytes;
    options.minBlocks = 1;
    std::string bytes, error;
    EXPECT_TRUE(indexwriter::LayOutIndexFile(bodies[0], bodies[1], bodies[2].value_or(""), options, bytes, error))
        << error;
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
