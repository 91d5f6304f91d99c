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
// - only one Full Text Search dialog is open at a time (FullTextDialog): a request while one
//   is open, from another help window or from a browser's Find, activates the open one and
//   opens nothing; the browser then keeps its list;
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
// FULLTEXTDLGPROC; answers DialogBox's result. W95STAT calls it for code 1.
int OpenFullTextDialog();
