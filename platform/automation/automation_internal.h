// Helpers shared by the automation sources.
#pragma once

#include <windows.h>
#include <win16/automation.h>

#include <string>

namespace win16::automation::detail {

// The direct child of window with the id; 0 when none.
HWND ChildById(HWND window, int id);
// The class name as automation reports it: "Button", "Static", "Edit", "ListBox",
// "ComboBox" for the standard controls, else the class's own name.
std::string ReportedClassName(HWND hwnd);
std::string TextOf(HWND hwnd);
// Posts a left click (button down, button up) at a point of hwnd's client area.
void PostClick(HWND hwnd, int x, int y);
// The times of the presses the automation makes: far apart, so that two clicks are never
// taken for a double click, except the second press of a double click (a time just after).
unsigned long NextPressTime();
// After posting input for hwnd's task: outside an input step, dispatch that task's messages.
void Finish(HTASK task);

} // namespace win16::automation::detail
