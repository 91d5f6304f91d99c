// The parsed contents file of one viewer task (ContentsState) and the library-wide working
// copy (WorkingContents) on which the Contents dialog works.
//
// The tables and text chunks that the contents reader hangs on a block come from the
// run-time's allocator (malloc); they live as long as the library and are released with the
// blocks when the library's memory goes (see task_table.cpp).
//
// Every task has a block of its own: the block of its first TaskTable entry, or, for a task
// that has no entry (it registered when the table was full, or never), a block kept for it
// beside the table. The working copy remembers the block it was loaded from (Source) and is
// only ever stored back into that block, so no table is ever owned by two blocks. Loading
// another task's block first stores the working copy back into its own, so the two can be
// switched at any moment: a Contents dialog makes its own task's copy the working one for each
// message it handles and puts back the one that was there before (ContentsScope), which lets
// the dialogs of several help windows be open at once.
#pragma once

#include <windows.h>

#include "contents/contents_file.h"
#include "host/globals.h"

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
    // The task's caption, "Contents: " and its title; "" while no title was read. It is the
    // library-wide ContentsCaption while this block is the working copy's.
    char Caption[kContentsCaptionSize];
    // The help file the tables were read for ("" before they were), and the one the task's
    // help window showed at its last W95STAT; FileChanged: a DW_CHGFILE came since.
    char HelpFile[kHelpPathSize];
    char ShownFile[kHelpPathSize];
    WORD FileChanged;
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
    ContentsState *Source; // the block it was loaded from; nullptr: none
};

extern WorkingContentsState WorkingContents;

// A new block: every pointer null, every count 0, not loaded. nullptr when memory is short.
ContentsState *NewContentsState();
// Frees a block with the tables and chunks hung on it.
void FreeContentsState(ContentsState *block);

// The current task's block (see above); nullptr when memory for a new one is short.
ContentsState *TaskContentsBlock();

// WorkingContents = the current task's block; the copy that was there is first stored back
// into its own block. Without a block the working copy is empty and stores nowhere.
void LoadContentsState();
// The block WorkingContents was loaded from = WorkingContents (fields 1-4 and 6-11, and the
// caption). Does nothing when it was loaded from none.
void StoreContentsState();

// For the time it lives, WorkingContents is the current task's; afterwards the block that was
// the working one before is again (each stored back first).
class ContentsScope {
public:
    ContentsScope();
    ~ContentsScope();
    ContentsScope(const ContentsScope &) = delete;
    ContentsScope &operator=(const ContentsScope &) = delete;

private:
    ContentsState *previous_;
};

// The tables were read for another help file than helpFile (compared as DOS names are,
// without regard to case); false while nothing was read.
bool ContentsReadForOtherFile(LPCSTR helpFile);
// The working copy's tables now hold the contents of helpFile.
void SetContentsHelpFile(LPCSTR helpFile);
// Forgets what was read: no entries, no rows, nothing selected, no caption, not loaded. The
// tables and chunks stay allocated and are filled again by the next read, so nothing that
// points into them can dangle.
void ForgetContents();
// The current task's help window shows helpFile (W95STAT).
void SetShownHelpFile(LPCSTR helpFile);
// The current task's help window has gone to another help file (DW_CHGFILE; its argument is
// not read, so a bad one can do no harm).
void NoteHelpFileChange();
// The help file a target that names none must jump to: the one the tables were read for,
// when the task's help window has meanwhile gone to another; else "" (the current one).
LPCSTR ContentsJumpFile();
