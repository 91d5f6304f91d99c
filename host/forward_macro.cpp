/*
 * Acts as the gate before SendHelpMacro: an incomplete macro ends in a message instead.
 */
#include "host/forward_macro.h"

#include "host/help_macros.h"
#include "host/library_message.h"

void ForwardMacro(const char *macro, bool fits) {
    if (!fits) {
        ShowLibraryMessage(IDS_NOT_FORWARDED);
        return;
    }
    SendHelpMacro(macro);
}
