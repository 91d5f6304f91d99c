// Macros formatted for the Windows 95 viewer.
#pragma once

#include <windows.h>

// Formats a macro into an 800-byte buffer and sends it. The texts are inserted as they are,
// without escaping. A macro that would not fit whole is not sent at all: a cut macro could
// run something other than what the help file asked for.
void ForwardMacro(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The text, or the empty text for a null pointer.
inline LPCSTR TextOrEmpty(LPCSTR text) { return text ? text : ""; }
