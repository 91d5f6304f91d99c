/*
 * Follows a textual path down the window tree. FindWindowPath finds the top-level window from the
 * first word, then hands each further step to ChildByStep, which searches direct children only. A
 * step that fails ends the walk with a null handle and a reason that quotes the path reached so
 * far.
 */
#include "window_path.h"

#include "script_line.h"

#include <help_project.h>
#include <win16/automation.h>

namespace viewer {
namespace {

bool EqualClass(HWND hwnd, const std::string &name) {
    char cls[64] = {0};
    GetClassName(hwnd, cls, sizeof cls);
    return helpproject::EqualNoCase(cls, name);
}

std::string Quote(const std::string &s) { return "\"" + s + "\""; }

} // namespace

HWND ChildByStep(HWND parent, const std::string &step) {
    int id = 0;
    if (script::ToInt(step, id)) {
        // Ids are compared as 16-bit words, so a step of -1 finds a control whose id reads as
        // 65535.
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (static_cast<WORD>(GetDlgCtrlID(c)) == static_cast<WORD>(id))
                return c;
        return HWND{};
    }
    std::string cls = step;
    int nth = 1;
    // A '#' at the very start belongs to the class name: "#32770" is a class, "#32770#2" its
    // second child.
    size_t hash = step.rfind('#');
    if (hash != std::string::npos && hash > 0 && script::ToInt(step.substr(hash + 1), nth))
        cls = step.substr(0, hash);
    // The count drops only on a class match, because && tests the class first.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (EqualClass(c, cls) && --nth == 0)
            return c;
    return HWND{};
}

HWND FindWindowPath(const std::string &text, std::string &why) {
    std::string path = text;
    std::string first = script::Word(path);
    HWND hwnd = first == "active" ? win16::automation::Active() : win16::automation::Find(first);
    if (hwnd == HWND{}) {
        why = "no window " + Quote(first) + " is open";
        return HWND{};
    }
    std::string reached = Quote(first);
    while (!path.empty()) {
        if (path[0] != '/') {
            why = "a window path goes on with /ID, /CLASS or /CLASS#N, not " + Quote(path);
            return HWND{};
        }
        // From "/MS_WINTOPIC/QVBTN#2" this takes "MS_WINTOPIC" and leaves "/QVBTN#2"; the last
        // step leaves an empty path, which ends the loop.
        size_t next = path.find('/', 1);
        std::string step = path.substr(1, next == std::string::npos ? std::string::npos : next - 1);
        path = next == std::string::npos ? "" : path.substr(next);
        HWND child = ChildByStep(hwnd, step);
        if (child == HWND{}) {
            why = reached + " has no window " + Quote(step) + " inside it";
            return HWND{};
        }
        hwnd = child;
        reached += "/" + step;
    }
    return hwnd;
}

} // namespace viewer
