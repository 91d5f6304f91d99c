/*
 * Cuts RTF bytes into tokens, one for each call of Next, moving a position and a line count
 * forward together. The text of a token is a view into the input, not a copy, so the input must
 * outlive the lexer and its tokens.
 */
#include "rtf_lexer.h"

#include <cctype>
#include <cstdlib>

namespace helpproject {
namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
// The characters that end a run of text.
bool IsSpecial(char c) { return c == '{' || c == '}' || c == '\\' || c == '\n' || c == '\r'; }

// The caller must have checked IsHex; 'B' gives 1 + 10 = 11.
int HexValue(char c) { return IsDigit(c) ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10); }

} // namespace

bool RtfLexer::Next(RtfToken &t, std::string &error) {
    // Line ends in the file are no text.
    while (pos_ < in_.size() && (in_[pos_] == '\n' || in_[pos_] == '\r')) {
        if (in_[pos_] == '\n')
            ++line_;
        ++pos_;
    }
    t = RtfToken{};
    t.line = line_;
    // The reset token already has Kind::End, and further calls return the same.
    if (pos_ >= in_.size())
        return true;
    const char c = in_[pos_];
    if (c == '{' || c == '}') {
        t.kind = c == '{' ? RtfToken::Kind::GroupOpen : RtfToken::Kind::GroupClose;
        ++pos_;
        return true;
    }
    if (c != '\\') {
        // The character at pos_ is known to be ordinary, so a run holds at least one.
        size_t end = pos_ + 1;
        while (end < in_.size() && !IsSpecial(in_[end]))
            ++end;
        t.kind = RtfToken::Kind::Text;
        t.text = in_.substr(pos_, end - pos_);
        pos_ = end;
        return true;
    }
    ++pos_; // the backslash
    if (pos_ >= in_.size()) {
        error = "'\\' at the end of the file";
        return false;
    }
    const char s = in_[pos_];
    if (!IsLetter(s)) {
        ++pos_;
        if (s == '\'') {
            if (pos_ + 2 > in_.size() || !IsHex(in_[pos_]) || !IsHex(in_[pos_ + 1])) {
                error = "\\' must be followed by two hexadecimal digits";
                return false;
            }
            t.kind = RtfToken::Kind::Byte;
            // \'e9 gives 14 * 16 + 9 = 233.
            t.symbol = static_cast<char>(HexValue(in_[pos_]) * 16 + HexValue(in_[pos_ + 1]));
            pos_ += 2;
            return true;
        }
        // This line end is consumed here, out of reach of the loop at the top, so it must be
        // counted here. With "\r\n" the symbol is '\r', and that loop passes over the '\n'.
        if (s == '\n')
            t.line = ++line_;
        t.kind = RtfToken::Kind::Symbol;
        t.symbol = s;
        return true;
    }
    const size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_]))
        ++pos_;
    t.kind = RtfToken::Kind::Word;
    t.text = in_.substr(start, pos_ - start);
    if (pos_ < in_.size() && (in_[pos_] == '-' || IsDigit(in_[pos_]))) {
        const size_t number = pos_++;
        while (pos_ < in_.size() && IsDigit(in_[pos_]))
            ++pos_;
        // strtol needs a terminated string, which a view does not give; a number too large for
        // long comes back as the nearest limit.
        t.param = std::strtol(std::string(in_.substr(number, pos_ - number)).c_str(), nullptr, 10);
        t.hasParam = true;
    }
    // One blank is taken; a second one is text.
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_; // the blank that ends a control word belongs to it
    return true;
}

// Looks ahead with its own counters, so the next token is unaffected.
int RtfLexer::LineOfMoreText() const {
    int line = line_;
    for (size_t i = pos_; i < in_.size(); ++i) {
        const char c = in_[i];
        if (c == '\n')
            ++line;
        else if (!std::isspace(static_cast<unsigned char>(c)) && c != '\0' && c != 0x1A)
            return line;
    }
    return 0;
}

} // namespace helpproject
