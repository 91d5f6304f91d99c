// The order of ANSI texts (Windows code page 1252) that lstrcmp and lstrcmpi answer and that
// sorted list and combo boxes keep, as a Windows 3.1 language driver sorts them; see
// ansi_collation.cpp for the rules.
#pragma once

#include <string_view>

namespace win16::internal {

// Below 0, 0 or above 0 as a sorts before, with or after b. caseSensitive: lstrcmp (a capital
// before its small letter when nothing else differs); otherwise lstrcmpi (case ignored).
int CollateAnsi(std::string_view a, std::string_view b, bool caseSensitive);

// The small letter of an ANSI capital (A-Z, the accented capitals of code page 1252, and
// Š, Œ, Ž, Ÿ); any other character as it is.
unsigned char AnsiLowerChar(unsigned char c);
// A letter of code page 1252 (ß, ÿ, Š ... too; not ª, º or µ, which weigh as signs).
bool IsAnsiLetter(unsigned char c);

} // namespace win16::internal
