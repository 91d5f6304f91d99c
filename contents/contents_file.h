// The contents file reader: the ".cnt" file beside the help file, read once per task into
// the task's contents (WorkingContents(), host/task_record.h) and into the Contents dialog's
// list.
//
// The file is read with the DOS text-mode reading (CR LF as LF, 0x1A ends the file, the name
// found without regard to case). Limits of the tables: at most kMaxEntries entries and
// kTextChunkCount chunks of pool. A file with more stops being read at the first entry that
// does not fit; what was read stays and counts as read, and the reader is told once, at that
// opening (string 212). Lines are read in pieces of at most kLineRead characters.
//
// A stored line starts at its level number (the spaces and TABs before it are dropped) and
// holds one TAB at most: the one that ends a topic's title, put there for its "=" (other
// TABs of the title become spaces).
#pragma once

#include <windows.h>

constexpr int kEntryTableSize = 5010;   // far pointers per text table
constexpr int kLevelTableSize = 1010;   // 16-bit values per level and row-entry table
constexpr int kMaxEntries = kLevelTableSize - 2; // the two 0 levels after the last entry
constexpr int kChunkSize = 64010;       // bytes allocated per pool chunk
constexpr int kChunkFill = 64000;       // of which at most this many are filled
constexpr int kTextChunkCount = 20;     // pool chunks a task keeps at most
constexpr int kLineRead = 4999;         // characters read per line at most
constexpr int kHighestLevel = 16;       // levels 1 to 16; anything else is level 0
constexpr int kContentsCaptionSize = 50;
constexpr int kTitleKept = 39;          // characters of an over-long title that are kept
constexpr WORD IDC_CONTENTS_LIST = 101;
constexpr UINT IDS_NO_CONTENTS_FILE = 201;
constexpr UINT IDS_CONTENTS_TOO_LONG = 212;

// Creates the current task's tables when they do not exist yet (EntryText null). Leaves
// Loaded and SelectedRow alone. When memory is short the tables stay absent.
void PrepareContents();

// Reads the contents file of the task's HelpContext.qchPath into the tables and into list
// 101 of the dialog; sets the dialog's caption (and the task's Caption, which later openings
// show) from ":Title". A file that cannot be opened is reported in a message box and leaves
// Loaded at 0.
void ReadContentsFile(HWND dialog);

// Whether a contents file stands beside helpFile (one that the reader can open).
bool HasContentsFile(LPCSTR helpFile);

// Appends one stored line (and a row for level 1). false, with nothing stored, when the
// entry tables or the pool are full.
bool StoreContentsLine(LPCSTR text, int level);

// The number at the start of a line (blanks, tabs and a sign allowed before it), 0 when there
// is none; clamped to the 16-bit range.
int LeadingNumber(LPCSTR text);

// The title of a stored line: the text after its first space, up to the TAB that ends a
// topic's title (empty when no space comes before it), with its length.
struct StoredTitle {
    LPCSTR text;
    size_t length;
};
StoredTitle TitleOf(LPCSTR line);

// The target of a stored line (the text after its TAB), or null for a book heading.
LPCSTR TargetOf(LPCSTR line);
