// The measures of menus, shared by their layout (USER) and their drawing (GDI).
#pragma once

namespace win16::internal {

constexpr int kBarItemPadding = 8;   // blank on each side of a bar item's text
constexpr int kPopupBorder = 1;      // the black line around a popup
constexpr int kCheckColumn = 16;     // the check mark's column at the left of popup items
constexpr int kShortcutGap = 16;     // between an item's text and its accelerator's name
constexpr int kArrowColumn = 16;     // at the right: the arrow of an item with a submenu
constexpr int kSeparatorHeight = 8;  // a separator line in the middle of it

} // namespace win16::internal
