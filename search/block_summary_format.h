// The block summary of an index file's full-text section: what the builder (search/writer)
// writes into the free space between the file's header and its sections, and the full-text
// search reads (search/block_summary.h) to pass over the parts of the section that cannot hold
// a match. The summary is optional: the sections read the same with or without it.
//
// The section, from its offset to the end of the file, is cut into blocks at line starts
// (the first line start at least BlockBytes after the block's start). Each block is described
// by the 4-grams of its bytes: four bytes in a row, each read as its class (GramClass: the
// letters A to Z and a to z, the two cases alike, or "no letter", every other byte). Two
// tables hold them, each a set of buckets (a 4-gram's bucket: GramBucket) with the blocks in
// which a 4-gram of that bucket stands:
// - the text table, of every byte of the block (line feeds, tabs and carriage returns among
//   them, as they stand in the file);
// - the title table, of the bytes of each line from its first tab up to, not including, its
//   second (the title with the tab before it); a block with a line longer than the reading's
//   pieces (FullTextLineCapacity - 1 characters) has its whole text in the title table too,
//   since each piece of such a line is searched as a line of its own.
// No block starts after a byte 0x1A: the text ends there.
//
// Layout, little-endian, at SummaryOffset (the header's twelve bytes, then four spaces):
//
//   header (SummaryHeaderSize bytes)
//     0   magic "QVBLOCKS"
//     8   u32 version (SummaryVersion)
//     12  u32 the summary's length in bytes, header included
//     16  u32 x3 the file header's three offsets, as the file holds them
//     28  u32 the file's length
//     32  u32 the number of blocks
//     36  u32 the block size the builder aimed at (for people; the reader does not use it)
//     40  u8  log2 of the text table's buckets; 41 u8 log2 of the title table's; 42 u16 zero
//     44  u32 the length of the text table's rows; 48 u32 that of the title table's
//     52  u32 zero
//     56  u64 checksum (SummaryHash) of the header, with these eight bytes zero, the block
//             table and both directories
//   block table: u32 for each block, its start as an offset into the section (the first 0,
//     then rising; each block ends where the next starts, the last at the end of the file)
//   text directory, title directory: u32 for each bucket and one more: where the bucket's
//     row starts in its table's rows; a row ends where the next starts
//   text rows, title rows: one row a bucket, empty (no block holds a 4-gram of the bucket)
//     or u32 row check (SummaryHash of the table number, the bucket and the row's other
//     bytes, low 32 bits), then its kind:
//       RowAll      every block;
//       RowBitmap   a bit for each block, block b at bit b % 8 of byte b / 8;
//       RowList     the blocks that hold it, RowAbsent the blocks that do not: u8 Rice
//                   parameter k, u32 count, then for each block in rising order its gap (the
//                   blocks passed since the one before, or since the first) in Rice code:
//                   gap >> k one-bits, a zero-bit, the low k bits of the gap, bits from the
//                   lowest bit of each byte up.
//
// A term stands in a block only where every 4-gram of it, with a no-letter class before its
// first character (the search finds a term only at a word start), has its bucket's row
// holding the block. Terms of fewer than three characters have none and stand anywhere.
#pragma once

#include "search/index_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr uint32_t SummaryOffset = 16;
constexpr uint32_t SummaryHeaderSize = 64;
constexpr char SummaryMagic[8] = {'Q', 'V', 'B', 'L', 'O', 'C', 'K', 'S'};
constexpr uint32_t SummaryVersion = 1;
constexpr int SummaryChecksumAt = 56;
constexpr int SummaryTables = 2; // text, titles
constexpr int SummaryMaxBucketsLog2 = 24;

enum SummaryRowKind : unsigned char { RowAll = 1, RowBitmap = 2, RowList = 3, RowAbsent = 4 };
constexpr uint32_t RowCheckSize = 4;

constexpr int GramLength = 4;
constexpr int GramClassBits = 5; // 27 classes

// The class of a plain (de-scrambled) byte: 0 no letter, 1 to 26 the letters A to Z in
// either case. The search's matches keep it: a letter of a term matches its other case
// only, every other character only itself (and a space a byte that reads as one).
constexpr int GramClass(unsigned char plain) {
    return plain >= 'A' && plain <= 'Z'   ? plain - 'A' + 1
           : plain >= 'a' && plain <= 'z' ? plain - 'a' + 1
                                          : 0;
}
// A 4-gram's number holds its four classes in five bits each, the last lowest: the 4-gram
// that follows gram when the class comes next.
constexpr uint32_t NextGram(uint32_t gram, int cls) {
    return (gram << GramClassBits | static_cast<uint32_t>(cls)) & ((1u << (GramLength * GramClassBits)) - 1);
}
// The bucket of a 4-gram in a table of 2^log2 buckets (1 <= log2 <= SummaryMaxBucketsLog2):
// the top bits of a product, so that a table of half the buckets joins pairs of neighbours.
constexpr uint32_t GramBucket(uint32_t gram, int log2) {
    return static_cast<uint32_t>(gram * 0x9E3779B1u) >> (32 - log2);
}

// The header's fields.
struct SummaryHeader {
    uint32_t length = 0;
    uint32_t offsets[IndexSectionCount] = {};
    uint32_t fileLength = 0;
    uint32_t blocks = 0;
    uint32_t blockBytes = 0;
    unsigned char log2[SummaryTables] = {};
    uint32_t rowsLength[SummaryTables] = {};
    uint64_t checksum = 0;
};

