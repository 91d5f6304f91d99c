#include "host/task_table.h"

TaskTableValues TaskTable;

namespace {
// The ContentsState blocks live as long as the library; this releases them, with the tables
// hung on them, when the library's memory goes at unload.
struct ContentsBlocksRelease {
    ~ContentsBlocksRelease() {
        for (int i = 0; i < TaskTable.taskCount; ++i) {
            FreeContentsState(TaskTable.contents[i]);
            TaskTable.contents[i] = nullptr;
        }
        TaskTable.taskCount = 0;
    }
} contentsBlocksRelease;
} // namespace

WORD FindTaskEntry() {
    HTASK current = GetCurrentTask();
    for (WORD i = 0; i < TaskTable.taskCount; ++i) {
        if (TaskTable.task[i] == current)
            return i;
    }
    return 0;
}

WORD RegisterTask(const HELPCALLBACK *callbacks) {
    WORD i = TaskTable.taskCount;
    if (i >= kTaskTableSize || callbacks == nullptr)
        return 0;
    ContentsState *block = NewContentsState();
    if (!block)
        return 0;
    TaskTable.contents[i] = block;
    TaskTable.api[i] = reinterpret_cast<HELPAPIPROC>(callbacks[HE_API]);
    TaskTable.task[i] = GetCurrentTask();
    TaskTable.taskCount = i + 1;
    return 1;
}
