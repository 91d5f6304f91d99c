// The found-topics browser (DLG_BROWSE_FND, search/found_topics_browser.dlg): a modeless,
// always-on-top window that the Full Text Search dialog hands its found list to. It displays
// any found topic (with the position gauge when Indicate Position is on), prints them all, or
// goes back to the Full Text Search dialog with the same list (Find). Its window rectangle is
// kept in "qvnav.ini", section "Options", key "BRWS", as "left top right bottom" in screen
// coordinates, written whenever the browser ends (also when it is destroyed with its help
// window, which sends an owned window no WM_CLOSE) and read at every opening. The keyboard
// focus is on the list from the start, and Enter there displays the selected topic.
//
// Decisions:
// - a "BRWS" value longer than 29 characters, with fewer than four numbers, a number outside
//   the 16-bit range, or a right or bottom edge not beyond the left or top one is not used:
//   the window opens at the place and size its resource gives it; a rectangle that is used
//   is moved onto the screen (its size at most the screen's, the whole window on it);
// - the found topics (PreviouslyFound) go when the browser ends, unless the person went back
//   to the search with them (Find) or a Full Text Search dialog is open, whose found list is
//   the one they record then;
// - Display (button or double-click) with no entry selected, or on an entry without two tabs,
//   does nothing;
// - Display and Print All jump into the help file the list was found in (the Full Text
//   Search dialog hands it on with the list), naming it when the help window has gone to
//   another help file since, so that each entry still shows its own topic;
// - Print All stops when the browser closes while it runs (the topic being printed is still
//   printed; no later entry is jumped to); a second Print All of the same browser while one
//   runs is ignored.
#pragma once

#include <windows.h>

constexpr int IDC_BROWSER_LIST = 101;
constexpr int IDC_BROWSER_DISPLAY = 121;
constexpr int IDC_BROWSER_FIND = 110;
constexpr int IDC_BROWSER_PRINT_ALL = 112;
constexpr int IDC_BROWSER_CLOSE = IDOK;

// Set by the browser's Find, cleared when a browser starts: closing a browser while it is set
// keeps PreviouslyFound for the Full Text Search dialog that takes the list over.
extern WORD ReturnToSearch;

// Creates DLG_BROWSE_FND modeless, owned by the help window (HelpContext.hwndContext), with
// BROWSEFNDDLGPROC. FoundListSource must name the window whose list 103 it takes over.
// Answers the browser, 0 when it could not be created.
HWND OpenFoundTopicsBrowser();
