/*
 * Loads the text into a stack buffer and shows it; a failed load still shows the box, empty.
 */
#include "host/library_message.h"

#include "host/globals.h"

namespace {
constexpr int kMessageSize = 200;
} // namespace

void ShowLibraryMessage(UINT stringId) {
    char text[kMessageSize];
    if (LoadString(LibraryInstance, stringId, text, sizeof text) <= 0)
        text[0] = '\0';
    MessageBox(HelpContext.hwndContext, text, "Windows Help", MB_ICONEXCLAMATION | MB_OK);
}
