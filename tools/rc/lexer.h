// Tokens of a resource script, after the preprocessor lines have been handled.
//
// Preprocessor lines: #include "file" or <file> (looked for beside the including file, then
// in the include folders; a missing <file> is skipped, a missing "file" is an error),
// #define NAME value (the value is kept when it is a number expression, see Defines),
// #undef NAME, #pragma (ignored). An included file whose name ends in .rc or .dlg is read as
// part of the script; any other included file is a header, from which only the preprocessor
// lines count (declarations of C code are skipped), and in which other directives
// (#ifndef guards, #if, #endif) are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvrc {

enum class TokenKind { Name, Number, String, Punct, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;    // name, decoded string contents, or the punctuation character
    int64_t value = 0;   // numbers
    std::shared_ptr<const std::string> file;
    int line = 0;
};

// The names defined by #define lines that have a number value, and those whose value is
// no number (an error when used).
class Defines {
public:
    void Set(const std::string &name, std::optional<int64_t> value) { values_[name] = value; }
    void Remove(const std::string &name) { values_.erase(name); }
    bool Known(const std::string &name) const { return values_.count(name) != 0; }
    std::optional<int64_t> Value(const std::string &name) const {
        auto it = values_.find(name);
        return it == values_.end() ? std::nullopt : it->second;
    }

private:
    std::map<std::string, std::optional<int64_t>> values_;
};

struct LexOptions {
    std::vector<std::string> includeDirs;
    std::vector<std::string> *includedFiles = nullptr; // collects every file #included
};

// Reads a script (and what it includes) into tokens; defines collects the #define values.
// Throws Error.
std::vector<Token> LexScript(const std::string &path, const LexOptions &options,
                             Defines &defines);
// Reads only the preprocessor lines of a header (used for the style constants).
void ReadHeader(const std::string &path, const LexOptions &options, Defines &defines);

// Evaluates a number expression: terms joined by |, +, -, with parentheses, ~, numbers and
// defined names, nested at most 256 deep. Advances pos past it. Throws Error.
int64_t EvaluateExpression(const std::vector<Token> &tokens, size_t &pos, const Defines &defines);
// One term of an expression: a number, a defined name, ~term, -term or ( expression ).
int64_t EvaluateTerm(const std::vector<Token> &tokens, size_t &pos, const Defines &defines);

} // namespace qvrc
