// Reading the words of a script line: "double-quoted" groups, runs of non-blanks, numbers, a
// window (a caption or "active" with its path, window_path.h) and the rest of a line.
#pragma once

#include <string>

namespace viewer::script {

std::string Trim(const std::string &s);
// Takes the next word off text: a "double-quoted" group (without its quotes) or a run of
// non-blanks.
std::string Word(std::string &text);
// Takes a window off text: a caption ("double-quoted" when it has blanks, quotes kept) or
// "active", followed by /CHILD steps without blanks between them ("Printer Help"/MS_WINTOPIC/QVBTN).
std::string WindowWord(std::string &text);
// The rest of a line as one text; surrounding double quotes are taken off.
std::string RestText(const std::string &text);
// A whole word as a number (decimal, or 0x hex); false when it is none.
bool ToInt(const std::string &s, int &v);

} // namespace viewer::script
