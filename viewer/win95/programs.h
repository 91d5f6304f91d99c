// The Windows 95 viewer's ExecFile and ShortCut: programs started as the viewer starts them,
// through the shell, which starts a program from an argument vector and never through a
// command interpreter; each request is logged as before ("execfile ...", "shortcut ...") and
// the shell's start too ("exec function=ShellExecute ...").
//
// ExecFile(program, arguments, show, topic): the program (or the document, opened by its
// program) and its arguments to ShellExecute, with the show state. ShortCut(class, program,
// wParam, lParam, topic): looks for a top-level window of the class; when there is none it
// starts the program, a command line (the program and its arguments, blanks between them,
// double quotes around one with blanks), with WinExec and SW_SHOWNORMAL, and looks once more
// at once, without waiting for it; a window found is activated (restored first when it is
// minimized) and posted WM_COMMAND with the
// low 16 bits of wParam (WPARAM is 16 bits wide) and lParam. When a program cannot be started,
// a topic given is shown instead (a jump to it); without one the viewer says so ("Cannot run
// the program "X"."). A class never found after a start leaves everything as it was.
#pragma once

#include <string>

namespace viewer {
class Instance;
}

namespace viewer::win95 {

enum class ProgramStart { Started, Failed, Refused };

// What is started: a program (or document) and its arguments, or a command line.
struct Program {
    std::string program;   // ShellExecute's file, or WinExec's command line
    std::string arguments; // ShellExecute's parameters
    bool commandLine = false;
};

// The one place where the viewer itself starts a program for a help file (function: the
// macro that asks), and so the one place for the check of whether it may: with programs
// refused (--no-programs, program_policy.h) nothing starts, the request is logged and told,
// and the answer is Refused (no topic is shown in its place, no other message).
ProgramStart StartProgram(Instance &instance, const std::string &function, const Program &program, int show);

void ExecFile(Instance &instance, const std::string &program, const std::string &arguments, int show,
              const std::string &topic);
void ShortCut(Instance &instance, const std::string &windowClass, const std::string &program, long wParam, long lParam,
              const std::string &topic);

} // namespace viewer::win95
