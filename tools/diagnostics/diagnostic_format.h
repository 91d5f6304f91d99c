// The tools' diagnostics as compilers print them, one a line on the standard error:
//
//   FILE(LINE): error: text
//   FILE(LINE): warning: text
//   FILE: error: text              (about the whole file, on no one line)
//
// With colour, the place is bold, "error:" bold red and "warning:" bold magenta; the text is
// not coloured. Colour is chosen with --color=auto|always|never (a bare --color is always):
// auto, the default, colours only when the standard error is a terminal and the environment
// variable NO_COLOR is not set to a non-empty value; always and never hold whatever NO_COLOR
// says, as the command line has the last word.
#pragma once

#include <string>
#include <string_view>

namespace qvdiag {

enum class ColorMode { Auto, Always, Never };

// Reads "--color" or "--color=WHEN"; false when the argument is another one or WHEN is none
// of auto, always and never.
bool ParseColorOption(std::string_view argument, ColorMode &mode);

// Whether diagnostics written to the file descriptor fd are coloured.
bool UseColor(ColorMode mode, int fd);

std::string FormatDiagnostic(const std::string &file, int line, bool error, const std::string &text, bool color);

} // namespace qvdiag
