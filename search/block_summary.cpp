/*
 * Works out which blocks of the full-text section may hold each search term, from a summary stored
 * in the gap ahead of the sections. PlanFullTextBlocks first matches the summary's header against
 * the file, then streams header, block table and directories once through ReadRaw, hashing the
 * bytes while TakePicks keeps the wanted ones. The rows found through the directory are then read
 * and decoded one at a time, and the blocks common to a term's rows become its bits in the plan. A
 * failed check returns false, and the plan may then be partly filled and must not be used.
 */
#include "search/block_summary.h"

#include "search/block_summary_format.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace dos = win16::dos;
using summary_bytes::Get32;

namespace {

// Hands the count bytes of the file from offset on, as they stand (no text-mode rule), to
// visit(bytes, n) in the pieces the reading block holds; false when the file ends first.
template <typename Visit> bool ReadRaw(dos::File *file, uint64_t offset, uint64_t count, Visit visit) {
    // The seek takes a long, so a larger offset is refused before the cast could change it.
    if (offset > static_cast<uint64_t>(LONG_MAX) || dos::fseek(file, static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    while (count > 0) {
        size_t length = 0;
        size_t want = static_cast<size_t>(std::min<uint64_t>(count, dos::BlockSize));
        const char *bytes = dos::PeekBytes(file, want, &length);
        // An empty piece would never lower count and the loop would not end.
        if (bytes == nullptr || length == 0)
            return false;
        size_t take = static_cast<size_t>(std::min<uint64_t>(length, count));
        visit(reinterpret_cast<const unsigned char *>(bytes), take);
        dos::SkipBytes(file, take);
        count -= take;
    }
    return true;
}

// Bytes of the streamed part of the summary that the search keeps: size bytes from at.
struct Pick {
    // Counted from the start of the summary, not of the file.
    uint64_t at;
    size_t size;
    // Not owned: the buffer must keep its place and size until the streaming is over.
    unsigned char *out;
};

// Copies what the piece [pos, pos + n) holds of each pick.
void TakePicks(std::vector<Pick> &picks, size_t &first, uint64_t pos, const unsigned char *bytes, size_t n) {
    // Picks must be in rising order of at, since the loop stops at the first one past this piece.
    // One cut by a piece border is copied in parts: for at 100, size 8 and a piece covering 96 to
    // 103, four bytes go to out now and four with the next piece. Afterwards first moves past
    // those that are done.
    const uint64_t end = pos + n;
    for (size_t i = first; i < picks.size() && picks[i].at < end; ++i) {
        const Pick &p = picks[i];
        uint64_t from = std::max(p.at, pos), to = std::min(p.at + p.size, end);
        if (from < to)
            std::memcpy(p.out + (from - p.at), bytes + (from - pos), static_cast<size_t>(to - from));
    }
    while (first < picks.size() && picks[first].at + picks[first].size <= end)
        ++first;
}

// The buckets of the term's 4-grams, a no-letter class before its first character; none for
// a term of fewer than three characters.
std::vector<uint32_t> TermBuckets(const SummaryTerm &term, int log2) {
    std::vector<uint32_t> buckets;
    uint32_t gram = 0;
    for (int i = -1; i < term.length; ++i) {
        int cls = i < 0 ? 0 : GramClass(static_cast<unsigned char>(term.text[i]));
        gram = NextGram(gram, cls);
        // The leading class 0 lets a gram form from three characters on: house gives the grams (0,
        // h, o, u), (h, o, u, s) and (o, u, s, e).
        if (i + 1 >= GramLength - 1)
            buckets.push_back(GramBucket(gram, log2));
    }
    std::sort(buckets.begin(), buckets.end());
    buckets.erase(std::unique(buckets.begin(), buckets.end()), buckets.end());
    return buckets;
}

// Reads bits from the lowest bit of each byte up; false past the end.
struct BitReader {
    const unsigned char *bytes;
    uint64_t length; // in bits
    uint64_t at = 0;
    bool Bit(bool &bit) {
        if (at >= length)
            return false;
        bit = (bytes[at >> 3] >> (at & 7)) & 1;
        ++at;
        return true;
    }
    // A number is a run of 1 bits giving the quotient, a 0 bit, then k low bits, lowest first.
    // With k = 2 the bits 1, 0, 1, 1 mean (1 << 2) + 1 + 2 = 7.
    bool Rice(int k, uint64_t &value) {
        uint64_t q = 0;
        for (bool bit = true;;) {
            if (!Bit(bit))
                return false;
            if (!bit)
                break;
            ++q;
        }
        // Keeps the shift below from overflowing, given that DecodeRow admits k up to 31 only.
        if (q > (UINT64_MAX >> 32))
            return false;
        value = q << k;
        for (int i = 0; i < k; ++i) {
            bool bit;
            if (!Bit(bit))
                return false;
            value |= static_cast<uint64_t>(bit) << i;
        }
        return true;
    }
};

void SetBit(std::vector<uint64_t> &bits, uint64_t b) { bits[b >> 6] |= uint64_t{1} << (b & 63); }
void ClearBit(std::vector<uint64_t> &bits, uint64_t b) { bits[b >> 6] &= ~(uint64_t{1} << (b & 63)); }

void SetAll(std::vector<uint64_t> &bits, uint32_t blocks) {
    std::fill(bits.begin(), bits.end(), ~uint64_t{0});
    // Bits past the last block must stay 0, or the test for remaining blocks would count them. For
    // 70 blocks the last word keeps bits 0 to 5; a multiple of 64 is left out because the mask
    // would then be 0.
    if (blocks % 64 != 0)
        bits.back() = (uint64_t{1} << (blocks % 64)) - 1;
}

// The blocks of one row, as bits; false when the row is damaged (its check, its kind, its
// length, a block past the last).
bool DecodeRow(int table, uint32_t bucket, const unsigned char *row, size_t n, uint32_t blocks,
               std::vector<uint64_t> &bits) {
    std::fill(bits.begin(), bits.end(), 0);
    if (n == 0)
        return true; // no block holds it
    // The check takes in the table and bucket numbers too, so an intact row reached through the
    // wrong directory entry fails as well.
    if (n < RowCheckSize + 1 || Get32(row) != RowCheck(table, bucket, row + RowCheckSize, n - RowCheckSize))
        return false;
    const unsigned char *payload = row + RowCheckSize + 1;
    const size_t m = n - RowCheckSize - 1;
    switch (row[RowCheckSize]) {
    case RowAll:
        if (m != 0)
            return false;
        SetAll(bits, blocks);
        return true;
    case RowBitmap:
        if (m != (static_cast<size_t>(blocks) + 7) / 8)
            return false;
        for (size_t i = 0; i < m; ++i)
            bits[i / 8] |= static_cast<uint64_t>(payload[i]) << (8 * (i % 8));
        if (blocks % 64 != 0)
            bits.back() &= (uint64_t{1} << (blocks % 64)) - 1;
        return true;
    case RowList:
    case RowAbsent: {
        // RowAbsent lists the blocks without the bucket: it starts from all set and clears, where
        // RowList starts from none and sets.
        const bool absent = row[RowCheckSize] == RowAbsent;
        if (m < 5 || payload[0] > 31)
            return false;
        const int k = payload[0];
        const uint32_t count = Get32(payload + 1);
        if (count > blocks)
            return false;
        if (absent)
            SetAll(bits, blocks);
        BitReader in{payload + 5, (static_cast<uint64_t>(m) - 5) * 8};
        uint64_t next = 0; // the first block the next gap counts from
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t gap;
            // next is at most blocks, so the subtraction cannot wrap. Gaps 0, 2, 0 give blocks 0,
            // 3 and 4; with 10 blocks and next at 7, a gap of 3 is already past the end.
            if (!in.Rice(k, gap) || gap >= blocks - next)
                return false;
            uint64_t block = next + gap;
            if (absent)
                ClearBit(bits, block);
            else
                SetBit(bits, block);
            next = block + 1;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool PlanFullTextBlocks(dos::File *file, const DWORD offsets[3], const SummaryTerm *terms, int count,
                        bool titlesOnly, BlockPlan &plan) {
    plan = BlockPlan{};
    // Eight is the limit because plan.terms keeps one bit per term in a byte.
    if (file == nullptr || count < 0 || count > 8 || dos::fseek(file, 0, SEEK_END) != 0)
        return false;
    const long end = dos::ftell(file);
    if (end < 0)
        return false;
    const uint64_t fileLength = static_cast<uint64_t>(end);
    // The gap ends at the first section the header names.
    uint64_t gapEnd = fileLength;
    for (int s = 0; s < IndexSectionCount; ++s)
        if (offsets[s] >= static_cast<DWORD>(IndexHeaderSize))
            gapEnd = std::min<uint64_t>(gapEnd, offsets[s]);
    const uint64_t section = offsets[static_cast<int>(IndexSection::FullText)];
    // Also keeps gapEnd - SummaryOffset below from wrapping.
    if (gapEnd < SummaryOffset + SummaryHeaderSize || section >= fileLength)
        return false;

    unsigned char head[SummaryHeaderSize];
    SummaryHeader h;
    size_t got = 0;
    if (!ReadRaw(file, SummaryOffset, SummaryHeaderSize, [&](const unsigned char *bytes, size_t n) {
            std::memcpy(head + got, bytes, n);
            got += n;
        }) ||
        !LoadSummaryHeader(head, h))
        return false;
    const int table = titlesOnly ? 1 : 0;
    // A block takes at least one byte of the section, so there cannot be more blocks than bytes.
    // This bounds h.blocks before the tables are sized by it.
    if (h.length > gapEnd - SummaryOffset || h.fileLength != fileLength || h.blocks == 0 ||
        h.blocks > fileLength - section || h.log2[0] < 1 || h.log2[0] > SummaryMaxBucketsLog2 ||
        h.log2[1] < 1 || h.log2[1] > SummaryMaxBucketsLog2)
        return false;
    for (int s = 0; s < IndexSectionCount; ++s)
        if (h.offsets[s] != offsets[s])
            return false;
    const SummaryParts parts = SummaryPartsOf(h);
    if (parts.length != h.length)
        return false;

    // The directory entries the terms need: where each of their buckets' rows starts and ends.
    std::vector<std::vector<uint32_t>> buckets(static_cast<size_t>(count));
    std::vector<uint32_t> wanted;
    for (int i = 0; i < count; ++i) {
        buckets[static_cast<size_t>(i)] = TermBuckets(terms[i], h.log2[table]);
        wanted.insert(wanted.end(), buckets[static_cast<size_t>(i)].begin(), buckets[static_cast<size_t>(i)].end());
    }
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<unsigned char> blockTable(4 * static_cast<size_t>(h.blocks));
    std::vector<unsigned char> entries(8 * wanted.size());
    std::vector<Pick> picks;
    picks.push_back({parts.blockTable, blockTable.size(), blockTable.data()});
    // Eight bytes cover two neighbouring 4-byte entries, the row's start and the next one's, which
    // is its end: bucket 5 takes bytes 20 to 27 of the directory. As wanted is sorted, these picks
    // come in the rising order TakePicks needs.
    for (size_t w = 0; w < wanted.size(); ++w)
        picks.push_back({parts.directory[table] + 4ull * wanted[w], 8, entries.data() + 8 * w});

    // The header, the block table and the directories, checked as a whole.
    SummaryHash hash;
    uint64_t pos = 0;
    size_t first = 0;
    if (!ReadRaw(file, SummaryOffset, parts.checked, [&](const unsigned char *bytes, size_t n) {
            if (pos < SummaryHeaderSize) {
                // The checksum's own bytes count as zeros.
                unsigned char copy[SummaryHeaderSize];
                size_t headerPart = static_cast<size_t>(std::min<uint64_t>(n, SummaryHeaderSize - pos));
                std::memcpy(copy, bytes, headerPart);
                for (size_t k = 0; k < headerPart; ++k)
                    if (pos + k >= SummaryChecksumAt && pos + k < SummaryChecksumAt + 8)
                        copy[k] = 0;
                hash.Add(copy, headerPart);
                hash.Add(bytes + headerPart, n - headerPart);
            } else {
                hash.Add(bytes, n);
            }
            // The bytes are kept before the checksum is known, but nothing reads them until it has
            // matched.
            TakePicks(picks, first, pos, bytes, n);
            pos += n;
        }) ||
        hash.Value() != h.checksum)
        return false;

    plan.starts.resize(static_cast<size_t>(h.blocks) + 1);
    for (uint32_t b = 0; b < h.blocks; ++b) {
        uint64_t start = Get32(blockTable.data() + 4 * b);
        // Entries count from the section, while plan.starts holds file positions, hence the
        // subtraction. With the section at 1000, entries 0 and 400 become 1000 and 1400; an equal
        // or falling entry is refused.
        if ((b == 0 && start != 0) || (b > 0 && start <= plan.starts[b - 1] - section) ||
            start >= fileLength - section)
            return false;
        plan.starts[b] = static_cast<DWORD>(section + start);
    }
    plan.starts[h.blocks] = static_cast<DWORD>(fileLength);

    // Each term's blocks: those that every one of its buckets' rows holds, the shortest rows
    // read first, until none is left.
    const size_t words = (static_cast<size_t>(h.blocks) + 63) / 64;
    std::vector<uint64_t> row(words), term(words);
    std::vector<unsigned char> bytes;
    plan.terms.assign(h.blocks, 0);
    for (int i = 0; i < count; ++i) {
        struct Span {
            uint32_t bucket, from, to;
        };
        std::vector<Span> spans;
        for (uint32_t bucket : buckets[static_cast<size_t>(i)]) {
            size_t w = static_cast<size_t>(std::lower_bound(wanted.begin(), wanted.end(), bucket) - wanted.begin());
            uint32_t from = Get32(entries.data() + 8 * w), to = Get32(entries.data() + 8 * w + 4);
            if (from > to || to > h.rowsLength[table])
                return false;
            spans.push_back({bucket, from, to});
        }
        // A row of length 0 stands for no blocks; sorted to the front, it ends the term at once.
        std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.to - a.from < b.to - b.from; });
        // A term too short to have buckets keeps every block, as nothing here can rule one out.
        SetAll(term, h.blocks);
        bool any = true;
        for (size_t s = 0; s < spans.size() && any; ++s) {
            bytes.resize(spans[s].to - spans[s].from);
            size_t at = 0;
            if (!ReadRaw(file, SummaryOffset + parts.rows[table] + spans[s].from, bytes.size(),
                         [&](const unsigned char *piece, size_t n) {
                             std::memcpy(bytes.data() + at, piece, n);
                             at += n;
                         }) ||
                !DecodeRow(table, spans[s].bucket, bytes.data(), bytes.size(), h.blocks, row))
                return false;
            any = false;
            // Each word must be narrowed even after a bit was found, which |= ensures where ||
            // would stop early.
            for (size_t w = 0; w < words; ++w)
                any |= (term[w] &= row[w]) != 0;
        }
        for (uint32_t b = 0; b < h.blocks; ++b)
            if ((term[b >> 6] >> (b & 63)) & 1)
                plan.terms[b] |= static_cast<unsigned char>(1u << i);
    }
    return true;
}
