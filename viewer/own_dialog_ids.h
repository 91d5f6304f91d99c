// The control ids of the viewer's Search dialog (search_dialog.cpp) and History window
// (history_window.cpp), shared by the resource script (winhelp.rc) and the code.
#pragma once

#define IDC_SEARCH_WORD 101
#define IDC_SEARCH_KEYWORDS 102
#define IDC_SEARCH_TOPICS 103
#define IDC_SEARCH_GOTO 104

#define IDC_HISTORY_LIST 101
