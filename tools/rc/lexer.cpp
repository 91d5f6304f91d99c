// The tokenizer and preprocessor of resource scripts.
#include "lexer.h"

#include "diagnostics.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace qvrc {
namespace {

// Turns script text into a flat token list, acting on the preprocessor lines on the way, and
// evaluates number expressions over such a list. LexScript and ReadHeader load a root file and run
// a FileLexer on it. An #include runs a nested FileLexer that shares the same Defines and the same
// output vector, so the included tokens land where the #include stood. A #define lexes its own
// value with one more FileLexer and evaluates it at once. The expression functions move the
// caller's pos past what they used, so that a parser can go on from there.
constexpr int kMaxIncludeDepth = 32;

// Keeps the trailing slash so that a file name can be appended directly: "rc/a.rc" gives "rc/",
// and "a.rc" gives an empty string, which leaves the name relative to the current folder.
std::string DirectoryOf(const std::string &path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool ReadWhole(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Lowers the case of s but not of the suffix, so the suffix must be passed in lower case;
// "MAIN.RC" then matches ".rc".
bool EndsWith(const std::string &s, const std::string &suffix) {
    if (s.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// The cast matters for bytes above 127: the cctype functions are undefined for a negative char.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// One pass over one text. With header_ set, tokens are still scanned but then dropped, so such a
// file adds nothing to the output but its #define and #undef effects. The options, defines and
// output are held by reference and must outlive the lexer.
class FileLexer {
public:
    FileLexer(std::string text, std::shared_ptr<const std::string> file, int firstLine,
              bool header, bool directives, const LexOptions &options, Defines &defines,
              int depth, std::vector<Token> &out)
        : text_(std::move(text)), file_(std::move(file)), line_(firstLine), header_(header),
          directives_(directives), options_(options), defines_(defines), depth_(depth),
          out_(out) {}

    // A '#' starts a directive only while nothing but blanks and comments has been seen on its
    // line; lineStart tracks that. With directives_ off, the '#' goes to Next like other
    // characters.
    void Run() {
        bool lineStart = true;
        while (i_ < text_.size()) {
            char c = text_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
                lineStart = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
            } else if (c == '/' && Peek(1) == '/') {
                while (i_ < text_.size() && text_[i_] != '\n')
                    ++i_;
            } else if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
            } else if (c == '#' && lineStart && directives_) {
                Directive();
            } else {
                lineStart = false;
                Token t = Next();
                if (!header_)
                    out_.push_back(std::move(t));
            }
        }
    }

private:
    // The zero character past the end lets callers compare ahead without checking bounds
    // themselves.
    char Peek(size_t ahead) const {
        return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0';
    }

    [[noreturn]] void Fail(const std::string &message) const { throw Error(*file_, line_, message); }

    // Comments do not nest. Newlines inside are counted to keep later line numbers right, but a
    // missing end is reported at the line where the comment began, since line_ is by then at the
    // end of the file.
    void SkipBlockComment() {
        int startLine = line_;
        i_ += 2;
        while (i_ < text_.size() && !(text_[i_] == '*' && Peek(1) == '/')) {
            if (text_[i_] == '\n')
                ++line_;
            ++i_;
        }
        if (i_ >= text_.size())
            throw Error(*file_, startLine, "unterminated comment");
        i_ += 2;
    }

    Token Make(TokenKind kind, std::string text, int64_t value = 0) const {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.value = value;
        t.file = file_;
        t.line = line_;
        return t;
    }

    // Reads one token at i_, which must not be at a blank, a comment or the end; Run has dealt
    // with those. A sign is never part of a number here: "-5" becomes the punctuation "-" and the
    // number 5, joined again by Unary.
    Token Next() {
        char c = text_[i_];
        // Without this case the quote in the C literal '"' would open a string that runs to the
        // end of the line.
        if (c == '\'' && header_) { // a character literal of C code
            ++i_;
            // A backslash takes the next character along, so that '\'' does not end at its second
            // quote.
            while (i_ < text_.size() && text_[i_] != '\'' && text_[i_] != '\n')
                i_ += text_[i_] == '\\' ? 2 : 1;
            ++i_;
            return Make(TokenKind::Punct, "'");
        }
        if (c == '"')
            return String();
        if (std::isdigit(static_cast<unsigned char>(c)))
            return Number();
        if (IsNameStart(c)) {
            size_t start = i_;
            while (i_ < text_.size() && IsNameChar(text_[i_]))
                ++i_;
            return Make(TokenKind::Name, text_.substr(start, i_ - start));
        }
        ++i_;
        // A script may hold just these punctuation characters, while a header may hold any
        // character, since its tokens are dropped.
        if (std::string(",|(){}+-~").find(c) != std::string::npos || header_)
            return Make(TokenKind::Punct, std::string(1, c));
        Fail(std::string("unexpected character '") + c + "'");
    }

    // The value stays within 0 to 0xFFFFFFFF. The token keeps the spelling of the source, prefix
    // and suffix included.
    Token Number() {
        size_t start = i_;
        int64_t value = 0;
        if (text_[i_] == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
            i_ += 2;
            size_t digits = i_;
            while (i_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[i_]))) {
                char d = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[i_])));
                value = value * 16 + (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : d - 'a' + 10);
                // Testing after each digit also keeps value far from the limit of int64_t, however
                // many digits follow.
                if (value > 0xFFFFFFFFLL)
                    Fail("number too large");
                ++i_;
            }
            if (i_ == digits)
                Fail("hexadecimal number without digits");
        } else {
            while (i_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i_]))) {
                value = value * 10 + (text_[i_] - '0');
                if (value > 0xFFFFFFFFLL)
                    Fail("number too large");
                ++i_;
            }
        }
        // Accepts the C suffixes in any number and order, as in 0x80000000L; they do not change
        // the value.
        while (i_ < text_.size() && std::string("lLuU").find(text_[i_]) != std::string::npos)
            ++i_;
        // Makes "12ab" an error instead of the number 12 followed by the name ab.
        if (i_ < text_.size() && IsNameChar(text_[i_]))
            Fail("malformed number '" + text_.substr(start, i_ - start + 1) + "'");
        return Make(TokenKind::Number, text_.substr(start, i_ - start), value);
    }

    // Decodes the contents while reading, so the token's text holds the final bytes without the
    // outer quotes. A string cannot run over the end of its line.
    Token String() {
        ++i_;
        std::string value;
        for (;;) {
            if (i_ >= text_.size() || text_[i_] == '\n')
                Fail("unterminated string");
            char c = text_[i_++];
            if (c == '"') {
                if (Peek(0) == '"') { // "" stands for one quote
                    value += '"';
                    ++i_;
                    continue;
                }
                break;
            }
            if (c != '\\') {
                value += c;
                continue;
            }
            if (i_ >= text_.size())
                Fail("unterminated string");
            char e = text_[i_++];
            switch (e) {
            case 'n': value += '\n'; break;
            case 't': value += '\t'; break;
            case 'r': value += '\r'; break;
            case 'a': value += '\a'; break;
            case '"': value += '"'; break;
            case '\'': value += '\''; break;
            case '\\': value += '\\'; break;
            case 'x': {
                int v = 0, n = 0;
                // At most two digits belong to the escape: "\x414" is the byte 0x41 followed by
                // the character '4'.
                while (n < 2 && std::isxdigit(static_cast<unsigned char>(Peek(0)))) {
                    char d = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[i_++])));
                    v = v * 16 + (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : d - 'a' + 10);
                    ++n;
                }
                if (n == 0)
                    Fail("\\x without hexadecimal digits");
                value += static_cast<char>(v);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int v = e - '0', n = 1;
                    // Up to three octal digits in all: "\101" goes 1, 8, 65. The mask below brings
                    // "\777", which is 511, down to 255.
                    while (n < 3 && Peek(0) >= '0' && Peek(0) <= '7') {
                        v = v * 8 + (text_[i_++] - '0');
                        ++n;
                    }
                    value += static_cast<char>(v & 0xFF);
                    break;
                }
                // An unknown escape is let through in a header because the string's text is thrown
                // away there.
                if (header_) {
                    value += e;
                    break;
                }
                Fail(std::string("unknown escape '\\") + e + "' in string");
            }
        }
        // Catches "\0" and "\x00" as well as a zero byte that stands in the file itself.
        if (value.find('\0') != std::string::npos && !header_)
            Fail("a string cannot hold a zero character");
        return Make(TokenKind::String, value);
    }

    // The rest of a directive line, joined over backslash line ends, comments removed.
    std::string DirectiveLine() {
        // Stops at the newline without taking it, so that Run counts it and sets lineStart again.
        // Joined lines and block comments each leave one space, which keeps the words on both
        // sides apart, and both move line_ on.
        std::string line;
        while (i_ < text_.size() && text_[i_] != '\n') {
            if (text_[i_] == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
                i_ += Peek(1) == '\n' ? 2 : 3;
                ++line_;
                line += ' ';
            } else if (text_[i_] == '/' && Peek(1) == '/') {
                while (i_ < text_.size() && text_[i_] != '\n')
                    ++i_;
            } else if (text_[i_] == '/' && Peek(1) == '*') {
                SkipBlockComment();
                line += ' ';
            } else {
                line += text_[i_++];
            }
        }
        return line;
    }

    void Directive() {
        // Kept because DirectiveLine may advance line_ over joined lines; errors should name the
        // line of the '#'.
        int directiveLine = line_;
        ++i_;
        std::string line = DirectiveLine();
        size_t p = line.find_first_not_of(" \t");
        // The directive word is the run of lower-case letters after optional blanks. For a bare
        // '#' both p and q are npos and the word is empty, which is an error in a script and
        // skipped in a header.
        size_t q = p == std::string::npos ? p : line.find_first_not_of("abcdefghijklmnopqrstuvwxyz", p);
        std::string word = p == std::string::npos ? "" : line.substr(p, q - p);
        std::string rest = q == std::string::npos ? "" : line.substr(q);
        if (word == "include")
            Include(rest, directiveLine);
        else if (word == "define")
            Define(rest, directiveLine);
        else if (word == "undef")
            Undefine(rest);
        else if (word == "pragma" || header_)
            return;
        else
            throw Error(*file_, directiveLine, "unsupported directive '#" + word + "'");
    }

    // Tries the candidate paths in order and lexes the first that can be read, in place. A name in
    // angle brackets is not looked for beside the including file.
    void Include(const std::string &rest, int line) {
        size_t p = rest.find_first_not_of(" \t\r");
        if (p == std::string::npos || (rest[p] != '"' && rest[p] != '<'))
            throw Error(*file_, line, "#include needs \"file\" or <file>");
        char close = rest[p] == '"' ? '"' : '>';
        size_t end = rest.find(close, p + 1);
        if (end == std::string::npos)
            throw Error(*file_, line, "unterminated #include file name");
        std::string name = rest.substr(p + 1, end - p - 1);
        std::vector<std::string> candidates;
        // An absolute name is the only candidate; the include folders are not tried for it.
        if (!name.empty() && name[0] == '/')
            candidates.push_back(name);
        else {
            if (close == '"')
                candidates.push_back(DirectoryOf(*file_) + name);
            for (const std::string &dir : options_.includeDirs)
                candidates.push_back(dir + "/" + name);
        }
        for (const std::string &path : candidates) {
            std::string text;
            if (!ReadWhole(path, text))
                continue;
            // Stops a file that includes itself, directly or in a circle. Guards such as #ifndef
            // are skipped rather than obeyed, so they do not end such a circle; this bound does.
            if (depth_ >= kMaxIncludeDepth)
                throw Error(*file_, line, "#include nested too deeply");
            // A file included twice is listed twice.
            if (options_.includedFiles != nullptr)
                options_.includedFiles->push_back(path);
            // Header mode is inherited: an .rc file included from a header is still read as a
            // header, and its tokens are dropped.
            bool header = header_ || !(EndsWith(name, ".rc") || EndsWith(name, ".dlg"));
            FileLexer inner(std::move(text), std::make_shared<const std::string>(path), 1, header,
                            true, options_, defines_, depth_ + 1, out_);
            inner.Run();
            return;
        }
        if (close == '"')
            throw Error(*file_, line, "cannot open include file '" + name + "'");
    }

    // Stores a number when the whole value is a number expression, otherwise the name without a
    // value, so that a harmless C macro fails only if the script uses it. The value is computed
    // now with the names known so far: changing one of those names later does not change it.
    void Define(const std::string &rest, int line) {
        size_t p = rest.find_first_not_of(" \t\r");
        if (p == std::string::npos || !IsNameStart(rest[p]))
            throw Error(*file_, line, "#define needs a name");
        size_t q = p;
        while (q < rest.size() && IsNameChar(rest[q]))
            ++q;
        std::string name = rest.substr(p, q - p);
        // Only a parenthesis directly after the name makes a macro with arguments; "#define A (5)"
        // has a blank first and defines A as 5.
        if (q < rest.size() && rest[q] == '(')
            return; // a macro with arguments is no resource id
        std::vector<Token> valueTokens;
        try {
            // With directives off, the value's lexer never touches its Defines, so an empty one
            // will do. Characters outside the script's set, such as the '*' in "2 * 3", throw here
            // and leave the name without a value.
            Defines scratch;
            FileLexer value(rest.substr(q), file_, line, false, false, options_, scratch, depth_,
                            valueTokens);
            value.Run();
        } catch (const Error &) {
            defines_.Set(name, std::nullopt);
            return;
        }
        if (valueTokens.empty()) {
            defines_.Set(name, std::nullopt);
            return;
        }
        try {
            size_t pos = 0;
            int64_t v = EvaluateExpression(valueTokens, pos, defines_);
            // Tokens left over mean that the value was not one expression: "5 6" stops after the 5
            // and counts as no number.
            defines_.Set(name, pos == valueTokens.size() ? std::optional<int64_t>(v) : std::nullopt);
        } catch (const Error &) {
            defines_.Set(name, std::nullopt);
        }
    }

    // Does nothing when no name follows or when the name is not defined.
    void Undefine(const std::string &rest) {
        size_t p = rest.find_first_not_of(" \t\r");
        if (p == std::string::npos)
            return;
        size_t q = p;
        while (q < rest.size() && IsNameChar(rest[q]))
            ++q;
        defines_.Remove(rest.substr(p, q - p));
    }

    std::string text_;
    // Shared with each token made from this file, so a token can still name its file after the
    // lexer is gone.
    std::shared_ptr<const std::string> file_;
    int line_;
    bool header_;
    bool directives_;
    const LexOptions &options_;
    Defines &defines_;
    int depth_;
    std::vector<Token> &out_;
    size_t i_ = 0;
};

