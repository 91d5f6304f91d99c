// Edit > Copy: the topic's text on the clipboard as CF_TEXT, its lines ending in CR LF, the
// window that copies it the clipboard's owner. False when the clipboard is open elsewhere or
// the text cannot be held.
#pragma once

#include <windows.h>

#include <string>

namespace viewer {

bool CopyTextToClipboard(HWND owner, const std::string &text);

} // namespace viewer
