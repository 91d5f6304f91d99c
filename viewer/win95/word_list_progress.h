// Building the Find tab's word list with a window that shows how far it has come: a small
// window "Find" over Help Topics with the text "Creating the word list..." and a progress bar,
// shown (and the wait cursor set) while the topics are read, a fiftieth of them at a time, the
// bar painted again after each; it goes when the list is made.
#pragma once

#include "word_list.h"

#include <help_project.h>
#include <windows.h>

#include <functional>

namespace viewer::win95 {

WordList BuildWordList(HWND owner, const helpproject::HelpProject &project);

// Called after each part of the build with the progress window, once its bar is painted (nullptr
// for none): for tests that look at the window while the list is built.
void SetWordListStepObserver(std::function<void(HWND window)> observer);

} // namespace viewer::win95
