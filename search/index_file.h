// Reading the index file (.xqv) beside the help file, as the keyword links and the full-text
// search share it: its name, its header of section offsets, its scrambled lines.
//
// Decisions on files that do not follow the format:
// - A help file path whose last "." lies in a directory name, or that has no "." at all,
//   gets ".xqv" appended: D:\HELP.V2\APP gives D:\HELP.V2\APP.xqv.
// - A file too short to hold the header fields up to the wanted one cannot be opened.
// - A section offset of 0, or one that points into the twelve header bytes, means the file
//   has no such section: it cannot be opened for that section (the keyword links and the
//   full-text search then show "Error: Unable to open index file."). This holds for the
//   full-text offset as well.
// - An offset past the end of the file gives an empty section: reading ends at once and
//   nothing is found; no message is shown.
// - A zero byte in the file ends the line as the reader sees it (the rest up to the line
//   feed is not read), as the format says.
// - A byte equal to the mask in the file de-scrambles into a zero byte. Every reader reads
//   it as a space (DescrambledZeroReadsAs): it is no letter, it separates words, it matches
//   a space of a search term or keyword, a title shows a space there, and the line goes on
//   after it. (The index builder replaces such bytes and warns.)
#pragma once

#include "search/index_format.h"

#include <windows.h>

// The index file path buffer.
constexpr int IndexPathSize = 256;

// The index file path for a help file: everything from the last "." of the file name on
// is replaced by ".xqv". False (path empty) when it would not fit in size bytes.
bool IndexFilePath(const char *helpPath, char *path, int size);

// Opens the index file of the help file at helpPath as text and positions it at the
// section. nullptr when the file can't be opened or has no such section (see above).
// offsets (when given, IndexSectionCount of them) receives the header's fields as read, up
// to the section's own (those after it 0).
win16::dos::File *OpenIndexFileSection(const char *helpPath, IndexSection section, DWORD *offsets = nullptr);
// The same for the current help file (HelpContext.qchPath).
win16::dos::File *OpenIndexSection(IndexSection section, DWORD *offsets = nullptr);
void CloseIndexFile(win16::dos::File *file);

// Reads the next line (at most capacity - 1 characters, stopping after a line feed) into
// buffer and de-scrambles it. Answers its length, or -1 at the end of the file.
int ReadIndexLine(win16::dos::File *file, char *buffer, int capacity);
// The same line, still scrambled and not copied where the reading allows (in the file's
// block, valid until the next read; else in buffer of capacity + 1 bytes), for a reader
// that de-scrambles only what it keeps: answers it and sets *length, or answers nullptr
// and sets -1 at the end of the file. Both readings end a line at its first zero byte.
// *ended (when given) tells whether the piece read ends the line in the file, with its
// line feed (else the reading cut a longer line there, or the file ends without one).
const char *ReadScrambledIndexLine(win16::dos::File *file, char *buffer, int capacity,
                                   int *length, bool *ended = nullptr);
// De-scrambles length bytes into out (which may be the same place).
void DescrambleText(const char *scrambled, size_t length, char *out);
// De-scrambles a zero-terminated line in place; answers its length.
int DescrambleLine(char *line);
// A context string that no help compiler writes, holding a '"' or a '\\': the readers
// refuse its line (it is never listed), since no jump macro could name it. The text is
// read combined with mask (IndexMask for a line still scrambled, 0 for a de-scrambled one).
bool IsRefusedTopicId(const char *topicId, size_t length, unsigned char mask);
// The de-scrambled line holds the end marker of a keyword section.
bool IsEndMarkerLine(const char *line);

// "Error: Unable to open index file." in a message box owned by the help window.
void ReportIndexOpenError();
