// What the faces of the standard controls share (control_faces.cpp, the Windows 3.1 look, and
// control_faces95.cpp, the parts that look as Windows 95 draws them).
#pragma once

#include <win16/gdi.h>
#include <win16/user.h>

#include <string>

namespace win16::internal::faces {

// The kinds WM_CTLCOLOR names (the low word of lParam's high word).
constexpr int kCtlColorEdit = 1;
constexpr int kCtlColorListBox = 2;
constexpr int kCtlColorButton = 3;
constexpr int kCtlColorStatic = 6;

// A line of the font selected into hdc.
int FontHeight(HDC hdc);
// Fills [l, r) x [t, b) with a system colour.
void Fill(HDC hdc, int l, int t, int r, int b, int colour);
// A label's text as a control shows it: in the text colour selected, or, for a disabled
// control on Windows 95, embossed (white a pixel down and right under shadow grey).
void DrawLabel(HDC hdc, const std::string &text, RECT rc, UINT format, bool enabled);

// Windows 95's check box (13 x 13) and radio button (12 x 12) with their top-left corner at
// (left, top): sunken, white inside (face grey while pushed), with a tick (grey for the
// third state) or a dot.
void DrawCheckBox95(HDC hdc, int left, int top, int check, bool pushed);
void DrawRadioButton95(HDC hdc, int left, int top, bool checked, bool pushed);
// Windows 95's group box frame: an etched line, shadow grey with white a pixel down and right.
void DrawEtchedFrame95(HDC hdc, const RECT &rc);

} // namespace win16::internal::faces
