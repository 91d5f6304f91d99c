// The Full Text Search dialog (dialog 1000, search/full_text.dlg): up to three words or
// phrases, two operators and the options; Find runs the full-text search (search/full_text.h),
// Display Topic jumps to the topic picked. The options live in "qvnav.ini", section
// "Options": TO (Titles Only), CS (Match Case), NR (NEAR distance, at most two digits),
// SP (Indicate Position) and BA (Browse all found), read at opening, written at Close.
//
// Decisions:
// - a TO value other than 1 selects "A&ll Text", as 0 does;
// - Browse all found hands the list to the found-topics browser (command 130,
//   search/found_topics_browser.h) when the list holds more than one entry;
// - Display without a selected entry, or on an entry without a tab, does nothing;
// - only one Full Text Search dialog is open at a time (FullTextDialog), for the help window
//   that opened it: a request while one is open opens nothing and records nothing of the
//   request (the open dialog searches its own help file, and the asking window keeps its help
//   context). The reader of another help window is first told in a message box owned by
//   that window (string 214) that the dialog is open in another help window, to search again
//   once it is closed there (the request does not wait: a search asked for while the reader
//   works in the other window would open by surprise); then, as for a request of the
//   dialog's own help window (its browser's Find), the open dialog comes to the front. A
//   browser that asked keeps its list;
// - the found list belongs to the help file it was found in (SetFoundListFile,
//   host/task_record.h): Display jumps into that file, naming it when the help window shows
//   another; a list taken over from a browser keeps the browser's file;
// - an ended dialog is no longer the open one, though the dialog manager destroys it only
//   when the loops opened above it have ended; commands that still reach it do nothing;
// - a dialog that takes the found list over from the browser records that list's topics as
//   the ones Previously searches, whatever searches ran in between.
#pragma once

#include <windows.h>

constexpr int IDC_FULLTEXT_FIND = 120;
constexpr int IDC_FULLTEXT_DISPLAY = 121;
constexpr int IDC_FULLTEXT_HELP = 116;
constexpr int IDC_FULLTEXT_BROWSE_ALL = 119;
constexpr int IDC_FULLTEXT_COUNT = 175;
constexpr int IDC_FULLTEXT_PREVIOUSLY_LABEL = 211;
constexpr int IDC_FULLTEXT_OPEN_BROWSER = 130;
constexpr WORD FullTextDialogResource = 1000;

// Opens dialog 1000 modally over the help window (HelpContext.hwndContext) with
// FULLTEXTDLGPROC; answers DialogBox's result (0 when the request is refused, see above).
// W95STAT calls it for code 1.
int OpenFullTextDialog();

// When a Full Text Search dialog is open, refuses a request for another as said above (the
// message box owned by helpWindow) and answers true; answers false when none is open.
bool RefuseFullTextRequest(HWND helpWindow);