// Past the end it answers an End token, so the evaluator needs no bounds checks of its own.
const Token &At(const std::vector<Token> &tokens, size_t pos) {
    static const Token end;
    return pos < tokens.size() ? tokens[pos] : end;
}

// Past the end the error is placed at the last token. An empty list has no place to give, so the
// file reads "?".
[[noreturn]] void FailAt(const std::vector<Token> &tokens, size_t pos, const std::string &message) {
    const Token &t = pos < tokens.size() ? tokens[pos] : tokens.empty() ? At(tokens, 0) : tokens.back();
    throw Error(t.file ? *t.file : std::string("?"), t.line, message);
}

// Parentheses, '~' and '-' nest at most this deep in one expression; deeper nesting is an
// error at the token that passes the bound (no input can run the compiler out of stack).
constexpr int kMaxExpressionDepth = 256;

int64_t Unary(const std::vector<Token> &tokens, size_t &pos, const Defines &defines, int depth);

// The operators have equal rank and are applied from left to right, unlike in C: "1 | 2 + 1" gives
// 3 and then 4. It stops, without error, at the first token that is not one of the three
// operators.
int64_t Expression(const std::vector<Token> &tokens, size_t &pos, const Defines &defines, int depth) {
    int64_t value = Unary(tokens, pos, defines, depth);
    for (;;) {
        const Token &t = At(tokens, pos);
        if (t.kind != TokenKind::Punct || (t.text != "|" && t.text != "+" && t.text != "-"))
            return value;
        ++pos;
        int64_t rhs = Unary(tokens, pos, defines, depth);
        if (t.text == "|")
            value |= rhs;
        else if (t.text == "+")
            value += rhs;
        else
            value -= rhs;
        // Wraps the result to 32 bits after each step: 1 - 2 becomes 0xFFFFFFFF. Callers that want
        // a signed number convert it back.
        value &= 0xFFFFFFFFLL;
    }
}

