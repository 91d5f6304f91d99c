/*
 * Renders windows, controls, topics and viewer instances as the text a script prints. The
 * functions keep no state: they read what is on the screen or in the instance at the moment of the
 * call and return finished lines. DescribeWindow is built from the smaller pieces, putting the
 * scroll bar lines first and then either the text of a message box or a line for each control.
 * Captions and control texts go through Quote, so an empty one still shows as a pair of quotes.
 */
#include "transcript.h"

#include <commctrl.h>
#include <viewer.h>

#include <sstream>
#include <tuple>

namespace viewer::script {
namespace {

namespace au = win16::automation;

// Topic texts are in the ANSI code page; the transcript is UTF-8 (Latin-1 covers the
// letters a help text uses).
std::string Utf8(const std::string &ansi) {
    // A byte from 0x80 up becomes the two-byte UTF-8 form of the code point with the same value:
    // 0xE9 gives 0xC3 0xA9.
    std::string out;
    // The unsigned type matters: as a signed char, 0xE9 would be negative and pass the test for
    // plain ASCII.
    for (unsigned char c : ansi) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

std::string Quote(const std::string &s) { return "\"" + s + "\""; }

std::string Caption(HWND hwnd) {
    if (hwnd == HWND{})
        return "";
    // Longer captions are cut to 255 characters, and the cleared buffer gives "" when there is no
    // text to fetch.
    char buffer[256] = "";
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

std::string DescribeControl(const au::ControlInfo &c) {
    std::ostringstream s;
    s << "  " << c.id << " " << c.className << " " << Quote(c.text);
    s << (c.enabled ? " enabled" : " disabled") << (c.visible ? " visible" : " hidden");
    // A negative value leaves the field out; 0 is printed, so an unchecked box differs from a
    // control without a check state.
    if (c.checked >= 0)
        s << " checked=" << c.checked;
    if (c.className == PROGRESS_CLASS)
        s << " position=" << c.position << " of " << c.rangeLow << ".." << c.rangeHigh;
    // A list that has neither items nor a selection prints nothing here, while one with items and
    // no selection still prints its negative selection.
    if (!c.items.empty() || c.selection >= 0) {
        s << " items=[";
        for (size_t i = 0; i < c.items.size(); ++i)
            s << (i ? ", " : "") << Quote(c.items[i]);
        s << "] selection=" << c.selection;
        // A list box's top row: what scrolling (its scroll bar, the keys) has moved.
        if (c.className == "ListBox")
            s << " top=" << static_cast<int16_t>(SendMessage(c.hwnd, LB_GETTOPINDEX, 0, 0));
    }
    return s.str();
}

// The scroll bars a window shows, a line each: "  vertical scroll bar 0..860 at 120".
std::string DescribeScrollBars(HWND hwnd) {
    std::string out;
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    for (auto [bar, bit, name] : {std::tuple{SB_VERT, WS_VSCROLL, "vertical"}, std::tuple{SB_HORZ, WS_HSCROLL, "horizontal"}}) {
        // The style bit decides whether a bar is listed, whatever its range.
        if (!(style & bit))
            continue;
        int low = 0, high = 0;
        GetScrollRange(hwnd, bar, &low, &high);
        out += std::string("  ") + name + " scroll bar " + std::to_string(low) + ".." + std::to_string(high) + " at " +
               std::to_string(GetScrollPos(hwnd, bar)) + "\n";
    }
    return out;
}

std::string DescribeWindow(HWND hwnd) {
    au::WindowInfo w = au::Describe(hwnd);
    std::string out = "window " + Quote(w.caption) + " class=" + w.className + (w.visible ? " visible" : " hidden") +
                      (w.enabled ? " enabled" : " disabled") + "\n" + DescribeScrollBars(hwnd);
    // A message box returns early: its text and buttons stand in for the control lines, with the
    // buttons together on one line.
    if (w.isMessageBox) {
        au::MessageBoxInfo box = au::ReadMessageBox(hwnd);
        out += "  text " + Quote(box.text) + "\n  buttons";
        for (const auto &b : box.buttons)
            out += " " + Quote(b);
        return out + "\n";
    }
    for (const auto &c : au::Controls(hwnd))
        out += DescribeControl(c) + "\n";
    return out;
}

std::string DescribeWindows(const std::vector<au::WindowInfo> &windows) {
    std::string out;
    for (const auto &w : windows) {
        out += Quote(w.caption) + " class=" + w.className + (w.visible ? " visible" : " hidden");
        // Only the disabled state is printed in this list, unlike in DescribeWindow, which names
        // both.
        if (!w.enabled)
            out += " disabled";
        // Tested before isDialog, so a window that is both is listed as a message box.
        if (w.isMessageBox)
            out += " messagebox";
        else if (w.isDialog)
            out += " dialog";
        if (w.owner != HWND{})
            out += " owner=" + Quote(Caption(w.owner));
        out += "\n";
    }
    return out;
}

std::string DescribePlace(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // At most one state is printed, and a window of normal size gets none.
    std::string state = IsZoomed(hwnd) ? " maximized" : IsIconic(hwnd) ? " minimized" : "";
    return "at " + std::to_string(rc.left) + "," + std::to_string(rc.top) + " size " +
           std::to_string(rc.right - rc.left) + "x" + std::to_string(rc.bottom - rc.top) + state + "\n";
}

// Needs an instance that shows a topic, since the pointer is used without a test; DescribeInstance
// does test it.
std::string DescribeTopic(const Instance &instance) {
    const helpproject::Topic *t = instance.topic();
    std::string out = "topic " + std::to_string(t->number) + " " + Quote(t->contexts.empty() ? "" : t->contexts.front()) +
                      ": " + t->title + "\n";
    std::istringstream text(Utf8(t->text));
    std::string l;
    while (std::getline(text, l))
        out += "  | " + l + "\n";
    for (const auto &h : t->hotspots)
        out += "  hotspot " + Quote(h.text) + " -> " + h.target + "\n";
    // The topic's window references, each with the window made for it (if any).
    const auto &made = instance.embeddedWindows();
    // Walks both lists at once, relying on the windows made being in the order of the references.
    // next moves on only at a match: with references A, B, C and windows made for A and C, B
    // prints "not created" and C still finds the second window.
    size_t next = 0;
    for (const auto &ref : t->windows) {
        out += "  window " + ref.className + " of " + ref.library + " " + Quote(ref.authorData);
        if (next < made.size() && made[next].ref.className == ref.className &&
            made[next].ref.authorData == ref.authorData) {
            out += " " + std::to_string(made[next].width) + "x" + std::to_string(made[next].height) + "\n";
            ++next;
        } else {
            out += " not created\n";
        }
    }
    return out;
}

std::string DescribeInstance(const Instance &instance, bool withTopic) {
    std::string out = "instance " + std::to_string(instance.number()) + ": " + instance.helpFile() + "\n";
    if (withTopic && instance.topic())
        out += "topic " + std::to_string(instance.topicNumber()) + ": " + instance.topic()->title + "\n";
    return out;
}

} // namespace viewer::script
