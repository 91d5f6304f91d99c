// What the steps of a script print: the transcript's formats, one function a kind of output.
#pragma once

#include <win16/automation.h>

#include <string>
#include <vector>

namespace viewer {
class Instance;
}

namespace viewer::script {

std::string Quote(const std::string &s);
// A window's caption ("" for none).
std::string Caption(HWND hwnd);
// "  101 ListBox "" enabled visible items=["a", "b"] selection=0 top=0"
std::string DescribeControl(const win16::automation::ControlInfo &c);
// "window "Printer Help" class=MS_WINHELP visible enabled" and a line for each control, or
// the text and buttons of a message box.
std::string DescribeWindow(HWND hwnd);
// A line for each top-level window: ""Printer Help" class=MS_WINHELP visible dialog owner=..."
std::string DescribeWindows(const std::vector<win16::automation::WindowInfo> &windows);
// "at 10,20 size 300x200", with " maximized" or " minimized" when the window is so
std::string DescribePlace(HWND hwnd);
// The topic an instance shows: its number, context and title, its text ("  | " lines), its
// hotspots and its window references, each with the window made for it (if any).
std::string DescribeTopic(const Instance &instance);
// "instance 1: /.../PRINTER.HLP", and the topic shown when there is one.
std::string DescribeInstance(const Instance &instance, bool withTopic);

} // namespace viewer::script
