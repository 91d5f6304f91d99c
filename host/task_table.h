// The per-task registry: for each DW_CALLBACKS received since load, the viewer task, its
// HE_API entry point and its ContentsState block. Entries are only appended.
#pragma once

#include <helpext.h>
#include <windows.h>

#include "host/contents_state.h"

constexpr int kTaskTableSize = 100;

struct TaskTableValues {
    WORD taskCount;
    HTASK task[kTaskTableSize];
    HELPAPIPROC api[kTaskTableSize];
    ContentsState *contents[kTaskTableSize];
};

extern TaskTableValues TaskTable;

// The index of the current task's first entry; 0 when the task has none (entry 0 then serves
// it, and with an empty table 0 names no entry: callers test taskCount).
WORD FindTaskEntry();

// Appends an entry for the current task with entry HE_API of the viewer's table and a fresh
// ContentsState. Answers 1. Answers 0 and appends nothing when the table is full (the task
// then sends its macros through entry 0, and its contents get a block of their own, see
// host/contents_state.h), when the viewer's table is missing, or when memory is short.
WORD RegisterTask(const HELPCALLBACK *callbacks);
