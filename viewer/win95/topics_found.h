// The Windows 95 viewer's Topics Found dialog: the titles of the topics a keyword link or an
// index entry found, sorted, the first selected; Display (Enter) or a double click chooses one,
// Cancel (Esc, Close) none.
#pragma once

#include <help_project.h>
#include <windows.h>

#include <string>
#include <vector>

namespace viewer::win95 {

// Shows the dialog over owner with these topics; answers the chosen topic's number, or -1.
int ChooseTopic(HWND owner, const helpproject::HelpProject &project, const std::vector<int> &topics);

// Adds topics to a sorted list box by their names, each row's item data its topic number;
// stops when the list is full (LB_ERRSPACE).
void ListTopics(HWND list, const helpproject::HelpProject &project, const std::vector<int> &topics);
// The topic number of the selected row of such a list, or -1.
int SelectedTopic(HWND list);

} // namespace viewer::win95
