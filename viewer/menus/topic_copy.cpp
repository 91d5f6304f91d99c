/*
 * Builds a copy of the text with Windows line ends in a movable global block and hands that block
 * to the clipboard.
 */
#include "topic_copy.h"

#include <cstring>

namespace viewer {

bool CopyTextToClipboard(HWND owner, const std::string &text) {
    std::string windows;
    windows.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone "\n" gains a "\r"; one already after "\r" is left, so "a\r\nb" is unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            windows += '\r';
        windows += text[i];
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(windows.size() + 1));
    if (block == HGLOBAL{})
        return false;
    std::memcpy(GlobalLock(block), windows.c_str(), windows.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    // Once this succeeds the system owns the block; only on failure is it freed here.
    bool set = SetClipboardData(CF_TEXT, block) != HANDLE{};
    CloseClipboard();
    if (!set)
        GlobalFree(block);
    return set;
}

} // namespace viewer
