// Drawing a button's face on any device context: the screen while painting, or a bitmap
// for the viewer's render request.
#pragma once

#include "button/button_state.h"

// The face's grey.
constexpr COLORREF kFaceColour = RGB(192, 192, 192);

// Fills the face (0, 0)-(width, height) with the grey, writes the caption centred in the
// current text colour, and draws the raised or, when pressed, the sunken edges with the
// dotted focus rectangle. The previous font and pen are selected back afterwards.
void DrawButtonFace(HDC dc, const ButtonState &state);
