#include "search/writer/block_summary_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace indexwriter {

namespace {

// The blocks' buckets are kept in a table of 2^FineLog2; Seal joins neighbours down to the
// table the section's size calls for.
constexpr int FineLog2 = 18;
constexpr int LeastLog2 = 10;
// About one text bucket for every 2 KB of section, one title bucket for every four of those.
constexpr double SectionBytesPerBucket = 2048;
constexpr int TitleLog2Below = 2;

constexpr unsigned char TextEnd = 0x1A;
// More blocks than this (blocks of a few bytes) get no summary: the rows' bit counts stay
// within 32 bits.
constexpr size_t MostBlocks = size_t{1} << 24;

void PutVarint(std::string &out, uint32_t v) {
    while (v >= 0x80) {
        out += static_cast<char>(v | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

uint32_t GetVarint(const std::string &in, size_t &at) {
    uint32_t v = 0;
    for (int shift = 0;; shift += 7) {
        unsigned char c = static_cast<unsigned char>(in[at++]);
        v |= static_cast<uint32_t>(c & 0x7F) << shift;
        if (c < 0x80)
            return v;
    }
}

// The closed blocks' buckets are kept in Chunks streams, each of a range of buckets, so that
// Seal builds the rows of one range at a time, its part of the rows at hand in the cache.
constexpr int ChunkLog2 = 4;
constexpr uint32_t ChunkBuckets = uint32_t{1} << (FineLog2 - ChunkLog2);

// Calls visit(block, buckets, count) for each closed block of one chunk's stream, with its
// buckets in the chunk, in the table of 2^log2 (rising, each once).
template <typename Visit> void ForEachBlock(const std::string &closed, int chunk, int log2, Visit visit) {
    std::vector<uint32_t> buckets;
    const int shift = FineLog2 - log2;
    size_t at = 0;
    for (uint32_t block = 0; at < closed.size(); ++block) {
        uint32_t count = GetVarint(closed, at);
        buckets.clear();
        uint32_t fine = static_cast<uint32_t>(chunk) * ChunkBuckets;
        for (uint32_t i = 0; i < count; ++i) {
            fine += GetVarint(closed, at);
            uint32_t coarse = fine >> shift;
            if (buckets.empty() || buckets.back() != coarse)
                buckets.push_back(coarse);
        }
        visit(block, buckets.data(), buckets.size());
    }
}

// The Rice parameter for count blocks among blocks: about log2 of the mean gap.
int RiceParameter(uint64_t count, uint64_t blocks) {
    if (count == 0 || blocks <= count)
        return 0;
    double mean = static_cast<double>(blocks - count) / static_cast<double>(count);
    return mean < 2 ? 0 : std::min(31, static_cast<int>(std::floor(std::log2(mean))));
}

// Writes bits into zeroed bytes, from the lowest bit of each byte up; the bytes end with
// WriterSlack bytes more than the bits need, as it reads and writes eight at a time.
constexpr size_t WriterSlack = 8;
struct BitWriter {
    std::string &bytes;
    // Adds the count (at most 57) low bits of value at bit `at`.
    void Put(uint64_t at, uint64_t value, int count) {
        unsigned char *p = reinterpret_cast<unsigned char *>(&bytes[at >> 3]);
        uint64_t word = 0;
        for (int i = 0; i < 8; ++i)
            word |= static_cast<uint64_t>(p[i]) << (8 * i);
        word |= (value & ((uint64_t{1} << count) - 1)) << (at & 7);
        for (int i = 0; i < 8; ++i)
            p[i] = static_cast<unsigned char>(word >> (8 * i));
    }
    void Rice(uint64_t &at, uint64_t gap, int k) {
        uint64_t q = gap >> k;
        for (; q >= 56; q -= 56, at += 56)
            Put(at, ~uint64_t{0}, 56);
        Put(at, (uint64_t{1} << q) - 1, static_cast<int>(q) + 1); // the ones, then the zero-bit
        at += q + 1;
        if (k > 0) {
            Put(at, gap, k);
            at += static_cast<uint64_t>(k);
        }
    }
    void Set(uint64_t bit) { bytes[bit >> 3] = static_cast<char>(bytes[bit >> 3] | 1 << (bit & 7)); }
};

// What Seal keeps of one bucket's row while it writes the rows.
struct Row {
    uint32_t start = 0;     // where it stands in the rows as first laid out (room for its longest)
    uint32_t bit = 0;       // the next bit of a list, from the first bit of its gaps
    int32_t lastPresent = -1, lastAbsent = -1;
    unsigned char kind = 0; // 0: empty
    unsigned char k = 0;    // a list's Rice parameter
};

constexpr uint64_t ListHeader = RowCheckSize + 1 + 1 + 4; // check, kind, k, count

// The most bits count gaps of at most spread blocks in all take in Rice code.
uint64_t MostRiceBits(uint64_t count, uint64_t spread, int k) {
    return count * (1 + static_cast<uint64_t>(k)) + (spread >> k);
}

// Writes the gaps of the blocks absent from the row between its last present block and block
// `to` (excluded).
void WriteAbsent(BitWriter &out, uint64_t first, Row &row, int32_t to) {
    for (int32_t a = row.lastPresent + 1; a < to; ++a) {
        uint64_t at = first + row.bit;
        out.Rice(at, static_cast<uint64_t>(a - (row.lastAbsent + 1)), row.k);
        row.bit = static_cast<uint32_t>(at - first);
        row.lastAbsent = a;
    }
}

// Marks the 4-gram's bucket in the open block.
inline void Insert(uint64_t *seen, uint32_t gram) {
    uint32_t fine = GramBucket(gram, FineLog2);
    seen[fine >> 6] |= uint64_t{1} << (fine & 63);
}

} // namespace

BlockSummaryBuilder::BlockSummaryBuilder(const BlockSummaryOptions &options) : options_(options) {
    if (options_.blockBytes == 0)
        options_.blockBytes = 1;
    for (Table &t : tables_)
        t.seen.assign((size_t{1} << FineLog2) / 64, 0);
}

namespace {

// For each byte of the file: its class, and Special for the bytes that end a line or the
// text, a carriage return and a tab.
constexpr unsigned char Special = 0x80;
struct ByteTable {
    unsigned char of[256];
    constexpr ByteTable() : of() {
        for (int c = 0; c < 256; ++c) {
            unsigned char plain = static_cast<unsigned char>(c ^ IndexMask);
            of[c] = static_cast<unsigned char>(GramClass(plain));
            if (c == '\n' || c == '\r' || c == TextEnd || plain == '\t')
                of[c] |= Special;
        }
    }
};
constexpr ByteTable Bytes;

} // namespace

void BlockSummaryBuilder::Add(std::string_view bytes) {
    if (sealed_ || textEnded_)
        return;
    uint64_t *text = tables_[0].seen.data(), *titles = tables_[1].seen.data();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    // The state in locals while the bytes go by (the stores into the bits would make the
    // compiler read the members again each time).
    uint32_t textGram = textGram_, titleGram = titleGram_;
    bool inTitle = tabs_ == 1;
    if (n > 0 && !blockOpen_) {
        blockStarts_.push_back(static_cast<uint32_t>(offset_));
        blockOpen_ = true;
    }
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        const unsigned char entry = Bytes.of[c];
        const int cls = entry & ~Special;
        textGram = NextGram(textGram, cls);
        Insert(text, textGram);
        if (inTitle) {
            titleGram = NextGram(titleGram, cls);
            Insert(titles, titleGram);
        }
        if ((entry & Special) == 0) {
            lastWasCr_ = false;
            continue;
        }
        if (c == TextEnd) {
            // The text ends here: the line read up to here is its last, and no block follows.
            EndLine(offset_ + i);
            textEnded_ = true;
            break;
        }
        if (c == '\n') {
            EndLine(offset_ + i + 1);
            inTitle = false;
            if (offset_ + i + 1 - blockStarts_.back() >= options_.blockBytes) {
                EndBlock();
                // The next block starts with the next byte, here or in the next piece.
                if (i + 1 < n) {
                    blockStarts_.push_back(static_cast<uint32_t>(offset_ + i + 1));
                    blockOpen_ = true;
                }
            }
            continue;
        }
        if (c != '\r' && ++tabs_ <= 2) {
            // The first tab starts the title (and counts in it), the second ends it.
            inTitle = tabs_ == 1;
            titleGram = 0;
            if (inTitle) {
                titleGram = NextGram(titleGram, cls);
                Insert(titles, titleGram);
            }
        }
        lastWasCr_ = c == '\r';
    }
    textGram_ = textGram;
    titleGram_ = titleGram;
    offset_ += n;
}

void BlockSummaryBuilder::EndLine(uint64_t end) {
    // CR LF reads as one character.
    uint64_t length = end - lineStart_;
    uint64_t read = length - (lastWasCr_ && length >= 2 ? 1 : 0);
    if (read > static_cast<uint64_t>(MaxFullTextLineLength))
        longLine_ = true;
    lineStart_ = end;
    tabs_ = 0;
    lastWasCr_ = false;
}

void BlockSummaryBuilder::EndBlock() {
    Table &text = tables_[0], &titles = tables_[1];
    if (longLine_)
        for (size_t w = 0; w < titles.seen.size(); ++w)
            titles.seen[w] |= text.seen[w];
    for (Table &t : tables_) {
        static_assert(Chunks == 1 << ChunkLog2, "a stream for each chunk");
        // The block's buckets of each chunk in rising order, as the bits stand.
        constexpr size_t chunkWords = ChunkBuckets / 64;
        for (int c = 0; c < Chunks; ++c) {
            const size_t from = static_cast<size_t>(c) * chunkWords;
            uint32_t count = 0;
            for (size_t w = from; w < from + chunkWords; ++w)
                count += static_cast<uint32_t>(__builtin_popcountll(t.seen[w]));
            PutVarint(t.closed[c], count);
            uint32_t previous = static_cast<uint32_t>(c) * ChunkBuckets;
            for (size_t w = from; w < from + chunkWords; ++w) {
                for (uint64_t word = t.seen[w]; word != 0; word &= word - 1) {
                    uint32_t fine = static_cast<uint32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(word)));
                    PutVarint(t.closed[c], fine - previous);
                    previous = fine;
                }
                t.seen[w] = 0;
            }
        }
    }
    blockOpen_ = false;
    longLine_ = false;
}

