// Helpers shared by the standard controls: per-control state kept by window handle, the
// notifications to the parent, and text copies that never pass the caller's buffer.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace win16::internal {

// The state of every control of one class, keyed by window handle. Get hands out a shared
// pointer so that a control destroyed while it handles a message (a notification whose
// receiver destroys it) keeps its state until the handler returns.
template <class State> class StateTable {
public:
    std::shared_ptr<State> Get(HWND hwnd) {
        auto &slot = states_[static_cast<WORD>(hwnd)];
        if (!slot)
            slot = std::make_shared<State>();
        return slot;
    }
    std::shared_ptr<State> Find(HWND hwnd) const {
        auto it = states_.find(static_cast<WORD>(hwnd));
        return it == states_.end() ? nullptr : it->second;
    }
    void Drop(HWND hwnd) { states_.erase(static_cast<WORD>(hwnd)); }
    void Clear() { states_.clear(); }

private:
    std::unordered_map<WORD, std::shared_ptr<State>> states_;
};

// WM_COMMAND to the parent with the Windows 3.1 packing: wParam = the control's id,
// lParam = MAKELPARAM(control, code).
void NotifyParent(HWND control, int code);

// A 16-bit index that travels in wParam, read as signed (0xFFFF is -1).
inline int SignedIndex(WPARAM wParam) { return static_cast<int16_t>(wParam); }

// WM_GETTEXT semantics: copies at most size - 1 characters and a terminating zero into
// buffer and answers the number of characters copied; nothing is written when size is 0
// or buffer is null.
LRESULT CopyTextOut(const std::string &text, WPARAM size, LPARAM buffer);

// The text an lParam points to ("" for a null pointer).
inline std::string TextArg(LPARAM lParam) {
    const char *p = reinterpret_cast<const char *>(lParam);
    return p ? std::string(p) : std::string();
}

// WM_PAINT of a control: BeginPaint, the paint hook, EndPaint.
void PaintWithHook(HWND hwnd);

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// Text measured in a control's font (the one WM_SETFONT gave it, else the system font), as
// the control itself knows it: nothing is asked of its window procedure.
class ControlText {
public:
    explicit ControlText(HWND control);
    ~ControlText();
    ControlText(const ControlText &) = delete;
    ControlText &operator=(const ControlText &) = delete;
    int Width(const char *text, int count) const;
    int Height() const; // of a line: the font's cell
private:
    HWND control_;
    HDC hdc_;
    HGDIOBJ old_;
};

// Comparison of ANSI texts as the list boxes order and search them: lstrcmpi's order (the
// language driver's, case ignored), and a prefix that matches without regard to case.
int CompareNoCase(const std::string &a, const std::string &b);
bool StartsWithNoCase(const std::string &text, const std::string &prefix);

} // namespace win16::internal
