// Building macro texts for the viewer from texts that come from outside the library (help
// files, index and contents files, the arguments of the library's macros).
//
// A text is written as a double-quoted string of the help macro language, with a backslash
// before every '"' and '\' inside it, so that the viewer reads back exactly the text: no text
// can close the string early and add macros of its own.
#pragma once

#include <windows.h>

#include <cstddef>

// Fills a caller's buffer piece by piece. Once a piece does not fit whole, nothing more is
// written and Fits() answers false; the buffer always holds a terminated text, never half
// of an escape.
class MacroText {
public:
    MacroText(char *buffer, size_t size);
    MacroText &Raw(LPCSTR text);            // macro syntax, as it stands
    MacroText &Quoted(LPCSTR text);         // "text", escaped; a null text is the empty text
    MacroText &Number(long value);          // signed decimal
    // As Quoted, but of a text too long for the buffer writes the whole characters that fit
    // and room for the closing quote and the rest of the macro (reserve bytes, terminator
    // included), then goes on as if the text had fitted.
    MacroText &QuotedCut(LPCSTR text, size_t reserve);
    bool Fits() const { return fits_; }

private:
    bool Put(const char *text, size_t n);
    char *out_;
    size_t size_;
    size_t used_ = 0;
    bool fits_ = true;
};

// The jump macro to a context string: JI("file","context"), or JI(qchPath, "context") when
// file is null (the help file the viewer shows). The macro is always whole; a context too
// long for the buffer is cut at a whole character (the viewer then reports a topic it cannot
// find), and the answer is false. A file name that does not fit gives the empty text and
// false.
bool BuildJumpMacro(char *macro, size_t size, LPCSTR file, LPCSTR context);

// Builds the jump macro to a context string in a buffer of size bytes (at most
// kLargestJumpMacro) and sends it: to the help file the viewer shows when file is null, else
// to file, named in the macro with room for it whole beside the context's size bytes.
constexpr size_t kLargestJumpMacro = 1024;
void SendJumpMacro(LPCSTR context, size_t size, LPCSTR file = nullptr);
