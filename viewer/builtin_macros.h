// The viewer's built-in macros (JumpID, Print, CreateButton ...), for tools that check macro
// texts without running them.
#pragma once

#include <cstddef>
#include <string_view>

namespace viewer {

struct BuiltinMacroInfo {
    const char *kinds = "";  // one letter an argument: 's' a text, 'n' a number
    size_t required = 0;     // how many of them must be given
    bool windows95 = false;  // known only to a Windows 95 viewer (3.53 and later)
};

// False when name (any case, or an alias such as JI) is no built-in macro.
bool LookUpBuiltinMacro(std::string_view name, BuiltinMacroInfo &info);

} // namespace viewer
