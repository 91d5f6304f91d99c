#include "host/task_table.h"

#include <new>
#include <vector>

TaskTableValues TaskTable;

namespace {

// The records of tasks without a TaskTable entry of their own, made on first need. Nothing
// destroys the list when the program ends: the library's unload frees it with the records
// (ReleaseTaskRecords), and until then everything it holds stays reachable.
std::vector<TaskRecord *> *ExtraRecords = nullptr;

// The record a task works on when memory for its own cannot be had.
TaskRecord SpareRecord = EmptyTaskRecord(HTASK{});

// The record of task: that of its first entry, else the one kept beside the table; with
// create, one is made for a task that has none yet. nullptr when there is none.
TaskRecord *FindRecord(HTASK task, bool create) {
    for (WORD i = 0; i < TaskTable.taskCount; ++i)
        if (TaskTable.task[i] == task)
            return TaskTable.records[i];
    if (ExtraRecords != nullptr)
        for (TaskRecord *record : *ExtraRecords)
            if (record->task == task)
                return record;
    if (!create)
        return nullptr;
    if (ExtraRecords == nullptr)
        ExtraRecords = new (std::nothrow) std::vector<TaskRecord *>();
    TaskRecord *record = ExtraRecords != nullptr ? NewTaskRecord(task) : nullptr;
    if (record == nullptr)
        return nullptr;
    try {
        ExtraRecords->push_back(record);
    } catch (const std::bad_alloc &) {
        FreeTaskRecord(record);
        return nullptr;
    }
    return record;
}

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
    HTASK task = GetCurrentTask();
    // A task that worked without an entry so far keeps its record: it becomes the entry's.
    // (Only a task without an entry has a record beside the table.)
    TaskRecord *record = nullptr;
    if (ExtraRecords != nullptr)
        for (auto it = ExtraRecords->begin(); it != ExtraRecords->end(); ++it)
            if ((*it)->task == task) {
                record = *it;
                ExtraRecords->erase(it);
                break;
            }
    if (record == nullptr)
        record = NewTaskRecord(task);
    if (record == nullptr)
        return 0;
    TaskTable.records[i] = record;
    TaskTable.api[i] = reinterpret_cast<HELPAPIPROC>(callbacks[HE_API]);
    TaskTable.task[i] = task;
    TaskTable.taskCount = i + 1;
    return 1;
}

void ReleaseTaskRecords() {
    for (WORD i = 0; i < TaskTable.taskCount; ++i) {
        FreeTaskRecord(TaskTable.records[i]);
        TaskTable.records[i] = nullptr;
    }
    TaskTable.taskCount = 0;
    if (ExtraRecords != nullptr)
        for (TaskRecord *record : *ExtraRecords)
            FreeTaskRecord(record);
    delete ExtraRecords;
    ExtraRecords = nullptr;
    FreeContentsTables(SpareRecord.Contents);
    SpareRecord = EmptyTaskRecord(HTASK{});
}

TaskRecord &CurrentTaskRecord() {
    TaskRecord *record = FindRecord(GetCurrentTask(), true);
    return record != nullptr ? *record : SpareRecord;
}

TaskRecord *TaskRecordOf(HWND window) {
    if (!IsWindow(window))
        return nullptr;
    return FindRecord(GetWindowTask(window), false);
}
