// Dialog base units of a dialog font: the font's own metrics, measured by GDI.
#include "window_internal.h"

#include "../gdi/gdi_user.h"

namespace win16::internal {

BaseUnits DialogBaseUnits(const char *fontName, int pointSize) {
    return FontBaseUnits(fontName, pointSize);
}

} // namespace win16::internal

LONG GetDialogBaseUnits(void) {
    auto units = win16::internal::DialogBaseUnits(nullptr, 0);
    return MAKELONG(units.x, units.y);
}
