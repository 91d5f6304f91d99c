// The main window's place as WIN.INI keeps it: "[x,y,width,height,maximized]".
#pragma once

#include <string>

namespace viewer {

struct MainWindowPlace {
    int x = 40, y = 30, width = 440, height = 400; // the place when the record is unusable
    bool maximized = false;
};

// Reads a record onto a screen of screenWidth by screenHeight pixels. Blanks may stand
// around the numbers; whatever follows the fifth number (the "]" and any junk) is ignored. Each number is a 16-bit
// signed value: one outside -32768..32767 counts as the nearer end (it never wraps). A record
// that is not of this form, or has a width or height below 1, gives the default place. The
// place is then clamped onto the screen: the size to at most the screen's, the corner so
// that the whole window is on the screen. Any maximized value but 0 means maximized.
MainWindowPlace ReadMainWindowPlace(const char *record, int screenWidth, int screenHeight);

// The record of a place, as the viewer writes it back.
std::string MainWindowPlaceRecord(const MainWindowPlace &place);

} // namespace viewer
