// The media window's per-window record and the list of live media windows, shared by every
// viewer task that has the library loaded.
#pragma once

#include <windows.h>

#include "host/controls/window_records.h"

// The library's instance, kept at start; the media windows are made under it.
extern HINSTANCE MediaInstance;

// One QVMCI window: made on WM_CREATE, freed with its two texts on WM_DESTROY.
struct MediaState {
    HWND window;      // the key of every lookup
    HWND mediaWindow; // the MCI child window; 0 if it could not be made
    WORD mciClass;    // 1 if the class name at creation contains "MCI" (that case exactly)
    int16_t width;    // the media window's client size at the last size query
    int16_t height;
    char *options;    // owned; upper-cased
    char *file;       // owned
};

// The list holds at most this many media windows at a time. A window created while it is
// full gets no record and no media window (see media_create.cpp).
constexpr int kMediaTableSize = 500;

typedef WindowRecordList<MediaState, kMediaTableSize> MediaTableValues;

extern MediaTableValues MediaTable;

// A record owning copies of the two texts; nullptr when memory is short.
MediaState *NewMediaState(HWND window, LPCSTR options, LPCSTR file);
void FreeMediaState(MediaState *state);

// Appends at the end; false (nothing stored) when the list is full.
bool AppendMedia(MediaState *state);
// The first record of the window, or nullptr.
MediaState *FindMedia(HWND window);
// Takes the window's record out of the list, moving the later ones down; nullptr if none.
MediaState *RemoveMedia(HWND window);
