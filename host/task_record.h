// What belongs to one help window: the record of one viewer task. Every task that uses the
// library has one record of its own, owned by the task table (host/task_table.h), and
// CurrentTaskRecord() is the one place that finds the running task's. The library's code
// always runs as the task whose help window it serves (a macro routine and W95STAT as the
// task that ran the macro, a dialog or window procedure as the task that owns the window),
// so each help window's requests, contents and dialogs keep to its own record, whatever the
// other help windows do at the same time and in whatever order their dialogs open and end.
//
// Library-wide, for all tasks, are only the values that the library's rules make one:
// those of host/globals.h, and the one Full Text Search dialog with the values that its
// found lists share (search/full_text_values.h).
#pragma once

#include <windows.h>

#include "host/contents_state.h"
#include "host/globals.h"

#include <vector>

// The Contents dialog's three pictures (bitmaps "OPEN", "CLOSED", "TOPIC").
struct ContentsPictures {
    HBITMAP open;
    HBITMAP closed;
    HBITMAP topic;
};

// The help file whose topics a found list lists: that of the search that found them,
// handed on with the list (from the Full Text Search dialog to a browser and back).
struct FoundListFileEntry {
    HWND window; // the window showing the list: the Full Text Search dialog or a browser
    char helpFile[kHelpPathSize];
};

struct TaskRecord {
    HTASK task;

    // The task's last request and the help context of its last W95STAT. A request stores its
    // arguments and PendingAction here and asks for W95STAT, which reads them back in the same
    // task, so a request of another help window in between changes nothing of them.
    WORD PendingAction; // what the task's next W95STAT opens (codes in host/help_macros.h)
    HelpContextValues HelpContext;
    KeywordRequestValues KeywordRequest;
    char FullTextHelpTopic[kFullTextHelpTopicSize];
    WORD KeepBaseWindow; // argument of the task's last QVTOPICS
    // A DW_CHGFILE came since the last W95STAT: the help window may show another help file
    // than HelpContext.qchPath.
    WORD FileChanged;
    // The task's end-of-jump notifications, counted (wrapping): printing a topic waits for
    // its own jump to end, not for one of another help window.
    WORD JumpsEnded;

    // The task's contents: the tables, open books, selected row and caption, kept for the
    // help file they were read for (host/contents_state.h).
    ContentsState Contents;

    // Its open Contents dialogs: one set of pictures, loaded by the first dialog that opens
    // and deleted when the last of them is destroyed (PictureUsers counts them), and the state
    // of a book opening or closing in one of them.
    ContentsPictures Pictures;
    WORD PictureUsers;
    WORD DrawSuspended;   // nonzero while a book opens or closes: row drawing is deferred
    int FirstDeferredTop; // the smallest row top asked for meanwhile; -1 for none

    // The help file of the found list of each of its search windows.
    std::vector<FoundListFileEntry> FoundLists;
};

// The running task's record; it is made when the task first needs it. When memory for a new
// record cannot be had, the task works on a spare record that such tasks share (every
// buffer in it has its own size, so nothing is ever written past one).
TaskRecord &CurrentTaskRecord();
// The record of the task that owns window; nullptr when that task has none.
TaskRecord *TaskRecordOf(HWND window);

// The running task's values.
inline HelpContextValues &HelpContext() { return CurrentTaskRecord().HelpContext; }
inline KeywordRequestValues &KeywordRequest() { return CurrentTaskRecord().KeywordRequest; }
inline char *FullTextHelpTopic() { return CurrentTaskRecord().FullTextHelpTopic; }
// The contents the Contents dialog and the reader work on: the running task's, in place.
inline ContentsState &WorkingContents() { return CurrentTaskRecord().Contents; }

// A record for task with everything empty: no request, nothing read, no picture, no row
// selected.
TaskRecord EmptyTaskRecord(HTASK task);
// A new EmptyTaskRecord; nullptr when memory is short.
TaskRecord *NewTaskRecord(HTASK task);
// Frees a record with the contents tables hung on it.
void FreeTaskRecord(TaskRecord *record);

// The running task's help window shows helpFile (W95STAT).
void SetShownHelpFile(LPCSTR helpFile);
// The running task's help window has gone to another help file (DW_CHGFILE; its argument
// is not read, so a bad one can do no harm).
void NoteHelpFileChange();
// The help file a jump to a topic of helpFile must name: nullptr while the running task's
// help window shows helpFile (the jump then keeps its usual form, the help file shown), else
// helpFile itself. An empty helpFile (not known) gives nullptr.
LPCSTR JumpFileFor(LPCSTR helpFile);

// The found list shown in window lists topics of helpFile. When memory for the note is
// short, nothing is noted and the list's jumps go to the help file shown.
void SetFoundListFile(HWND window, LPCSTR helpFile);
// The help file noted for the found list of window; "" when none is.
LPCSTR FoundListFile(HWND window);
// window is going: its note goes with it.
void ForgetFoundListFile(HWND window);
