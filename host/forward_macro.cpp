#include "host/forward_macro.h"

#include <cstdarg>
#include <cstdio>

#include "host/globals.h"
#include "host/help_macros.h"

void ForwardMacro(const char *format, ...) {
    char macro[kForwardMacroSize];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(macro, sizeof macro, format, args);
    va_end(args);
    if (length < 0 || length >= kForwardMacroSize)
        return;
    SendHelpMacro(macro);
}
