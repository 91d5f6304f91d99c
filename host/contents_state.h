// The parsed contents file of one viewer task (ContentsState): the tables the contents reader
// fills and the Contents dialog works on in place, with the task's caption and the help file
// the tables were read for. Each task's block is part of its record (host/task_record.h);
// WorkingContents() is the current task's.
//
// The tables and text chunks that the reader hangs on a block come from the run-time's
// allocator (malloc); they live as long as the task's record, which lives as long as the
// library (the library's unload, host/library_unload.cpp, releases every record).
#pragma once

#include <windows.h>

#include "contents/contents_file.h"
#include "host/globals.h"

struct ContentsState {
    char **EntryText;   // nullptr until the contents file was read in this task
    char **RowText;
    int16_t *EntryLevel;
    WORD *RowEntry;
    char *TextChunks[kTextChunkCount];
    int16_t SelectedRow;
    WORD EntryCount;
    WORD RowCount;
    char *WritePos;
    WORD CurrentChunk;
    int16_t Loaded;
    // "Contents: " and the title read from ":Title"; "" while no title was read. Later
    // openings of the task's dialog show it.
    char Caption[kContentsCaptionSize];
    // The help file the tables were read for ("" before they were).
    char HelpFile[kHelpPathSize];
};

// Frees the tables and chunks hung on a block; the block is then as new.
void FreeContentsTables(ContentsState &contents);

// The tables were read for another help file than helpFile (compared as DOS names are,
// without regard to case); false while nothing was read.
bool ContentsReadForOtherFile(const ContentsState &contents, LPCSTR helpFile);

// Forgets what was read: no entries, no rows, nothing selected, no caption, not loaded, read
// for no help file. The tables and chunks stay allocated and are filled again by the next
// read, so nothing that points into them can dangle.
void ForgetContents(ContentsState &contents);
