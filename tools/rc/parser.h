// The resource script parser: DIALOG, MENU, ACCELERATORS, STRINGTABLE, BITMAP and ICON statements.
#pragma once

#include "lexer.h"
#include "script.h"

namespace qvrc {

// Parses the tokens of a script; pictures are read relative to baseDir. Throws Error.
Script ParseScript(const std::vector<Token> &tokens, const Defines &defines,
                   const std::string &baseDir);

} // namespace qvrc
