// The position gauge (DLG_POS, search/position_gauge.dlg): a narrow always-on-top window
// beside the help window whose pointer and percentage show where in the displayed topic the
// found text lies (FoundPosition). W95STAT creates it for code 9; the end-of-jump rule and
// W95STAT close it. Its place is kept in "qvnav.ini", section "Options", key "POS", as the
// window rectangle "left top right bottom" in screen coordinates, written whenever the gauge
// ends: closed, or destroyed with its help window (an owned window gets no WM_CLOSE then).
// GaugeWindow is cleared when the gauge is destroyed, however that comes about, so no handle
// of a gone gauge is ever closed. Only the jumps of the gauge's own help window count towards
// closing it (host/ldllhandler.cpp).
//
// The gauge shows itself without taking the activation or the keyboard focus, so the help
// window or the found-topics browser keeps the keys.
//
// Decisions:
// - a "POS" value is used only when it holds four numbers, each from -32768 to 32767, the
//   first at the start and each further one after the first space that follows the one
//   before; anything else (fewer numbers, a word, a number out of range, or a value too long
//   for the 29 characters read, which would be cut off) is ignored and the gauge opens at its
//   resource place beside the help window; a place that is used is moved onto the screen
//   (the whole gauge on it), so that it never opens out of sight or wrapped round the
//   16-bit coordinates;
// - a FoundPosition outside 0 to 100 (-1 when the displayed entry had no position) shows as
//   the nearest end of the scale, 0 % or 100 %, pointer and text alike.
#pragma once

#include <windows.h>

constexpr int IDC_GAUGE_PERCENT = 101; // the percentage text; as a command, closes the gauge
constexpr int IDC_GAUGE_HELP = 102;    // "?"
constexpr int IDC_GAUGE_POINTER = 150;

// Creates DLG_POS, modeless, owned by the help window (HelpContext.hwndContext), with
// POSDLGPROC; answers the window (0 when it could not be created). It returns at once.
HWND OpenPositionGauge();
