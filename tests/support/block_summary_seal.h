// For the tests and fuzz targets that change a block summary's fields or rows and need the
// reader's checks of its structure, not its checksums, to meet the change: the checks are
// made to agree with the bytes again.
#pragma once

#include "search/block_summary_format.h"

#include <string>

namespace qvtest {

// Recomputes, in the index file's bytes, the check of each row that the directories name
// and the checksum of the summary's header, block table and directories, as far as they lie
// within the file. False when the file holds no summary header of this version.
inline bool ResealBlockSummary(std::string &file) {
    using summary_bytes::Get32;
    using summary_bytes::Put32;
    if (file.size() < SummaryOffset + SummaryHeaderSize)
        return false;
    unsigned char *summary = reinterpret_cast<unsigned char *>(file.data()) + SummaryOffset;
    const uint64_t room = file.size() - SummaryOffset;
    SummaryHeader h;
    if (!LoadSummaryHeader(summary, h))
        return false;
    const SummaryParts parts = SummaryPartsOf(h);
    for (int t = 0; t < SummaryTables; ++t) {
        if (h.log2[t] < 1 || h.log2[t] > SummaryMaxBucketsLog2)
            continue;
        for (uint64_t r = 0; r < (1ull << h.log2[t]); ++r) {
            uint64_t entry = parts.directory[t] + 4 * r;
            if (entry + 8 > room)
                break;
            uint64_t from = Get32(summary + entry), to = Get32(summary + entry + 4);
            if (from + RowCheckSize > to || parts.rows[t] + to > room)
                continue;
            unsigned char *row = summary + parts.rows[t] + from;
            Put32(row, RowCheck(t, static_cast<uint32_t>(r), row + RowCheckSize,
                                static_cast<size_t>(to - from - RowCheckSize)));
        }
    }
    if (parts.checked > room)
        return true;
    h.checksum = 0;
    StoreSummaryHeader(h, summary);
    SummaryHash hash;
    hash.Add(summary, static_cast<size_t>(parts.checked));
    h.checksum = hash.Value();
    StoreSummaryHeader(h, summary);
    return true;
}

} // namespace qvtest
