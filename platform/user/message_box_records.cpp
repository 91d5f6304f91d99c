// The record of every message box, and how automation recognises one.
#include "user_internal.h"

namespace win16::internal {

void ForgetMessageBoxes() { win16::MessageBoxes().clear(); }

bool IsMessageBoxWindow(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    return w && w->isMessageBox;
}

UINT MessageBoxStyle(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    return w && w->isMessageBox ? w->messageBoxStyle : 0;
}

} // namespace win16::internal

namespace win16 {
std::vector<MessageBoxRecord> &MessageBoxes() {
    static std::vector<MessageBoxRecord> records;
    return records;
}
} // namespace win16
