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

// Nonzero while a book opens or closes: row drawing is deferred, and the smallest row top
// asked for meanwhile is kept (-1 for none).
extern WORD DrawSuspended;
extern int FirstDeferredTop;

// Opens DLG_CONTENTS modally over the help window with CONTENTSDLGPROC; answers DialogBox's
// result (1 after a topic was displayed, 0 after Cancel). W95STAT calls it for code 30.
int OpenContentsDialog();
