// The Windows 95 viewer's ExecFile and ShortCut: programs started as the viewer starts them,
// the program and its arguments handed to the shell's ShellExecute (an argument vector, never
// a command interpreter), each request logged as before ("execfile ...", "shortcut ...") and
// the shell's start too ("exec function=ShellExecute ...").
//
// ExecFile(program, arguments, show, topic): starts the program (or opens the document) with
// the show state. ShortCut(class, program, wParam, lParam, topic): looks for a top-level window
// of the class; when there is none it starts the program (SW_SHOWNORMAL) and looks once more
// at once, without waiting for it; a window found is activated and posted WM_COMMAND with the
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

// The one place where the viewer itself starts a program for a help file (function: the
// macro that asks).
ProgramStart StartProgram(Instance &instance, const std::string &function, const std::string &program,
                          const std::string &arguments, int show);

void ExecFile(Instance &instance, const std::string &program, const std::string &arguments, int show,
              const std::string &topic);
void ShortCut(Instance &instance, const std::string &windowClass, const std::string &program, long wParam, long lParam,
              const std::string &topic);

} // namespace viewer::win95
