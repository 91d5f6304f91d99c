// The help macro language: names with arguments, several macros in one text.
//   Name(arg, ...)  separated by ";" or ":"
// Arguments: numbers (decimal, 0x hex, a sign), "double-quoted" strings (\" and \\ inside),
// `back-quoted' strings (nesting allowed), and the macro variables (names without quotes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace viewer {

struct MacroArg {
    enum Kind { Number, String, Variable };
    Kind kind = Number;
    long long number = 0;
    std::string text; // the string, or the variable's name
};

struct MacroCall {
    std::string name;
    std::vector<MacroArg> args;
};

struct MacroParse {
    std::vector<MacroCall> calls;
    std::string error; // empty when the text parsed
    bool ok() const { return error.empty(); }
};

MacroParse ParseMacros(std::string_view text);

} // namespace viewer
