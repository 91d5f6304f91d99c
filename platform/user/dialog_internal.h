// The dialog manager's own interface inside USER (message boxes build on it).
#pragma once

#include "user_internal.h"

#include <win16/module.h>

#include <functional>

namespace win16::internal {

// Creates a dialog from a template: the "#32770" window (hidden), then configure(dialog),
// WM_SETFONT, the controls, WM_INITDIALOG; a modeless dialog is then shown if its template
// has WS_VISIBLE. Answers 0 when the window or any control can't be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate &t, HWND parent,
                              DLGPROC proc, LPARAM param, bool modal,
                              const std::function<void(HWND)> &configure);
// DialogBox: disables the owner, creates and shows the dialog, runs the modal loop until
// EndDialog, enables the owner, destroys the dialog; answers the result or -1.
int RunDialogBox(HINSTANCE instance, const res::DialogTemplate &t, HWND parent, DLGPROC proc,
                 LPARAM param, const std::function<void(HWND)> &configure);
// ShowWindow tells the dialog manager that a dialog was hidden (during WM_INITDIALOG it then
// stays hidden).
void NoteDialogHidden(HWND hwnd);
// A modal loop (DialogBox or MessageBox) of the task is running; of any task for task 0.
bool AnyModalLoop(HTASK task);

} // namespace win16::internal