// Reads one term and leaves pos after it. Only a sign, '~' or '(' goes one level deeper; terms
// side by side share a depth.
int64_t Unary(const std::vector<Token> &tokens, size_t &pos, const Defines &defines, int depth) {
    const Token &t = At(tokens, pos);
    if (depth > kMaxExpressionDepth)
        FailAt(tokens, pos, "expression nested too deeply (more than " +
                                std::to_string(kMaxExpressionDepth) + " levels of '(', '~' or '-')");
    if (t.kind == TokenKind::Number) {
        ++pos;
        return t.value;
    }
    if (t.kind == TokenKind::Name) {
        // A name that was never defined and one defined as something other than a number get
        // different messages.
        if (!defines.Known(t.text))
            FailAt(tokens, pos, "unknown name '" + t.text + "'");
        std::optional<int64_t> v = defines.Value(t.text);
        if (!v)
            FailAt(tokens, pos, "'" + t.text + "' is not a number");
        ++pos;
        return *v;
    }
    if (t.kind == TokenKind::Punct && (t.text == "~" || t.text == "-")) {
        ++pos;
        int64_t v = Unary(tokens, pos, defines, depth + 1);
        // The mask turns -5 into 0xFFFFFFFB, keeping the result in the same unsigned 32-bit range
        // as a number token.
        return (t.text == "~" ? ~v : -v) & 0xFFFFFFFFLL;
    }
    if (t.kind == TokenKind::Punct && t.text == "(") {
        ++pos;
        int64_t v = Expression(tokens, pos, defines, depth + 1);
        if (At(tokens, pos).kind != TokenKind::Punct || At(tokens, pos).text != ")")
            FailAt(tokens, pos, "')' expected");
        ++pos;
        return v;
    }
    FailAt(tokens, pos, t.kind == TokenKind::End ? "number expected at end of file"
                                                 : "number expected, found '" + t.text + "'");
}

} // namespace

