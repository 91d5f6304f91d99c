// Splitting a command line into an argument vector, the way WinExec reads it.
#pragma once

#include <string>
#include <vector>

namespace win16::internal {
// Blanks (spaces, tabs) separate words; double quotes group blanks into a word and are
// removed ("" is an empty word). No other character is special: there is no shell.
std::vector<std::string> SplitCommandLine(const std::string &line);
} // namespace win16::internal
