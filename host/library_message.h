// The library's message box: a text of the string table, caption "Windows Help", the
// exclamation icon and an OK button, owned by the help window (HelpContext.hwndContext).
#pragma once

#include <windows.h>

constexpr UINT IDS_NOT_FORWARDED = 213; // a Windows 95 macro too long to be sent whole

// Shows string stringId (cut to 199 characters) and waits for OK.
void ShowLibraryMessage(UINT stringId);
