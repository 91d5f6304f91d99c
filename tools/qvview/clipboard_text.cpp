/*
 * Copies the clipboard's CF_TEXT into a string of the caller's, turning each byte into its Unicode
 * value and that into UTF-8 or one ISO 8859-1 byte. The clipboard is opened, read and closed
 * within the one call.
 */
#include "clipboard_text.h"

#include <win16/host.h>
#include <windows.h>

#include <cstring>

namespace qvview {
namespace {

void PutUtf8(uint32_t c, std::string &out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        // Three bytes reach the highest code page 1252 character: the euro sign, 0x20AC, gives E2
        // 82 AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

bool ClipboardText(bool utf8, std::string &text) {
    text.clear();
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(HWND{}))
        return false;
    HANDLE data = GetClipboardData(CF_TEXT);
    const char *bytes = data != HANDLE{} ? static_cast<const char *>(GlobalLock(data)) : nullptr;
    if (bytes != nullptr) {
        size_t length = strnlen(bytes, GlobalSize(data));
        for (size_t i = 0; i < length; ++i) {
            unsigned char c = static_cast<unsigned char>(bytes[i]);
            // Only a CR directly before an LF is dropped; a lone CR, or one at the very end,
            // stays.
            if (c == '\r' && i + 1 < length && bytes[i + 1] == '\n')
                continue;
            uint32_t u = win16::AnsiToUnicode(c);
            if (utf8) {
                if (u != 0)
                    PutUtf8(u, text);
            } else {
                text += u != 0 && u < 0x100 ? char(c) : '?';
            }
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes != nullptr;
}

} // namespace qvview
