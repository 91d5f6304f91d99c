// The viewer's own Search dialog (the Search button, Search()): the help file's K keywords in
// a list, each once, sorted without regard to case (win95/keywords.h finds them as both
// viewers do), a field above it that picks, as it is typed, the first keyword that
// starts with what it holds (else the first that sorts after it, else the last), and below
// them the topics of the keyword chosen: Show Topics (Enter, or a double click on a keyword)
// lists them and moves to that list, Go To (Enter there, or a double click on a topic) ends
// the dialog with its topic; Cancel (Esc) with none. Choosing a keyword in the list writes
// it into the field.
#pragma once

#include <help_project.h>
#include <windows.h>

namespace viewer {

// Runs the dialog over a help file's keywords, owned by owner: the number of the topic
// chosen, or -1.
int ChooseTopicByKeyword(HWND owner, const helpproject::HelpProject &project);

} // namespace viewer
