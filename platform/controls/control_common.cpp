/*
 * Carries the painting hooks and the small services that control window procedures share. One
 * paint hook and one edge hook serve all controls, and setting either replaces the previous one.
 * Font and text come straight from the window record, with a fallback when there is none;
 * ControlText measures with that font for as long as it lives.
 */
#include "control_common.h"

#include "controls_internal.h"
#include "../gdi/gdi_user.h"
#include "../user/ansi_collation.h"
#include "../user/window_internal.h"

#include <cstring>

namespace win16::internal {

namespace {
ControlPaintHook paintHook = nullptr;
ControlEdgeHook edgeHook = nullptr;

unsigned char Fold(char c) { return AnsiLowerChar(static_cast<unsigned char>(c)); }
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
    // size is at least 1 here, so size - 1 cannot wrap. "Hello" with size 4 copies 3 characters,
    // puts the zero at out[3] and returns 3.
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
    // Runs even without a hook: the BeginPaint/EndPaint pair validates the update region,
    // otherwise WM_PAINT would keep coming.
    EndPaint(hwnd, &ps);
}

HFONT ControlFont(HWND control) {
    Window *w = FindWindowRecord(control);
    return w && w->font ? w->font : HFONT(WORD(GetStockObject(SYSTEM_FONT)));
}

const std::string &ControlWindowText(HWND control) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    Window *w = FindWindowRecord(control);
    return w ? w->text : none;
}

ControlText::ControlText(HWND control) : control_(control), hdc_(GetDC(control)) {
    old_ = SelectObject(hdc_, HGDIOBJ(ControlFont(control)));
}

ControlText::~ControlText() {
    // The old font goes back before the DC is released.
    SelectObject(hdc_, old_);
    ReleaseDC(control_, hdc_);
}

int ControlText::Width(const char *text, int count) const {
    return count > 0 ? LOWORD(GetTextExtent(hdc_, text, count)) : 0;
}

int ControlText::Height() const { return FontLineHeight(hdc_); }

int CompareNoCase(const std::string &a, const std::string &b) { return lstrcmpi(a.c_str(), b.c_str()); }

bool StartsWithNoCase(const std::string &text, const std::string &prefix) {
    // Keeps text[i] in range below; an empty prefix matches every text.
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Fold(text[i]) != Fold(prefix[i]))
            return false;
    return true;
}

} // namespace win16::internal