size_t BlockSummaryBuilder::Seal() {
    if (sealed_)
        return size_;
    if (blockOpen_) {
        if (!textEnded_)
            EndLine(offset_); // the last line, without a line feed
        EndBlock();
    }
    sealed_ = true;
    if (!options_.write || blockStarts_.size() < std::max<size_t>(options_.minBlocks, 1) ||
        blockStarts_.size() > MostBlocks || offset_ > UINT32_MAX) {
        for (Table &t : tables_)
            t = Table{};
        blockStarts_.clear();
        return size_ = 0;
    }
    int log2 = static_cast<int>(std::ceil(std::log2(static_cast<double>(offset_) / SectionBytesPerBucket)));
    tables_[0].log2 = std::clamp(log2, LeastLog2, FineLog2);
    tables_[1].log2 = std::max(LeastLog2, tables_[0].log2 - TitleLog2Below);
    SummaryHeader header;
    header.blocks = static_cast<uint32_t>(blockStarts_.size());
    for (int t = 0; t < SummaryTables; ++t) {
        BuildRows(t, tables_[t]);
        header.log2[t] = static_cast<unsigned char>(tables_[t].log2);
        header.rowsLength[t] = static_cast<uint32_t>(tables_[t].rows.size());
    }
    return size_ = SummaryPartsOf(header).length;
}

