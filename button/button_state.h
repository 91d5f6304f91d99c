// The embedded button's per-window record and the list of live buttons, shared by every
// viewer task that has the library loaded.
#pragma once

#include <windows.h>

#include "host/controls/window_records.h"

// One QVBTN window: made on WM_CREATE, freed with its two texts on WM_DESTROY.
struct ButtonState {
    HWND window;   // the key of every lookup
    int16_t width; // the face in screen pixels, fixed at creation
    int16_t height;
    WORD pressed;  // 1 from a left button-down to the next left button-up
    char *caption; // owned
    char *macro;   // owned; sent to the viewer on a click
};

// The largest face side: the largest 16-bit signed value.
constexpr int16_t kLargestFace = 0x7FFF;

// The list holds at most this many buttons at a time. A button created while it is full
// gets no record (see AppendButton).
constexpr int kButtonTableSize = 500;

typedef WindowRecordList<ButtonState, kButtonTableSize> ButtonTableValues;

extern ButtonTableValues ButtonTable;

// Makes a record for window with copies of the two texts; nullptr when memory is short.
ButtonState *NewButtonState(HWND window, LPCSTR caption, LPCSTR macro);
// Frees a record with its texts; a null record is left.
void FreeButtonState(ButtonState *state);

// Appends a record at the end. When the list is full nothing is appended and false is
// answered: the caller keeps the record (and frees it).
bool AppendButton(ButtonState *state);
// The first record whose window is window; nullptr when there is none.
ButtonState *FindButton(HWND window);
// Takes the first record of window out of the list, moving the later ones down one place,
// and answers it (nullptr when there is none). The caller frees it.
ButtonState *RemoveButton(HWND window);
