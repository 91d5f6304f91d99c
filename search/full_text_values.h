// Values that the full-text search windows share (the Full Text Search dialog, the
// found-topics browser, the position gauge). One copy for the whole library, shared by every
// viewer task; the library's start clears them.
//
// They are one because the library has one Full Text Search dialog (FullTextDialog: a request
// while it is open opens no second one, search/full_text_dialog.h) and one gauge: the dialog
// sets them while it is open (its Enter key, its hand-over to a browser, the entry it
// displayed), the browsers it creates take them at their start, and PreviouslyFound is the
// found list of the last search, ended by the window that holds that list when it closes.
// Only those windows change them: the dialog and browser procedures, and the library's start.
// What belongs to one help window (the help file a found list was found in) is in its task's
// record (host/task_record.h).
#pragma once

#include <windows.h>

// PreviouslyFound: the topicId of every topic the searches put into the found list, each
// followed by ";" (IDH_A;IDH_B;). nullptr while no found list exists.
constexpr int PreviouslyFoundSize = 65002; // including the terminating zero
extern char *PreviouslyFound;

extern HWND FoundListSource;    // the window whose found list the next window takes over; 0: none
extern WORD HandOverToBrowser;  // the search dialog gave its found list to the browser
extern WORD EnterAction;        // the Enter key of the search dialog: 0 nothing, 1 Find, 2 Display
extern WORD SelectedFoundIndex; // the entry that Display took last
extern int16_t FoundPosition;   // position of the found text in the topic shown, in percent; -1 none
extern WORD IndicatePosition;   // Display opens the position gauge
extern HWND FullTextDialog;     // the open Full Text Search dialog (only one at a time); 0: none

constexpr WORD EnterDoesNothing = 0;
constexpr WORD EnterFinds = 1;
constexpr WORD EnterDisplays = 2;

// The values as the library's start leaves them.
void ResetFullTextValues();

// Creates PreviouslyFound with the empty text when there is none.
void CreatePreviouslyFound();
// Ends PreviouslyFound (the found list is gone); none is left.
void FreePreviouslyFound();
// Keeps the first length characters of the text (a search that starts over finds its
// topics again); nothing when there is no PreviouslyFound or its text is no longer.
void CutPreviouslyFound(size_t length);
// Appends "topicId;". An append that would not fit the buffer leaves it unchanged and answers
// false: the topic is then not recorded. False as well while there is no PreviouslyFound.
bool RecordPreviouslyFound(const char *topicId);
// PreviouslyFound holds topicId as one of its entries: a whole "topicId;" that starts the text
// or follows a ";" (so "B;" standing inside "IDH_B;" is another topic and does not count).
bool WasPreviouslyFound(const char *topicId);
