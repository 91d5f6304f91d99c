// Builds the block summary of a full-text section (search/block_summary_format.h) from the
// section's bytes as the file holds them, fed in order in pieces of any size, so that a
// writer can hand it each line as it appends it. It keeps, for each block, the buckets of the
// 4-grams found there (about a byte and a half each) until Seal turns them into the tables.
#pragma once

#include "search/block_summary_format.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace indexwriter {

// 128 KB blocks: on prose the summary is under 3% of the section, and a rare word's 4-grams
// leave one or two blocks in a hundred to read; 64 KB blocks would leave a third of those,
// for a summary of 4% (bench/README.md has the figures).
constexpr size_t DefaultSummaryBlockBytes = 128 * 1024;

struct BlockSummaryOptions {
    bool write = true;                         // false: the file gets no summary
    size_t blockBytes = DefaultSummaryBlockBytes;
    size_t minBlocks = 8;                      // a section of fewer blocks gets none
};

class BlockSummaryBuilder {
public:
    explicit BlockSummaryBuilder(const BlockSummaryOptions &options = {});

    // The next bytes of the section.
    void Add(std::string_view bytes);
    // Ends the section and builds the tables: the summary's size in bytes, 0 when the file
    // gets none (too few blocks, or none asked for). Add is not called after it.
    size_t Seal();
    // Appends the summary (Seal's size) for the file whose header holds offsets and that is
    // fileLength bytes long.
    void Write(const std::array<uint32_t, 3> &offsets, uint32_t fileLength, std::string &out) const;

    size_t size() const { return size_; } // Seal's answer; 0 before it
    size_t blocks() const { return blockStarts_.size(); }

private:
    // One table while the blocks come: the buckets of the open block (a bit each), and those
    // of the closed ones, in a stream for each range of buckets (per block: the count, then
    // the rising buckets as gaps, in varints).
    static constexpr int Chunks = 16;
    struct Table {
        std::vector<uint64_t> seen;
        std::string closed[Chunks];
        int log2 = 0;
        std::vector<uint32_t> directory;
        std::string rows;
    };
    void EndLine(uint64_t end);
    void EndBlock();
    void BuildRows(int index, Table &table);

    BlockSummaryOptions options_;
    Table tables_[SummaryTables];
    std::vector<uint32_t> blockStarts_;
    uint64_t offset_ = 0;       // bytes of the section before those of the current Add
    bool blockOpen_ = false;
    bool textEnded_ = false;    // after a byte 0x1A nothing is read
    bool sealed_ = false;
    size_t size_ = 0;
    uint32_t textGram_ = 0, titleGram_ = 0;
    int tabs_ = 0;              // tabs of the line so far
    uint64_t lineStart_ = 0;    // where it starts
    bool lastWasCr_ = false;
    bool longLine_ = false;     // the open block has a line read in pieces
};

} // namespace indexwriter
