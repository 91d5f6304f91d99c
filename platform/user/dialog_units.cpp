// Dialog base units of a dialog font. Fonts have fixed metrics here: MS Sans Serif 8 (and
// every other named font) is 6 x 13, the system font 8 x 16.
#include "window_internal.h"

namespace win16::internal {

BaseUnits DialogBaseUnits(const char *fontName, int) {
    if (!fontName || !fontName[0])
        return BaseUnits{8, 16};
    return BaseUnits{6, 13};
}

} // namespace win16::internal

LONG GetDialogBaseUnits(void) {
    auto units = win16::internal::DialogBaseUnits(nullptr, 0);
    return MAKELONG(units.x, units.y);
}
