// EXECFILE and SHORTCUT: opening a program or document, and activating (or starting) a
// program and sending it a command. Neither reports a failure.
#include "host/exports.h"
#include "host/forward_macro.h"
#include "host/globals.h"

WORD EXECFILE(LPCSTR program, LPCSTR arguments, WORD showCommand, LPCSTR topicId) {
    if (OnWindows95) {
        ForwardMacro("EF(\"%s\",\"%s\",%d,\"%s\")", TextOrEmpty(program), TextOrEmpty(arguments),
                     (int16_t)showCommand, TextOrEmpty(topicId));
        return 0;
    }
    ShellExecute((HWND)0, nullptr, TextOrEmpty(program), TextOrEmpty(arguments), nullptr,
                 (int16_t)showCommand);
    return 0;
}

WORD SHORTCUT(LPCSTR windowClass, LPCSTR program, LONG wParam, LONG lParam, LPCSTR topicId) {
    if (OnWindows95) {
        ForwardMacro("SH(\"%s\",\"%s\",%ld,%ld,\"%s\")", TextOrEmpty(windowClass),
                     TextOrEmpty(program), (long)wParam, (long)lParam, TextOrEmpty(topicId));
        return 0;
    }
    HWND window = FindWindow(TextOrEmpty(windowClass), nullptr);
    if (window == 0) {
        WinExec(TextOrEmpty(program), SW_RESTORE);
        // Looked for once more at once: a program that is still starting is not waited for.
        window = FindWindow(TextOrEmpty(windowClass), nullptr);
    }
    if (window == 0)
        return 0;
    ShowWindow(window, SW_RESTORE);
    PostMessage(window, WM_COMMAND, LOWORD(wParam), (LPARAM)lParam);
    return 0;
}
