// The per-task registry: for each DW_CALLBACKS received since load, the viewer task, its
// HE_API entry point and its record (host/task_record.h). Entries are only appended. The
// table owns every task's record: those of its entries, and those of the tasks that have no
// entry of their own (they registered when the table was full, or never), kept beside it.
#pragma once

#include <helpext.h>
#include <windows.h>

#include "host/task_record.h"

constexpr int kTaskTableSize = 100;

struct TaskTableValues {
    WORD taskCount;
    HTASK task[kTaskTableSize];
    HELPAPIPROC api[kTaskTableSize];
    TaskRecord *records[kTaskTableSize];
};

extern TaskTableValues TaskTable;

// The index of the current task's first entry; 0 when the task has none (entry 0 then serves
// it, and with an empty table 0 names no entry: callers test taskCount).
WORD FindTaskEntry();

// Appends an entry for the current task with entry HE_API of the viewer's table and a fresh
// record. Answers 1. Answers 0 and appends nothing when the table is full (the task then
// sends its macros through entry 0, and gets a record of its own beside the table), when the
// viewer's table is missing, or when memory is short.
WORD RegisterTask(const HELPCALLBACK *callbacks);

// Frees every record with what hangs on it and empties the table: at the library's unload
// (host/library_unload.cpp), and in tests and fuzz targets that start again from a library
// just loaded.
void ReleaseTaskRecords();
