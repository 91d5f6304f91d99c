// What printing a macro entry of the contents file runs: of the entry's macro only its jumps
// (JumpID/JI, JumpContents/JC) and its Print calls, in their order; every other macro of it
// (ExecFile, a routine of a library, ...) is left out, so printing a book starts no program
// and runs nothing but the jumps to the topics it prints.
#pragma once

#include <cstddef>

// Writes those calls of macro, each as it stands, separated by ";", into out (size bytes);
// a macro that has no other calls is written whole, as it stands.
// Answers true when they hold a Print call and fit; false (out empty) when the macro prints
// nothing, or cannot be split into calls (an unclosed string or parenthesis).
bool PrintingMacro(const char *macro, char *out, size_t size);
