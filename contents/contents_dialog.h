// The Contents dialog (DLG_CONTENTS, contents/contents.dlg): the help file's contents as an
// indented, owner-drawn list of books and topics. Books open and close in place; a topic is
// displayed with a jump macro; topics and whole books print through the viewer.
//
// Display, Enter, a double-click and Print with no row selected do nothing. A drawing
// request for no row (index -1) draws nothing.
#pragma once

#include <windows.h>

constexpr WORD IDC_CONTENTS_DISPLAY = 1;
constexpr WORD IDC_CONTENTS_PRINT = 105;
constexpr int kContentsRowHeight = 20;

// Opens DLG_CONTENTS modally over the help window with CONTENTSDLGPROC; answers DialogBox's
// result (1 after a topic was displayed, 0 after Cancel). W95STAT calls it for code 30.
//
// The dialog works on its task's contents in place (WorkingContents(), host/task_record.h),
// so what it leaves (open books, the selected row, the caption) is there at the task's next
// opening, and the dialogs of other help windows, open at the same time, keep theirs. The
// contents belong to the help file they were read for: after the help window has gone to
// another help file, an opening reads that file's contents file when it has one of its own,
// and otherwise keeps the task's contents as they were (a master help file's contents,
// reached again from its reference files, which have none); a target that names no help
// file then still jumps into the file the contents were read for.
int OpenContentsDialog();
