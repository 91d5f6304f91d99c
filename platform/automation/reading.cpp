// Reading the screen: the top-level windows, a window's controls, and the dump.
//
// The dump is one line for the window, then one line per control (z-order), then for list
// and combo boxes one line per item:
//   "Full Text Search" (#32770)
//     102 Edit "word"
//     106 ComboBox "AND" disabled
//       * AND
//         OR
//     109 Button "&Match Case" checked
// The window's line adds " hidden" / " disabled" when that holds; a control's line adds
// " disabled", " hidden", " checked" (or " indeterminate") in that order. The selected item
// is marked with "* ". Tabs, carriage returns and line feeds in texts are written as \t, \r
// and \n so that each control keeps one line. Items of owner-drawn lists that keep no strings
// are shown empty.
#include "automation_internal.h"

#include "../user/window_internal.h"
#include <commctrl.h>
#include <win16/host.h>

#include <sstream>
#include <strings.h>

namespace win16::automation {

namespace detail {

// Ids are compared as 16-bit words, so -1 finds a control whose id reads as 0xFFFF. With duplicate
// ids the first in z-order wins; a dead window or an unknown id gives a null handle.
HWND ChildById(HWND window, int id) {
    if (!IsWindow(window))
        return HWND{};
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (static_cast<WORD>(GetDlgCtrlID(c)) == static_cast<WORD>(id))
            return c;
    return HWND{};
}

// Known classes come back in one fixed spelling whatever case the window reports ("BUTTON" gives
// "Button"), which lets the callers compare with ==. Other names are returned as reported, cut to
// 63 characters by the buffer.
std::string ReportedClassName(HWND hwnd) {
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    static const char *const known[] = {"Button", "Static", "Edit", "ListBox", "ComboBox", WC_TABCONTROL,
                                        PROGRESS_CLASS};
    for (const char *k : known)
        if (strcasecmp(name, k) == 0)
            return k;
    return name;
}

std::string TextOf(HWND hwnd) {
    int length = GetWindowTextLength(hwnd);
    if (length <= 0)
        return std::string();
    // One character more than the length, for the terminating zero that GetWindowText writes; the
    // resize below cuts it off again, along with any part that was not filled.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

} // namespace detail

namespace {

using detail::ReportedClassName;
using detail::TextOf;

// The low four bits of a button's style hold one type number, not separate flags, so they are
// compared as a whole. Push buttons, group boxes and the like have no state to ask for.
bool HasCheckState(DWORD style) {
    switch (style & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

// The items of a list or combo box through its messages (count, length, text).
void ReadItems(HWND hwnd, UINT countMsg, UINT lenMsg, UINT textMsg, UINT selMsg, bool hasStrings,
               ControlInfo &info) {
    LRESULT count = SendMessage(hwnd, countMsg, 0, 0);
    // An error answer is negative, so the loop does not run and the list stays empty.
    for (LRESULT i = 0; i < count; ++i) {
        std::string item;
        if (hasStrings) {
            LRESULT length = SendMessage(hwnd, lenMsg, static_cast<WPARAM>(i), 0);
            if (length > 0) {
                std::string buffer(static_cast<size_t>(length) + 1, '\0');
                LRESULT got = SendMessage(hwnd, textMsg, static_cast<WPARAM>(i),
                                          reinterpret_cast<LPARAM>(buffer.data()));
                // A count of zero, an error, or more than the announced length leaves the item
                // empty.
                if (got > 0 && got <= length)
                    item.assign(buffer.data(), static_cast<size_t>(got));
            }
        }
        // Items without readable text are added as well, so that an index in items stays the
        // control's own index and selection points at the right one.
        info.items.push_back(item);
    }
    LRESULT sel = SendMessage(hwnd, selMsg, 0, 0);
    // LB_ERR and CB_ERR, the answers when nothing is selected, are negative and become -1.
    info.selection = sel >= 0 ? static_cast<int>(sel) : -1;
}

// The tabs of a tab control: their labels and the selected one.
void ReadTabs(HWND hwnd, ControlInfo &info) {
    LRESULT count = SendMessage(hwnd, TCM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Labels are cut to 255 characters and the zero. The buffer starts empty, so a tab whose
        // text is not delivered still takes its place in items.
        char label[256] = "";
        TC_ITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = label;
        item.cchTextMax = sizeof label;
        SendMessage(hwnd, TCM_GETITEM, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        info.items.push_back(label);
    }
    // With no tab selected the control answers -1, the same mark ReadItems uses.
    info.selection = int(SendMessage(hwnd, TCM_GETCURSEL, 0, 0));
}

ControlInfo ReadControl(HWND hwnd) {
    ControlInfo info;
    info.hwnd = hwnd;
    info.id = static_cast<int16_t>(GetDlgCtrlID(hwnd)); // -1 for the usual static id 0xFFFF
    info.className = ReportedClassName(hwnd);
    info.style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    info.text = TextOf(hwnd);
    info.enabled = IsWindowEnabled(hwnd);
    info.visible = IsWindowVisible(hwnd);
    // Other controls are not asked, so their checked keeps its default.
    if (info.className == "Button" && HasCheckState(info.style))
        info.checked = static_cast<int>(SendMessage(hwnd, BM_GETCHECK, 0, 0));
    if (info.className == "ListBox") {
        // An owner-drawn list without LBS_HASSTRINGS answers LB_GETTEXT with the item's data value
        // instead of text, so its texts must not be read. The combo box below follows the same
        // rule with CBS_HASSTRINGS.
        bool ownerDrawn = info.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
        ReadItems(hwnd, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL,
                  !ownerDrawn || (info.style & LBS_HASSTRINGS), info);
    } else if (info.className == "ComboBox") {
        bool ownerDrawn = info.style & (CBS_OWNERDRAWFIXED | 0x0020L);
        ReadItems(hwnd, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL,
                  !ownerDrawn || (info.style & CBS_HASSTRINGS), info);
    } else if (info.className == WC_TABCONTROL) {
        ReadTabs(hwnd, info);
    } else if (info.className == PROGRESS_CLASS) {
        PBRANGE range{};
        // Both limits arrive through range; the TRUE only selects which one is returned, and that
        // result is not used.
        SendMessage(hwnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        info.rangeLow = range.iLow;
        info.rangeHigh = range.iHigh;
        info.position = int(SendMessage(hwnd, PBM_GETPOS, 0, 0));
    }
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // GetWindowRect answers in screen coordinates, while info.rect is in the parent's client
    // coordinates. With the parent's client area starting at (100, 200), a control at (110, 220)
    // on the screen is given at (10, 20). Without a parent the screen rectangle stays.
    if (HWND parent = GetParent(hwnd)) {
        POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
        ScreenToClient(parent, &a);
        ScreenToClient(parent, &b);
        SetRect(&rc, a.x, a.y, b.x, b.y);
    }
    info.rect = rc;
    return info;
}

std::string Escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

WindowInfo Describe(HWND window) {
    WindowInfo info;
    info.hwnd = window;
    // A dead handle gives back the handle alone, with the other fields at their defaults.
    if (!IsWindow(window))
        return info;
    info.caption = TextOf(window);
    char name[64] = {};
    GetClassName(window, name, sizeof name);
    // The name is kept as the window reports it, not passed through ReportedClassName.
    info.className = name;
    info.owner = GetWindow(window, GW_OWNER);
    info.task = GetWindowTask(window);
    info.visible = IsWindowVisible(window);
    info.enabled = IsWindowEnabled(window);
    info.topmost = (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    // "#32770" is the system's dialog class; a dialog made with a class of its own is not marked
    // here.
    info.isDialog = info.className == "#32770";
    info.isMessageBox = internal::IsMessageBoxWindow(window);
    GetWindowRect(window, &info.rect);
    return info;
}

// Hidden windows are included, in the order TopLevelWindows gives them; Find, in contrast, skips
// them.
std::vector<WindowInfo> Windows() {
    std::vector<WindowInfo> all;
    for (HWND w : TopLevelWindows())
        all.push_back(Describe(w));
    return all;
}

HWND Active() { return GetActiveWindow(); }

// The word "active" is reserved for the active window, so a window with that caption cannot be
// found by it. Any other caption must match in full and in case, and the first visible match wins.
HWND Find(const std::string &caption) {
    if (caption == "active")
        return Active();
    for (HWND w : TopLevelWindows())
        if (IsWindowVisible(w) && TextOf(w) == caption)
            return w;
    return HWND{};
}

// Only direct children are read; controls nested inside another control do not appear.
std::vector<ControlInfo> Controls(HWND window) {
    std::vector<ControlInfo> all;
    if (!IsWindow(window))
        return all;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        all.push_back(ReadControl(c));
    return all;
}

// An id that is not there gives a default ControlInfo, not an error.
ControlInfo Control(HWND window, int id) {
    HWND c = detail::ChildById(window, id);
    if (!c)
        return ControlInfo{};
    return ReadControl(c);
}

std::string Dump(HWND window) {
    std::ostringstream out;
    if (!IsWindow(window))
        return "(no window)\n";
    WindowInfo w = Describe(window);
    out << '"' << Escaped(w.caption) << "\" (" << w.className << ')';
    if (!w.visible)
        out << " hidden";
    if (!w.enabled)
        out << " disabled";
    out << '\n';
    // The controls are read afresh for each dump. Ids print signed, so a static with id 0xFFFF
    // shows as -1.
    for (const ControlInfo &c : Controls(window)) {
        out << "  " << c.id << ' ' << c.className << " \"" << Escaped(c.text) << '"';
        if (!c.enabled)
            out << " disabled";
        if (!c.visible)
            out << " hidden";
        if (c.checked == 1)
            out << " checked";
        else if (c.checked == 2)
            out << " indeterminate";
        // Progress bars get a suffix of their own, such as " position=30 of 0..100".
        if (c.className == PROGRESS_CLASS)
            out << " position=" << c.position << " of " << c.rangeLow << ".." << c.rangeHigh;
        out << '\n';
        // The index is compared as an int so that a selection of -1 matches no item and no line is
        // marked. Tab labels are in items too and print the same way.
        for (size_t i = 0; i < c.items.size(); ++i)
            out << "    " << (static_cast<int>(i) == c.selection ? "* " : "  ")
                << Escaped(c.items[i]) << '\n';
    }
    return out.str();
}

} // namespace win16::automation
