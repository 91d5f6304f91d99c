// Library-wide values of the host binding: one copy in the library's single data segment,
// shared by every viewer task that has qvnav loaded. All are zero or empty at load. Only what
// the library's rules make one for all tasks is kept here; what belongs to one help window
// (its help context, its last request, its contents, its dialogs' state) is in its task's
// record (host/task_record.h).
#pragma once

#include <windows.h>

// Buffer sizes, each including the terminating zero.
constexpr int kHelpPathSize = 170;          // HelpContext.qchPath
constexpr int kKeywordsSize = 5000;         // KeywordRequest.keywords
constexpr int kTopicIdSize = 130;           // KeywordRequest.topicId
constexpr int kFullTextHelpTopicSize = 256; // FullTextHelpTopic
constexpr int kForwardMacroSize = 800;      // a macro formatted for the Windows 95 viewer
constexpr int kWindowPositionSize = 50;     // SavedWindowPosition
constexpr int kWindowPositionRead = 49;     // the size given to the WIN.INI read

// The help window, topic and help file of a task's last W95STAT (TaskRecord::HelpContext).
struct HelpContextValues {
    HWND hwndContext;              // owner of every dialog and message box of the library
    WORD lTopicNo;                 // low 16 bits of the current topic number
    char qchPath[kHelpPathSize];   // help file path; the help-file argument of every macro sent
};

// The arguments of a task's last KLINK or ALINK (TaskRecord::KeywordRequest).
struct KeywordRequestValues {
    char keywords[kKeywordsSize];
    int16_t linkType;              // 1: the only topic found is displayed at once
    char topicId[kTopicIdSize];    // shown when nothing is found
    WORD associative;              // 0 after KLINK (K keywords), 1 after ALINK (A keywords)
};

// Fixed at the library's start (host/library_start.cpp) and only read afterwards: they
// describe the library and the Windows it runs on, which are the same for every task.
extern HINSTANCE LibraryInstance;  // owner of the library's dialogs, strings and bitmaps
extern WORD OnWindows95;           // fixed by the version test at start

// The window position that WEP writes back at unload, which happens once for the library:
// set by QVRESTORESIZE (host/window_position.cpp), whichever task runs it last.
extern WORD RestoreWindowPosition; // QVRESTORESIZE ran: WEP writes SavedWindowPosition back
extern char SavedWindowPosition[kWindowPositionSize];

// There is one position gauge for the library: W95STAT closes an open one before it opens a
// dialog or a new gauge, whichever help window asks. GaugeWindow is set and cleared by the
// gauge itself (search/position_gauge.cpp); EndJumpCount is set to 0 by the window that asks
// for a gauge and counted by the end-of-jump rule (host/ldllhandler.cpp), which counts only
// the jumps of the gauge's own help window.
extern HWND GaugeWindow;           // the open position gauge, 0 when none
extern WORD EndJumpCount;          // end-of-jump notifications counted while a gauge is open

// Copies text into a buffer of size bytes, cutting it to size - 1 characters; a null text
// copies as the empty text. Every text the library keeps goes through here.
void CopyText(char *buffer, int size, LPCSTR text);
