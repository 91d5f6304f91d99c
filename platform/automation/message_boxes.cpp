// Message boxes as a person sees them: the caption, the text (the box's text statics), the
// buttons, and the answer by a click on the button whose text, without its '&' marks,
// equals the answer without regard to case.
#include "automation_internal.h"

#include "../user/window_internal.h"
#include <win16/host.h>

#include <strings.h>

namespace win16::automation {

namespace {

// The comparison is case-sensitive, so name must be spelled as in ReportedClassName's table:
// "Button", not "BUTTON".
bool IsClass(HWND hwnd, const char *name) {
    return detail::ReportedClassName(hwnd) == name;
}

// Turns "&Yes" into "Yes" and "Save && Exit" into "Save & Exit"; a single '&' at the very end is
// dropped too.
std::string WithoutMnemonics(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
            out += text[++i]; // "&&" is a literal ampersand
        else if (text[i] != '&')
            out += text[i];
    }
    return out;
}

} // namespace

HWND FindMessageBox() {
    for (HWND w : TopLevelWindows())
        if (internal::IsMessageBoxWindow(w))
            return w;
    return HWND{};
}

MessageBoxInfo ReadMessageBox(HWND box) {
    MessageBoxInfo info;
    info.hwnd = box;
    // For any other window the result carries the handle alone; the remaining fields keep their
    // defaults.
    if (!internal::IsMessageBoxWindow(box))
        return info;
    info.owner = GetWindow(box, GW_OWNER);
    info.caption = detail::TextOf(box);
    info.style = internal::MessageBoxStyle(box);
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsClass(c, "Button")) {
            info.buttons.push_back(detail::TextOf(c));
        } else if (IsClass(c, "Static") && (GetWindowLong(c, GWL_STYLE) & 0x0F) != SS_ICON) {
            // Several text statics are joined by line feeds, with none in front of the first. Icon
            // statics were left out above by the type in the low four bits of the style.
            if (!info.text.empty())
                info.text += '\n';
            info.text += detail::TextOf(c);
        }
    }
    return info;
}

bool Answer(HWND box, const std::string &buttonText) {
    if (!internal::IsMessageBoxWindow(box))
        return false;
    // Both sides lose their marks, so "&Yes" as ReadMessageBox reports it and a plain "yes" find
    // the same button.
    std::string wanted = WithoutMnemonics(buttonText);
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsClass(c, "Button") || !IsWindowVisible(c))
            continue;
        if (strcasecmp(WithoutMnemonics(detail::TextOf(c)).c_str(), wanted.c_str()) != 0)
            continue;
        RECT rc;
        GetClientRect(c, &rc);
        // The middle in the button's client coordinates: a 50 by 14 button is clicked at (25, 7).
        detail::PostClick(c, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        detail::Finish(GetWindowTask(c));
        // True means a matching button was clicked, not that the box is gone.
        return true;
    }
    return false;
}

bool AnswerMessageBoxes::Step() {
    HWND box = FindMessageBox();
    if (box == HWND{})
        return false;
    MessageBoxInfo info = ReadMessageBox(box);
    if (info.buttons.empty())
        return false;
    // The count goes up before the answer is tried, whatever Answer then returns.
    ++answered_;
    return Answer(box, info.buttons.front());
}

} // namespace win16::automation
