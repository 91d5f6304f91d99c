/*
 * Starts programs for the two macros and tells what became of the start. Both macros log their
 * request and go through StartProgram, which asks the program policy before it calls Windows. Its
 * answer has three values because the macros act on Failed alone, with a topic or a message, and
 * stay silent on Refused.
 */
#include "programs.h"

#include "../viewer.h"

#include <windows.h>

namespace viewer::win95 {
namespace {

constexpr UINT kFirstInstance = 32; // ShellExecute and WinExec answer 32 or more when they started

// A program that did not start: its topic instead, or the viewer's message.
void NotStarted(Instance &instance, const std::string &program, const std::string &topic) {
    if (!topic.empty())
        instance.Jump("", "", topic);
    else
        instance.Report("Cannot run the program \"" + program + "\".");
}

} // namespace

ProgramStart StartProgram(Instance &instance, const std::string &function, const Program &program, int show) {
    // The check stands before either call, so a refused request reaches neither WinExec nor
    // ShellExecute.
    if (!instance.viewer().programs().MayStartProgram(instance, function, program.program, program.arguments))
        return ProgramStart::Refused;
    // Both functions report errors as values below 32, so one threshold serves for both. The
    // arguments go to ShellExecute only; WinExec takes them as part of the command line in
    // program.
    const UINT started =
        program.commandLine
            ? WinExec(program.program.c_str(), UINT(show))
            : WORD(ShellExecute(instance.app(), "open", program.program.c_str(), program.arguments.c_str(), nullptr, show));
    instance.viewer().log().Sync();
    return started >= kFirstInstance ? ProgramStart::Started : ProgramStart::Failed;
}

void ExecFile(Instance &instance, const std::string &program, const std::string &arguments, int show,
              const std::string &topic) {
    instance.viewer().log().Add("execfile", {TextField("program", program), TextField("arguments", arguments),
                                             NumberField("show", show), TextField("topic", topic)});
    if (StartProgram(instance, "ExecFile", Program{program, arguments, false}, show) == ProgramStart::Failed)
        NotStarted(instance, program, topic);
}

void ShortCut(Instance &instance, const std::string &windowClass, const std::string &program, long wParam, long lParam,
              const std::string &topic) {
    instance.viewer().log().Add("shortcut", {TextField("class", windowClass), TextField("program", program),
                                             NumberField("wparam", wParam), NumberField("lparam", lParam),
                                             TextField("topic", topic)});
    HWND window = FindWindow(windowClass.c_str(), nullptr);
    if (window == HWND{}) {
        // Only Failed leaves here. After Refused the second lookup still runs, and when it finds
        // no window the macro ends quietly below.
        if (StartProgram(instance, "ShortCut", Program{program, "", true}, SW_SHOWNORMAL) == ProgramStart::Failed) {
            NotStarted(instance, program, topic);
            return;
        }
        window = FindWindow(windowClass.c_str(), nullptr);
    }
    if (window == HWND{})
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetActiveWindow(window);
    // Posted, not sent, so the viewer does not wait for the other program to handle the command. A
    // wParam of 65541 (0x10005) arrives as 5.
    PostMessage(window, WM_COMMAND, WPARAM(WORD(wParam)), LPARAM(LONG(lParam)));
}

} // namespace viewer::win95
