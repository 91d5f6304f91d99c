// Naming a window as a script step does: a caption (in double quotes when it has blanks) or
// "active", followed by a path to a window inside it, one step after the other without blanks:
// /ID (the child with that control id), /CLASS (the first child of that class in z-order, the
// class name without regard to case) or /CLASS#N (the Nth, from 1). "Printer Help"/MS_WINTOPIC/QVBTN#2
// is the second embedded button of the topic shown. Tests name windows the same way.
#pragma once

#include <windows.h>

#include <string>

namespace viewer {

// The window a path names; HWND{} with why set ("no window "X" is open", ""X"/MS_WINTOPIC has
// no window "QVBTN#3" inside it", ...) when there is none.
HWND FindWindowPath(const std::string &path, std::string &why);
// One step of a path below parent: ID, CLASS or CLASS#N; HWND{} when there is no such child.
HWND ChildByStep(HWND parent, const std::string &step);

} // namespace viewer
