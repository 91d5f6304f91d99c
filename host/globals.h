// Library-wide values of the host binding: one copy in the library's single data segment,
// shared by every viewer task that has qvnav loaded. All are zero or empty at load.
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

// The help window, topic and help file of the last W95STAT.
struct HelpContextValues {
    HWND hwndContext;              // owner of every dialog and message box of the library
    WORD lTopicNo;                 // low 16 bits of the current topic number
    char qchPath[kHelpPathSize];   // help file path; the help-file argument of every macro sent
};

// The arguments of the last KLINK or ALINK.
struct KeywordRequestValues {
    char keywords[kKeywordsSize];
    int16_t linkType;              // 1: the only topic found is displayed at once
    char topicId[kTopicIdSize];    // shown when nothing is found
    WORD associative;              // 0 after KLINK (K keywords), 1 after ALINK (A keywords)
};

extern HINSTANCE LibraryInstance;  // owner of the library's dialogs, strings and bitmaps
extern WORD OnWindows95;           // fixed by the version test at start
extern WORD RestoreWindowPosition; // QVRESTORESIZE ran: WEP writes SavedWindowPosition back
extern char SavedWindowPosition[kWindowPositionSize];
extern HWND GaugeWindow;           // the open position gauge, 0 when none
extern WORD EndJumpCount;          // end-of-jump notifications counted while a gauge is open
extern WORD JumpsEnded;            // every end-of-jump notification, counted (wrapping)

extern WORD PendingAction;         // what the next W95STAT opens (codes in help_macros.h)
extern HelpContextValues HelpContext;
extern KeywordRequestValues KeywordRequest;
extern char FullTextHelpTopic[kFullTextHelpTopicSize];
extern WORD KeepBaseWindow;        // argument of the last QVTOPICS

// Copies text into a buffer of size bytes, cutting it to size - 1 characters; a null text
// copies as the empty text. Every text the library keeps goes through here.
void CopyText(char *buffer, int size, LPCSTR text);
