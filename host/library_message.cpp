/*
 * Loads a string-table text into a local buffer and shows it in a modal box, by default over the
 * running task's help window.
 */
#include "host/library_message.h"

#include "host/globals.h"
#include "host/task_record.h"

namespace {
constexpr int kMessageSize = 200;
} // namespace

void ShowLibraryMessage(UINT stringId) { ShowLibraryMessageTo(HelpContext().hwndContext, stringId); }

void ShowLibraryMessageTo(HWND owner, UINT stringId) {
    char text[kMessageSize];
    // A string that cannot be loaded gives an empty box, not uninitialised text.
    if (LoadString(LibraryInstance, stringId, text, sizeof text) <= 0)
        text[0] = '\0';
    MessageBox(owner, text, "Windows Help", MB_ICONEXCLAMATION | MB_OK);
}
