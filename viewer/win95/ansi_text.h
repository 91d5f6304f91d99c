// Texts as the Windows 95 viewer's keywords, contents file and word list compare and read
// them: ANSI (code page 1252) without regard to case, blanks around a text not part of it.
#pragma once

#include <string>
#include <string_view>

namespace viewer::win95 {

// The text with its capitals made small letters (AnsiLowerBuff).
std::string Folded(std::string_view text);
// The text without the blanks (spaces, tabs) before and after it.
std::string_view Trimmed(std::string_view text);

} // namespace viewer::win95
