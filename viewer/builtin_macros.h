// The viewer's built-in macros: one table, each macro a row with its name, its short name,
// the letters of its arguments, and its handler. The viewer runs macros from it and qvcheck
// checks macro texts against it.
#pragma once

#include "routine_call.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

class Instance;

// The arguments a built-in macro was given, of the kinds its letters say.
class MacroArgs {
public:
    explicit MacroArgs(const std::vector<RoutineValue> &values) : values_(values) {}
    // Argument i (from 0); "" or 0 for one not given.
    std::string text(size_t i) const { return i < values_.size() ? values_[i].text : std::string(); }
    long long number(size_t i) const { return i < values_.size() ? values_[i].number : 0; }

private:
    const std::vector<RoutineValue> &values_;
};

struct BuiltinMacro {
    const char *name;      // "JumpID"
    const char *shortName; // "JI", or nullptr
    const char *kinds;     // one letter an argument: 's' a text, 'n' a number
    size_t required;       // how many of them must be given
    bool windows95;        // known only to a Windows 95 viewer (3.53 and later)
    // Runs the macro in an instance; false when it went wrong (reported).
    bool (*run)(Instance &instance, const MacroArgs &args);

    bool Is(std::string_view other) const { return other == name; }
};

// Every built-in macro, in the order of the table.
std::span<const BuiltinMacro> BuiltinMacros();
// The macro a name (any case) or short name stands for, or nullptr.
const BuiltinMacro *FindBuiltinMacro(std::string_view name);

// Whether the Windows version the stand-in reports is a Windows 95 one (3.53 and later).
bool OnWindows95Viewer();

} // namespace viewer
