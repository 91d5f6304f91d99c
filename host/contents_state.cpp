#include "host/contents_state.h"

#include "host/task_table.h"

#include <cstdlib>
#include <new>

WorkingContentsState WorkingContents;

namespace {
// The chunk array WorkingContents points at while no task has a block of its own.
char *SpareTextChunks[kTextChunkCount];
} // namespace

ContentsState *NewContentsState() {
    // Value-initialised: the fields the reader fills later are null or 0 as well.
    return new (std::nothrow) ContentsState{};
}

void FreeContentsState(ContentsState *block) {
    if (!block)
        return;
    std::free(block->EntryText);
    std::free(block->RowText);
    std::free(block->EntryLevel);
    std::free(block->RowEntry);
    for (char *chunk : block->TextChunks)
        std::free(chunk);
    delete block;
}

void LoadContentsState() {
    if (TaskTable.taskCount == 0) {
        WorkingContents = WorkingContentsState{};
        WorkingContents.TextChunks = SpareTextChunks;
        return;
    }
    ContentsState &block = *TaskTable.contents[FindTaskEntry()];
    WorkingContents.EntryText = block.EntryText;
    WorkingContents.RowText = block.RowText;
    WorkingContents.EntryLevel = block.EntryLevel;
    WorkingContents.RowEntry = block.RowEntry;
    WorkingContents.TextChunks = block.TextChunks;
    WorkingContents.SelectedRow = block.SelectedRow;
    WorkingContents.EntryCount = block.EntryCount;
    WorkingContents.RowCount = block.RowCount;
    WorkingContents.WritePos = block.WritePos;
    WorkingContents.CurrentChunk = block.CurrentChunk;
    WorkingContents.Loaded = block.Loaded;
}

void StoreContentsState() {
    if (TaskTable.taskCount == 0)
        return;
    ContentsState &block = *TaskTable.contents[FindTaskEntry()];
    block.EntryText = WorkingContents.EntryText;
    block.RowText = WorkingContents.RowText;
    block.EntryLevel = WorkingContents.EntryLevel;
    block.RowEntry = WorkingContents.RowEntry;
    block.SelectedRow = WorkingContents.SelectedRow;
    block.EntryCount = WorkingContents.EntryCount;
    block.RowCount = WorkingContents.RowCount;
    block.WritePos = WorkingContents.WritePos;
    block.CurrentChunk = WorkingContents.CurrentChunk;
    block.Loaded = WorkingContents.Loaded;
}
