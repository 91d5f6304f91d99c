// The stand-in's clipboard text as another X11 program takes it: the CF_TEXT there (up to
// its zero byte), lines ending in LF instead of CR LF, in UTF-8 (the ANSI characters that
// code page 1252 leaves out dropped) or in ISO 8859-1 (characters outside it as '?').
// False when the clipboard holds no text or is open in a window of the stand-in.
#pragma once

#include <string>

namespace qvview {

bool ClipboardText(bool utf8, std::string &text);

} // namespace qvview
