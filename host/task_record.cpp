#include "host/task_record.h"

#include <algorithm>
#include <new>
#include <strings.h>

TaskRecord EmptyTaskRecord(HTASK task) {
    // Value-initialised: every pointer null, every count 0, every text empty.
    TaskRecord record{};
    record.task = task;
    record.Contents.SelectedRow = -1;
    record.FirstDeferredTop = -1;
    return record;
}

TaskRecord *NewTaskRecord(HTASK task) {
    try {
        return new TaskRecord(EmptyTaskRecord(task));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// The pictures are deleted by the dialogs that use them, each when it is destroyed; a record
// goes only when the library does, after every window of it.
void FreeTaskRecord(TaskRecord *record) {
    if (record == nullptr)
        return;
    FreeContentsTables(record->Contents);
    delete record;
}

void SetShownHelpFile(LPCSTR helpFile) {
    TaskRecord &task = CurrentTaskRecord();
    CopyText(task.HelpContext.qchPath, kHelpPathSize, helpFile);
    task.FileChanged = 0;
}

void NoteHelpFileChange() { CurrentTaskRecord().FileChanged = 1; }

LPCSTR JumpFileFor(LPCSTR helpFile) {
    if (helpFile == nullptr || helpFile[0] == '\0')
        return nullptr;
    const TaskRecord &task = CurrentTaskRecord();
    bool elsewhere = task.FileChanged != 0 || strcasecmp(helpFile, task.HelpContext.qchPath) != 0;
    return elsewhere ? helpFile : nullptr;
}

namespace {

FoundListFileEntry *FindFoundList(TaskRecord *record, HWND window) {
    if (record == nullptr)
        return nullptr;
    auto found = std::find_if(record->FoundLists.begin(), record->FoundLists.end(),
                              [window](const FoundListFileEntry &e) { return e.window == window; });
    return found == record->FoundLists.end() ? nullptr : &*found;
}

} // namespace

void SetFoundListFile(HWND window, LPCSTR helpFile) {
    TaskRecord *record = TaskRecordOf(window);
    if (record == nullptr)
        return;
    // Copied first: helpFile may be another window's note, which a new note can move.
    char file[kHelpPathSize];
    CopyText(file, sizeof file, helpFile);
    FoundListFileEntry *entry = FindFoundList(record, window);
    if (entry == nullptr) {
        try {
            entry = &record->FoundLists.emplace_back(FoundListFileEntry{window, ""});
        } catch (const std::bad_alloc &) {
            return;
        }
    }
    CopyText(entry->helpFile, kHelpPathSize, file);
}

LPCSTR FoundListFile(HWND window) {
    const FoundListFileEntry *entry = FindFoundList(TaskRecordOf(window), window);
    return entry != nullptr ? entry->helpFile : "";
}

void ForgetFoundListFile(HWND window) {
    TaskRecord *record = TaskRecordOf(window);
    if (record == nullptr)
        return;
    std::erase_if(record->FoundLists, [window](const FoundListFileEntry &e) { return e.window == window; });
}
