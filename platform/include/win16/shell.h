// SHELL: opening documents and starting programs.
#pragma once

#include "types.h"

extern "C" {

// Opens or runs lpFile with lpParameters. Answers a value above 32 on success, else an error
// code (2 file not found, 31 no association). Programs are started from an argument vector,
// never through a command interpreter.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                       LPCSTR lpDirectory, int nShowCmd);

// Starts the program of a command line (program name, then arguments separated by blanks;
// double quotes group an argument). Answers a value above 31 on success.
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);

} // extern "C"
