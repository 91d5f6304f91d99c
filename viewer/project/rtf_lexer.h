// The first step of reading a topic file: its bytes as RTF tokens (groups, control words
// with their parameters, control symbols, runs of text), each with the line it stands on.
// What the tokens mean to a topic is the second step's (rtf_topics.cpp).
#pragma once

#include <string>
#include <string_view>

namespace helpproject {

struct RtfToken {
    enum class Kind { End, GroupOpen, GroupClose, Word, Symbol, Byte, Text };
    Kind kind = Kind::End;
    std::string_view text; // Word: its letters; Text: ordinary characters (no braces,
                           // backslashes or line ends, which RTF does not count as text)
    char symbol = 0;       // Symbol: the character after '\'; Byte: the character \'hh writes
    bool hasParam = false; // Word: a number followed it ("\fs20", "\li-360"; a lone "-" is 0)
    long param = 0;
    int line = 0;          // where it starts (for a "\" before a line end: the next line)
};

class RtfLexer {
public:
    explicit RtfLexer(std::string_view bytes) : in_(bytes) {}

    // The next token (Kind::End at the end of the bytes). False, with error set, for a '\'
    // at the end of the bytes or a \' without two hexadecimal digits.
    bool Next(RtfToken &token, std::string &error);
    // Where the lexer has come to, in bytes.
    size_t position() const { return pos_; }
    int line() const { return line_; }
    // The line of the first byte from here on that is not white space, a zero byte or a
    // Ctrl-Z (what may follow a document's end), or 0 when there is none.
    int LineOfMoreText() const;

private:
    std::string_view in_;
    size_t pos_ = 0;
    int line_ = 1;
};

} // namespace helpproject