void BlockSummaryBuilder::BuildRows(int index, Table &table) {
    const uint64_t blocks = blockStarts_.size();
    const size_t buckets = size_t{1} << table.log2;
    std::vector<uint32_t> counts(buckets, 0);
    for (int c = 0; c < Chunks; ++c)
        ForEachBlock(table.closed[c], c, table.log2, [&](uint32_t, const uint32_t *in, size_t n) {
            for (size_t i = 0; i < n; ++i)
                ++counts[in[i]];
        });
    // Each row's kind, by the most it can take as a list of its blocks or of the others; the
    // rows are first laid out with that much room, then moved together.
    std::vector<Row> rows(buckets);
    uint64_t room = 0;
    for (size_t r = 0; r < buckets; ++r) {
        Row &row = rows[r];
        const uint64_t count = counts[r];
        uint64_t size = 0;
        if (count == blocks) {
            row.kind = RowAll;
            size = RowCheckSize + 1;
        } else if (count > 0) {
            int kList = RiceParameter(count, blocks), kAbsent = RiceParameter(blocks - count, blocks);
            uint64_t bitmap = RowCheckSize + 1 + (blocks + 7) / 8;
            uint64_t list = ListHeader + (MostRiceBits(count, blocks - count, kList) + 7) / 8;
            uint64_t absent = ListHeader + (MostRiceBits(blocks - count, count, kAbsent) + 7) / 8;
            row.kind = bitmap <= list && bitmap <= absent ? RowBitmap : list <= absent ? RowList : RowAbsent;
            row.k = static_cast<unsigned char>(row.kind == RowList ? kList : kAbsent);
            size = row.kind == RowBitmap ? bitmap : row.kind == RowList ? list : absent;
        }
        row.start = static_cast<uint32_t>(room);
        room += size;
    }
    table.rows.assign(room + WriterSlack, '\0');
    for (size_t r = 0; r < buckets; ++r) {
        const Row &row = rows[r];
        if (row.kind == 0)
            continue;
        table.rows[row.start + RowCheckSize] = static_cast<char>(row.kind);
        if (row.kind == RowList || row.kind == RowAbsent) {
            uint32_t count = row.kind == RowList ? counts[r] : static_cast<uint32_t>(blocks - counts[r]);
            table.rows[row.start + RowCheckSize + 1] = static_cast<char>(row.k);
            summary_bytes::Put32(reinterpret_cast<unsigned char *>(&table.rows[row.start + RowCheckSize + 2]), count);
        }
    }
    BitWriter out{table.rows};
    for (int c = 0; c < Chunks; ++c)
        ForEachBlock(table.closed[c], c, table.log2, [&](uint32_t block, const uint32_t *in, size_t n) {
            for (size_t i = 0; i < n; ++i) {
                Row &row = rows[in[i]];
                const uint64_t first = (static_cast<uint64_t>(row.start) + ListHeader) * 8;
                if (row.kind == RowBitmap) {
                    out.Set((static_cast<uint64_t>(row.start) + RowCheckSize + 1) * 8 + block);
                } else if (row.kind == RowList) {
                    uint64_t at = first + row.bit;
                    out.Rice(at, static_cast<uint64_t>(static_cast<int64_t>(block) - (row.lastPresent + 1)), row.k);
                    row.bit = static_cast<uint32_t>(at - first);
                } else if (row.kind == RowAbsent) {
                    WriteAbsent(out, first, row, static_cast<int32_t>(block));
                }
                row.lastPresent = static_cast<int32_t>(block);
            }
        });
    // The rows moved together, each as long as it came out, and checked.
    table.directory.assign(buckets + 1, 0);
    uint64_t length = 0;
    for (size_t r = 0; r < buckets; ++r) {
        Row &row = rows[r];
        table.directory[r] = static_cast<uint32_t>(length);
        if (row.kind == 0)
            continue;
        if (row.kind == RowAbsent)
            WriteAbsent(out, (static_cast<uint64_t>(row.start) + ListHeader) * 8, row, static_cast<int32_t>(blocks));
        uint64_t size = row.kind == RowAll      ? RowCheckSize + 1
                        : row.kind == RowBitmap ? RowCheckSize + 1 + (blocks + 7) / 8
                                                : ListHeader + (static_cast<uint64_t>(row.bit) + 7) / 8;
        unsigned char *bytes = reinterpret_cast<unsigned char *>(&table.rows[length]);
        std::memmove(bytes, &table.rows[row.start], size);
        summary_bytes::Put32(bytes, RowCheck(index, static_cast<uint32_t>(r), bytes + RowCheckSize, size - RowCheckSize));
        length += size;
    }
    table.directory[buckets] = static_cast<uint32_t>(length);
    table.rows.resize(length);
    table.rows.shrink_to_fit();
    for (std::string &stream : table.closed)
        stream = std::string();
}

