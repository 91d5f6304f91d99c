// The default row height of list boxes and combo-box lists: the height of a line of the
// system font's text with its leading.
#include "controls_internal.h"

namespace win16::internal {

int ListItemHeight(HWND) { return 13; }

} // namespace win16::internal
