// Drawing one row of the Contents list (WM_DRAWITEM of list 101).
#pragma once

#include <windows.h>

// The three pictures, loaded at every opening of the Contents dialog and deleted at its end.
struct ContentsPictures {
    HBITMAP open;
    HBITMAP closed;
    HBITMAP topic;
};
extern ContentsPictures Pictures;

void LoadContentsPictures();
void DeleteContentsPictures();

// Draws row item.itemID from RowText: the picture, then the title with the selection's or
// the window's colours. The row is indented for its entry's level (levels above 10 as
// level 1); a row whose line has no space after its first character has no title.
void DrawContentsRow(const DRAWITEMSTRUCT &item);
