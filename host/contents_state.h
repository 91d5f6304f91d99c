// The parsed contents file of one viewer task (ContentsState) and the library-wide working
// copy (WorkingContents) on which the Contents dialog works.
//
// The tables and text chunks that the contents reader hangs on a block come from the
// run-time's allocator (malloc); they live as long as the library and are released with the
// blocks when the library's memory goes (see task_table.cpp).
#pragma once

#include <windows.h>

constexpr int kTextChunkCount = 20;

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
};

// Fields 1-4 and 6-11 of a block, plus the block's own chunk array (used in place).
struct WorkingContentsState {
    char **EntryText;
    char **RowText;
    int16_t *EntryLevel;
    WORD *RowEntry;
    char **TextChunks;  // points at TextChunks of the block it was loaded from
    int16_t SelectedRow;
    WORD EntryCount;
    WORD RowCount;
    char *WritePos;
    WORD CurrentChunk;
    int16_t Loaded;
};

extern WorkingContentsState WorkingContents;

// A new block: every pointer null, every count 0, not loaded. nullptr when memory is short.
ContentsState *NewContentsState();
// Frees a block with the tables and chunks hung on it.
void FreeContentsState(ContentsState *block);

// WorkingContents = the current task's block (FindTaskEntry). With no task registered at all
// it becomes an empty state whose chunk array is a spare one of the library's own.
void LoadContentsState();
// The current task's block = WorkingContents (fields 1-4 and 6-11). Does nothing while no
// task is registered.
void StoreContentsState();