namespace summary_bytes {
inline uint32_t Get32(const unsigned char *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void Put32(unsigned char *p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
} // namespace summary_bytes

inline void StoreSummaryHeader(const SummaryHeader &h, unsigned char out[SummaryHeaderSize]) {
    using namespace summary_bytes;
    std::memset(out, 0, SummaryHeaderSize);
    std::memcpy(out, SummaryMagic, sizeof SummaryMagic);
    Put32(out + 8, SummaryVersion);
    Put32(out + 12, h.length);
    for (int i = 0; i < IndexSectionCount; ++i)
        Put32(out + 16 + 4 * i, h.offsets[i]);
    Put32(out + 28, h.fileLength);
    Put32(out + 32, h.blocks);
    Put32(out + 36, h.blockBytes);
    out[40] = h.log2[0];
    out[41] = h.log2[1];
    Put32(out + 44, h.rowsLength[0]);
    Put32(out + 48, h.rowsLength[1]);
    Put32(out + SummaryChecksumAt, static_cast<uint32_t>(h.checksum));
    Put32(out + SummaryChecksumAt + 4, static_cast<uint32_t>(h.checksum >> 32));
}

// False for bytes that are no summary header of this version (the magic, the version, the
// fields that must be zero).
inline bool LoadSummaryHeader(const unsigned char in[SummaryHeaderSize], SummaryHeader &h) {
    using namespace summary_bytes;
    if (std::memcmp(in, SummaryMagic, sizeof SummaryMagic) != 0 || Get32(in + 8) != SummaryVersion ||
        in[42] != 0 || in[43] != 0 || Get32(in + 52) != 0)
        return false;
    h.length = Get32(in + 12);
    for (int i = 0; i < IndexSectionCount; ++i)
        h.offsets[i] = Get32(in + 16 + 4 * i);
    h.fileLength = Get32(in + 28);
    h.blocks = Get32(in + 32);
    h.blockBytes = Get32(in + 36);
    h.log2[0] = in[40];
    h.log2[1] = in[41];
    h.rowsLength[0] = Get32(in + 44);
    h.rowsLength[1] = Get32(in + 48);
    h.checksum = Get32(in + SummaryChecksumAt) | static_cast<uint64_t>(Get32(in + SummaryChecksumAt + 4)) << 32;
    return true;
}

// Where the parts of a summary lie, from its start; 64 bits, so that no field can wrap them
// (a table of more than 2^SummaryMaxBucketsLog2 buckets, which no reader takes, counts as
// one of that many).
struct SummaryParts {
    uint64_t blockTable = SummaryHeaderSize;
    uint64_t directory[SummaryTables] = {};
    uint64_t rows[SummaryTables] = {};
    uint64_t checked = 0; // the header, block table and directories: what the checksum covers
    uint64_t length = 0;  // what the header's length must be
};
inline SummaryParts SummaryPartsOf(const SummaryHeader &h) {
    SummaryParts p;
    uint64_t at = p.blockTable + 4ull * h.blocks;
    for (int t = 0; t < SummaryTables; ++t) {
        p.directory[t] = at;
        at += 4ull * ((1ull << std::min<int>(h.log2[t], SummaryMaxBucketsLog2)) + 1);
    }
    p.checked = at;
    for (int t = 0; t < SummaryTables; ++t) {
        p.rows[t] = at;
        at += h.rowsLength[t];
    }
    p.length = at;
    return p;
}

// The checksum of a summary and the check of its rows: 64-bit words (little-endian) mixed
// in by multiplication, in any pieces the bytes come in.
class SummaryHash {
public:
    explicit SummaryHash(uint64_t seed = 0) : h_(seed ^ 0x243F6A8885A308D3ull) {}
    void Add(const void *data, size_t n) {
        const unsigned char *p = static_cast<const unsigned char *>(data);
        total_ += n;
        while (n > 0 && held_ > 0) {
            word_ |= static_cast<uint64_t>(*p++) << (8 * held_);
            --n;
            if (++held_ == 8)
                Mix();
        }
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t w = 0;
            for (int i = 0; i < 8; ++i)
                w |= static_cast<uint64_t>(p[i]) << (8 * i);
            word_ = w;
            Mix();
        }
        for (; n > 0; --n) {
            word_ |= static_cast<uint64_t>(*p++) << (8 * held_);
            ++held_;
        }
    }
    uint64_t Value() const {
        uint64_t h = (h_ ^ word_ ^ (static_cast<uint64_t>(held_) << 59)) * 0x9E3779B97F4A7C15ull;
        h ^= total_;
        h *= 0xC2B2AE3D27D4EB4Full;
        return h ^ (h >> 29);
    }

private:
    void Mix() {
        h_ = (h_ ^ word_) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 32;
        word_ = 0;
        held_ = 0;
    }
    uint64_t h_;
    uint64_t word_ = 0;
    int held_ = 0;
    uint64_t total_ = 0;
};

// The check of one row: its table, its bucket, its bytes after the check.
inline uint32_t RowCheck(int table, uint32_t bucket, const unsigned char *bytes, size_t n) {
    SummaryHash hash(static_cast<uint64_t>(table) << 32 | bucket);
    hash.Add(bytes, n);
    return static_cast<uint32_t>(hash.Value());
}