std::vector<Token> LexScript(const std::string &path, const LexOptions &options,
                             Defines &defines) {
    std::string text;
    if (!ReadWhole(path, text))
        throw Error(path, 0, "cannot open the file");
    std::vector<Token> tokens;
    FileLexer lexer(std::move(text), std::make_shared<const std::string>(path), 1, false, true,
                    options, defines, 0, tokens);
    lexer.Run();
    return tokens;
}

// Runs in header mode from the root file down, so the token vector stays empty and defines is the
// whole result.
void ReadHeader(const std::string &path, const LexOptions &options, Defines &defines) {
    std::string text;
    if (!ReadWhole(path, text))
        throw Error(path, 0, "cannot open the file");
    std::vector<Token> ignored;
    FileLexer lexer(std::move(text), std::make_shared<const std::string>(path), 1, true, true,
                    options, defines, 0, ignored);
    lexer.Run();
}

int64_t EvaluateExpression(const std::vector<Token> &tokens, size_t &pos, const Defines &defines) {
    return Expression(tokens, pos, defines, 0);
}

// Leaves a following '|', '+' or '-' unread, which lets the caller handle the joining itself.
int64_t EvaluateTerm(const std::vector<Token> &tokens, size_t &pos, const Defines &defines) {
    return Unary(tokens, pos, defines, 0);
}

} // namespace qvrc
