// The library's message box: a text of the string table, caption "Windows Help", the
// exclamation icon and an OK button, owned by the help window (the running task's
// HelpContext.hwndContext).
#pragma once

#include <windows.h>

constexpr UINT IDS_HELP_PATH_TOO_LONG = 210; // a help file path too long for its buffer
constexpr UINT IDS_NOT_FORWARDED = 213;      // a Windows 95 macro too long to be sent whole
constexpr UINT IDS_SEARCH_OPEN_ELSEWHERE = 214; // the Full Text Search dialog is another window's

// Shows string stringId (cut to 199 characters) and waits for OK.
void ShowLibraryMessage(UINT stringId);
// The same, owned by the window given.
void ShowLibraryMessageTo(HWND owner, UINT stringId);
