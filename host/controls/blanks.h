// Blank trimming for texts read from files and controls. Only the space character counts as
// a blank; tabs and other white space stay.
#pragma once

#include <windows.h>

// Ends the text after its last character that is not a space, in place. A null text is left.
void TrimTrailingBlanks(LPSTR text);

// The first character of the text that is not a space, or its terminating zero. The text is
// not changed; a null text answers null.
LPSTR SkipLeadingBlanks(LPSTR text);
LPCSTR SkipLeadingBlanks(LPCSTR text);
