// Macros passed on to the Windows 95 viewer (KL, EF, SH), built with MacroText in an
// 800-byte buffer: every text is escaped, so a keyword, program, argument or topic reaches
// the viewer exactly as it was given and can never add a macro of its own.
#pragma once

#include <windows.h>

#include "host/macro_text.h"

// Sends the macro when it was built whole (fits). A macro that did not fit is never sent
// cut: the library's message box (string 213) tells the reader that it was not run.
void ForwardMacro(const char *macro, bool fits);

// The text, or the empty text for a null pointer.
inline LPCSTR TextOrEmpty(LPCSTR text) { return text ? text : ""; }