void BlockSummaryBuilder::Write(const std::array<uint32_t, 3> &offsets, uint32_t fileLength,
                                std::string &out) const {
    if (size_ == 0)
        return;
    SummaryHeader header;
    header.length = static_cast<uint32_t>(size_);
    for (int i = 0; i < IndexSectionCount; ++i)
        header.offsets[i] = offsets[static_cast<size_t>(i)];
    header.fileLength = fileLength;
    header.blocks = static_cast<uint32_t>(blockStarts_.size());
    header.blockBytes = static_cast<uint32_t>(std::min<size_t>(options_.blockBytes, UINT32_MAX));
    for (int t = 0; t < SummaryTables; ++t) {
        header.log2[t] = static_cast<unsigned char>(tables_[t].log2);
        header.rowsLength[t] = static_cast<uint32_t>(tables_[t].rows.size());
    }
    const SummaryParts parts = SummaryPartsOf(header);
    std::string bytes(size_, '\0');
    unsigned char *p = reinterpret_cast<unsigned char *>(bytes.data());
    StoreSummaryHeader(header, p);
    for (size_t b = 0; b < blockStarts_.size(); ++b)
        summary_bytes::Put32(p + parts.blockTable + 4 * b, blockStarts_[b]);
    for (int t = 0; t < SummaryTables; ++t) {
        const Table &table = tables_[t];
        for (size_t r = 0; r < table.directory.size(); ++r)
            summary_bytes::Put32(p + parts.directory[t] + 4 * r, table.directory[r]);
        std::copy(table.rows.begin(), table.rows.end(), bytes.begin() + static_cast<long>(parts.rows[t]));
    }
    SummaryHash hash;
    hash.Add(p, parts.checked);
    header.checksum = hash.Value();
    StoreSummaryHeader(header, p);
    out += bytes;
}

} // namespace indexwriter
