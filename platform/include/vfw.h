// Video for Windows (MSVIDEO): the MCI window, as far as the media library uses it.
//
// MCIWndCreate makes a child window of class "MCIWndClass" that opens a media file and shows
// it with a play bar. The stand-in decodes nothing: the window checks that the file exists,
// paints a face (a dark picture of 160 x 120 pixels with the file name, and under it a play
// bar of 26 pixels with a play triangle, and a menu button at its right end unless
// MCIWNDF_NOMENU), and records what it was asked to do, for tests to read (MciWindows below).
// A press of the mouse on the play button (the play bar's left 26 x 26 pixels) plays the
// file, as MCI_PLAY does, and the button shows a square; a press on the square stops it. A
// press on the menu button opens the window's menu below it (TrackPopupMenu): Play (Stop
// while it plays), Repeat (checked while it repeats), Close (the file: it plays no more);
// Play and Close are greyed while no file is open.
//
// Playing: the file's length comes from its header, an AVI film's (the microseconds a frame
// times the frames) or a WAVE sound's (the data's bytes at the format's bytes a second); a
// file that is neither counts as 10 seconds long. While it plays, the position follows the
// clock (GetTickCount: virtual time in scripts and tests) and the thumb of the trackbar in
// the play bar, between the play button and the menu button, moves with it, updated every
// 100 milliseconds by a timer of the window. At the end a repeating window starts again
// from 0; another stops there (the button shows the triangle again), and a play from the end
// starts from 0. A stop keeps the position, and the next play goes on from it.
//
// The window sizes itself at creation: its client area is 160 x 146 (the picture and the
// play bar), or 160 x 120 with MCIWNDF_NOPLAYBAR, with the border of its style around it.
// A file name that is not absolute is taken from the current directory.
#pragma once

#include <windows.h>

// Styles of MCIWndCreate, in the low word beside the window styles.
#define MCIWNDF_NOAUTOSIZEWINDOW 0x0001
#define MCIWNDF_NOPLAYBAR 0x0002
#define MCIWNDF_NOAUTOSIZEMOVIE 0x0004
#define MCIWNDF_NOMENU 0x0008

// Messages to the MCI window.
#define MCIWNDM_SETREPEAT (WM_USER + 114) // 0x0472; lParam 1: repeat the playback, 0: do not
#define MCI_PLAY 0x0806                   // start playing; answers 0, or 1 when no file is open

// The class of the MCI windows; registered as a global class at the first MCIWndCreate.
#define MCIWND_WINDOW_CLASS "MCIWndClass"

extern "C" {
// A visible child window of parent (style as given, plus WS_CHILD when missing) that opens
// file; 0 when parent is no window. A file that cannot be found still gives a window, which
// shows the name and plays nothing.
HWND MCIWndCreate(HWND hwndParent, HINSTANCE hInstance, DWORD dwStyle, LPCSTR szFile);
}

#include <string>
#include <vector>

namespace win16 {

// What one MCI window was asked, kept after the window has gone (until win16::Reset).
struct MciWindowRecord {
    HWND window{};
    HWND parent{};
    HINSTANCE instance{};
    DWORD style = 0;       // as passed to MCIWndCreate
    std::string file;      // as passed; empty for a null text
    bool opened = false;   // the file was found at creation and not closed since
    bool repeat = false;   // the last MCIWNDM_SETREPEAT asked for repetition
    int plays = 0;         // MCI_PLAY messages received
    bool playing = false;  // an MCI_PLAY came while the file was open, and no WM_CLOSE or stop since
    int closes = 0;        // WM_CLOSE messages received
    bool destroyed = false;
    DWORD length = 0;      // of the media, in milliseconds (0: no file open)
    DWORD position = 0;    // where the playback stands, in milliseconds
};

// Every MCI window made since the last reset, in creation order.
const std::vector<MciWindowRecord> &MciWindows();
// The record of a window (the newest for a reused handle); nullptr when it made none.
const MciWindowRecord *FindMciWindow(HWND window);
// Forgets the records of the windows already destroyed (those of live windows stay), for a
// program that makes windows without end, such as a fuzz target.
void ForgetDestroyedMciWindows();

} // namespace win16
