// EXECFILE and SHORTCUT: opening a program or document, and activating (or starting) a
// program and sending it a command. Neither reports a failure.
#include "host/exports.h"
#include "host/forward_macro.h"
#include "host/globals.h"

WORD EXECFILE(LPCSTR program, LPCSTR arguments, WORD showCommand, LPCSTR topicId) {
    if (OnWindows95) {
        char macro[kForwardMacroSize];
        MacroText text(macro, sizeof macro);
        text.Raw("EF(").Quoted(program).Raw(",").Quoted(arguments).Raw(",");
        text.Number((int16_t)showCommand).Raw(",").Quoted(topicId).Raw(")");
        ForwardMacro(macro, text.Fits());
        return 0;
    }
    ShellExecute((HWND)0, nullptr, TextOrEmpty(program), TextOrEmpty(arguments), nullptr,
                 (int16_t)showCommand);
    return 0;
}

WORD SHORTCUT(LPCSTR windowClass, LPCSTR program, LONG wParam, LONG lParam, LPCSTR topicId) {
    if (OnWindows95) {
        char macro[kForwardMacroSize];
        MacroText text(macro, sizeof macro);
        text.Raw("SH(").Quoted(windowClass).Raw(",").Quoted(program).Raw(",").Number((long)wParam);
        text.Raw(",").Number((long)lParam).Raw(",").Quoted(topicId).Raw(")");
        ForwardMacro(macro, text.Fits());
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
