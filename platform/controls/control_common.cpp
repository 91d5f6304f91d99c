#include "control_common.h"

#include "controls_internal.h"

#include <cstring>

namespace win16::internal {

namespace {
ControlPaintHook paintHook = nullptr;
ControlEdgeHook edgeHook = nullptr;

unsigned char Fold(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // ASCII and the Latin-1 letters of the ANSI character set fold to lower case.
    if (u >= 'A' && u <= 'Z')
        return static_cast<unsigned char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return static_cast<unsigned char>(u + 32);
    return u;
}
} // namespace

void SetControlPaintHook(ControlPaintHook hook) { paintHook = hook; }
ControlPaintHook GetControlPaintHook() { return paintHook; }
void SetControlEdgeHook(ControlEdgeHook hook) { edgeHook = hook; }
int ControlFaceEdge(HWND control) { return edgeHook ? edgeHook(control) : 0; }

void NotifyParent(HWND control, int code) {
    HWND parent = GetParent(control);
    if (!parent)
        return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                MAKELPARAM(control, static_cast<WORD>(code)));
}

LRESULT CopyTextOut(const std::string &text, WPARAM size, LPARAM buffer) {
    char *out = reinterpret_cast<char *>(buffer);
    if (!out || size == 0)
        return 0;
    size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

void PaintWithHook(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (paintHook && hdc)
        paintHook(hwnd, hdc);
    EndPaint(hwnd, &ps);
}

int CompareNoCase(const std::string &a, const std::string &b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = Fold(a[i]), y = Fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCase(const std::string &text, const std::string &prefix) {
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Fold(text[i]) != Fold(prefix[i]))
            return false;
    return true;
}

} // namespace win16::internal
