// Reading a file through a mapping of it instead of copies out of the page cache, where that
// pays and is safe (the DOS file reading, dos_file.cpp).
//
// Where it pays: a mapping costs a page fault for each piece of the page cache it maps, and
// the unmapping; a copy costs the copy. When the page cache holds the file in large pieces
// (2 MB folios, as a file written or read ahead in large blocks is held) one fault maps 2 MB
// and the mapping is the faster (a file of 96 MB: read in blocks of 256 KB and scanned,
// 3.8 ms; mapped and scanned, 2.6 ms); when it holds small pages, the copy is (7.8 ms against
// 12 ms for pages of 4 KB, 3.9 against 4.8 ms for pieces of 128 KB), and the page cache may
// hold one file partly so and partly so (memory short of whole 2 MB pieces). So a file of at
// least MapLeast bytes is mapped and touched twice in each of ProbePieces 2 MB pieces spread
// over it, at the piece's start and middle, counting the page faults that costs (getrusage):
// one a piece held whole, two a piece held in smaller pages. When more than one piece in
// ProbeSmallShare is small, the mapping goes and the file is read with pread (the probe cost
// some 0.5 ms then); else the probe's faults are those the reading would have cost anyway.
//
// Safe: a mapped file that another program cuts while it is read would fault (SIGBUS) where
// the bytes are gone. A handler for SIGBUS, installed with the first mapping, puts zero pages
// where a mapping of a file met its end and marks the mapping cut (MappingWasCut); the reader
// then asks the file's size again and reads it as the shorter file it now is. A SIGBUS at any
// other address goes to the handler that was there before (or the default, which ends the
// process), as if this one had never been installed.
#pragma once

#include <cstddef>

namespace win16::internal {

constexpr size_t MapLeast = 8 << 20;
constexpr size_t ProbePiece = 2 << 20;
constexpr size_t ProbePieces = 64;
constexpr long ProbeSmallShare = 8;
constexpr long ProbeSlack = 2;

struct FileMapping {
    const unsigned char *bytes = nullptr; // the file from its first byte; null: not mapped
    size_t length = 0;                    // the size the file had when it was mapped
    int slot = -1;                        // its place in the fault guard's table
};

// Maps the open file (size bytes) for reading as the setting says (Settings::fileMapping):
// where that pays (above), or always (a file that is not empty), or never. False when it is
// read with pread instead (too small, small pages, no room in the guard's table, no mapping).
bool MapForReading(int fd, size_t size, FileMapping &mapping);
void Unmap(FileMapping &mapping);
// The mapping met the end of the file where the file once went on (it was cut while it was
// read): the bytes from there on read as zeros.
bool MappingWasCut(const FileMapping &mapping);

} // namespace win16::internal
