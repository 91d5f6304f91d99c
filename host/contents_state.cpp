/*
 * Keeps one contents block per task and a single working copy that the dialog code edits.
 * TaskContentsBlock picks the current task's block, SwitchTo writes the working copy back to its
 * Source and loads the new block, and ContentsScope wraps that pair around a piece of work. Edits
 * to the working copy reach a block only through StoreContentsState, while the help file names and
 * FileChanged are written straight to the block. The pointers are shared by block and working
 * copy, and FreeContentsState releases them through the block.
 */
#include "host/contents_state.h"

#include "host/task_table.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>
#include <utility>
#include <vector>

WorkingContentsState WorkingContents;

namespace {

// The chunk array WorkingContents points at while it has no block.
char *SpareTextChunks[kTextChunkCount];

// The blocks of tasks without a TaskTable entry of their own, released at unload.
struct ExtraBlocks {
    // Pairs each task with its block and owns the blocks; tasks are few, so a linear search does.
    std::vector<std::pair<HTASK, ContentsState *>> blocks;
    ~ExtraBlocks() {
        for (auto &[task, block] : blocks)
            FreeContentsState(block);
        blocks.clear();
    }
} extraBlocks;

bool HasOwnEntry(HTASK task) {
    for (WORD i = 0; i < TaskTable.taskCount; ++i)
        if (TaskTable.task[i] == task)
            return true;
    return false;
}

// Starts from an empty working copy, so a null block leaves zero counts, no caption and the spare
// chunk array rather than pointers into the previous block.
void LoadFrom(ContentsState *block) {
    WorkingContents = WorkingContentsState{};
    WorkingContents.TextChunks = SpareTextChunks;
    ContentsCaption[0] = '\0';
    if (block == nullptr)
        return;
    WorkingContents.EntryText = block->EntryText;
    WorkingContents.RowText = block->RowText;
    WorkingContents.EntryLevel = block->EntryLevel;
    WorkingContents.RowEntry = block->RowEntry;
    // The array itself is shared, not copied: a chunk pointer put in through the working copy is
    // in the block at once, which is why StoreContentsState has no line for it.
    WorkingContents.TextChunks = block->TextChunks;
    WorkingContents.SelectedRow = block->SelectedRow;
    WorkingContents.EntryCount = block->EntryCount;
    WorkingContents.RowCount = block->RowCount;
    WorkingContents.WritePos = block->WritePos;
    WorkingContents.CurrentChunk = block->CurrentChunk;
    WorkingContents.Loaded = block->Loaded;
    WorkingContents.Source = block;
    CopyText(ContentsCaption, kContentsCaptionSize, block->Caption);
}

// Makes block the working one, storing the present working copy back into its own first.
void SwitchTo(ContentsState *block) {
    // A null block is let through even when Source is already null, so that the working copy is
    // still reset and TextChunks points at the spare array.
    if (WorkingContents.Source == block && block != nullptr)
        return;
    StoreContentsState();
    LoadFrom(block);
}

} // namespace

ContentsState *NewContentsState() {
    // Value-initialised: the fields the reader fills later are null or 0 as well.
    return new (std::nothrow) ContentsState{};
}

void FreeContentsState(ContentsState *block) {
    if (!block)
        return;
    // Detaches the working copy first, or a later store would write into freed memory.
    if (WorkingContents.Source == block)
        LoadFrom(nullptr);
    std::free(block->EntryText);
    std::free(block->RowText);
    std::free(block->EntryLevel);
    std::free(block->RowEntry);
    for (char *chunk : block->TextChunks)
        std::free(chunk);
    delete block;
}

ContentsState *TaskContentsBlock() {
    HTASK task = GetCurrentTask();
    // The entry is tested for first because the index from FindTaskEntry is used here without a
    // check of its own.
    if (HasOwnEntry(task))
        return TaskTable.contents[FindTaskEntry()];
    for (auto &[owner, block] : extraBlocks.blocks)
        if (owner == task)
            return block;
    ContentsState *block = NewContentsState();
    if (block == nullptr)
        return nullptr;
    try {
        // If the list can't grow, nothing else knows the new block; it has no tables yet, so a
        // plain delete is enough.
        extraBlocks.blocks.emplace_back(task, block);
    } catch (...) {
        delete block;
        return nullptr;
    }
    return block;
}

void LoadContentsState() { SwitchTo(TaskContentsBlock()); }

void StoreContentsState() {
    ContentsState *block = WorkingContents.Source;
    if (block == nullptr)
        return;
    block->EntryText = WorkingContents.EntryText;
    block->RowText = WorkingContents.RowText;
    block->EntryLevel = WorkingContents.EntryLevel;
    block->RowEntry = WorkingContents.RowEntry;
    block->SelectedRow = WorkingContents.SelectedRow;
    block->EntryCount = WorkingContents.EntryCount;
    block->RowCount = WorkingContents.RowCount;
    block->WritePos = WorkingContents.WritePos;
    block->CurrentChunk = WorkingContents.CurrentChunk;
    block->Loaded = WorkingContents.Loaded;
    CopyText(block->Caption, kContentsCaptionSize, ContentsCaption);
}

// previous_ is read before the load changes Source.
ContentsScope::ContentsScope() : previous_(WorkingContents.Source) { LoadContentsState(); }

ContentsScope::~ContentsScope() {
    StoreContentsState();
    // With no earlier block, this task's block stays the working one.
    if (previous_ != nullptr)
        SwitchTo(previous_);
}

bool ContentsReadForOtherFile(LPCSTR helpFile) {
    const ContentsState *block = WorkingContents.Source;
    if (block == nullptr || WorkingContents.Loaded == 0)
        return false;
    // A null name compares as the empty text, so it differs from any recorded file name.
    return strcasecmp(block->HelpFile, helpFile ? helpFile : "") != 0;
}

void SetContentsHelpFile(LPCSTR helpFile) {
    if (ContentsState *block = WorkingContents.Source)
        CopyText(block->HelpFile, kHelpPathSize, helpFile);
}

void ForgetContents() {
    WorkingContentsState &w = WorkingContents;
    w.EntryCount = 0;
    w.RowCount = 0;
    w.SelectedRow = -1;
    w.Loaded = 0;
    w.CurrentChunk = 0;
    // TextChunks is null before the first load, and its first chunk is null until one is
    // allocated.
    w.WritePos = w.TextChunks != nullptr ? w.TextChunks[0] : nullptr;
    if (w.WritePos != nullptr)
        w.WritePos[0] = '\0';
    ContentsCaption[0] = '\0';
    SetContentsHelpFile("");
    // Comes last so that the block receives the cleared values too.
    StoreContentsState();
}

void SetShownHelpFile(LPCSTR helpFile) {
    // Asks for the task's block, not Source, since the working copy may belong to another task at
    // this moment.
    if (ContentsState *block = TaskContentsBlock()) {
        CopyText(block->ShownFile, kHelpPathSize, helpFile);
        block->FileChanged = 0;
    }
}

void NoteHelpFileChange() {
    if (ContentsState *block = TaskContentsBlock())
        block->FileChanged = 1;
}

LPCSTR ContentsJumpFile() {
    const ContentsState *block = WorkingContents.Source;
    if (block == nullptr || block->HelpFile[0] == '\0')
        return "";
    // The file they were read for is always right; it is named only when the help window may
    // show another, so that the jumps within the file keep their usual form.
    bool elsewhere = block->FileChanged != 0 || strcasecmp(block->HelpFile, block->ShownFile) != 0;
    return elsewhere ? block->HelpFile : "";
}
