// Drawing one row of the Contents list (WM_DRAWITEM of list 101).
#pragma once

#include <windows.h>

// The buffer a row's title is drawn from: a stored line longer than kDrawLineSize - 1
// characters draws cut.
constexpr int kDrawLineSize = 308;

// The three pictures of the task's Contents dialogs (TaskRecord::Pictures): a dialog takes
// them when it opens and gives them back when it is destroyed, however it ends (also with
// its help window); they are loaded for the first of the task's open dialogs and deleted
// after the last, so each open dialog draws its rows with them as long as it is open.
void TakeContentsPictures();
void GiveBackContentsPictures();

// Draws row item.itemID from RowText: the picture, then the title with the selection's or
// the window's colours. The row is indented for its entry's level (levels above 10 as
// level 1); a row whose line has no space after its first character has no title.
void DrawContentsRow(const DRAWITEMSTRUCT &item);
