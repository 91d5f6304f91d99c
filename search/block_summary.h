// Reading the block summary of the full-text section (search/block_summary_format.h): which
// blocks of the section may hold each term of a search, so that the search passes over the
// others unread. Read anew for each search; nothing is kept between searches.
//
// A file has no summary the search can use, and is then read whole, when:
// - the gap between the header and the first section holds no summary of this version, or
//   one that would run into a section (an older index file, or padding);
// - the summary was not written for this file as it stands: the header's offsets or the
//   file's length differ from those it records;
// - the checksum of its header, block table and directories, or the check of a row the
//   search reads, fails, or any of its parts does not fit where it must (a damaged summary);
// - its block table does not start at 0 and rise within the section.
// What no check can see is a file changed in place, without a change of its length and with
// its blocks still starting at line starts: the search checks the line start of each block it
// goes to, and the end of each run of blocks it reads, and starts over without the summary
// when one fails, but a block it passes over is not looked at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// A term as the search compares it: its text (in lower case with Match Case off) and length.
struct SummaryTerm {
    const char *text = nullptr;
    int length = 0;
};

// The blocks of the section: starts[b] is where block b starts in the file, and starts[n]
// the end of the file; terms[b] has bit i set when term i may stand in block b.
struct BlockPlan {
    std::vector<DWORD> starts;
    std::vector<unsigned char> terms;
    size_t blocks() const { return terms.size(); }
};

// Reads the summary of the index file open as file, whose header holds offsets (three), for
// up to eight terms, in the whole lines or (titlesOnly) in the titles. True with plan filled
// when the file has a summary it can use (above); the file's position is then anywhere.
bool PlanFullTextBlocks(win16::dos::File *file, const DWORD offsets[3], const SummaryTerm *terms, int count,
                        bool titlesOnly, BlockPlan &plan);
