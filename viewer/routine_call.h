// Calling a routine bound by RegisterRoutine("dll", "routine", "format") with the declared
// widths of its format letters:
//   u unsigned 16-bit, U unsigned 32-bit, i signed 16-bit, I signed 32-bit,
//   s and S a text (far pointer), v void (result only).
// The result letter stands before "=" ("u=SUU"); without "=" the routine returns nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace viewer {

struct RoutineFormat {
    char result = 'v';
    std::string args;
};
// False, with error set, when the format holds a letter that is not a format letter.
bool ParseRoutineFormat(std::string_view text, RoutineFormat &format, std::string &error);

struct RoutineValue {
    bool isText = false;
    long long number = 0;
    std::string text;
};

// Calls fn with the values converted to the declared widths (numbers are cut to 16 or 32
// bits as the letter says). False, with error set, when the values do not match the format
// (count or kind); the routine is then not called. result holds the routine's answer,
// widened with its declared signedness (0 for v and for texts).
bool CallRoutine(void (*fn)(), const RoutineFormat &format, const std::vector<RoutineValue> &values,
                 long long &result, std::string &error);

} // namespace viewer
