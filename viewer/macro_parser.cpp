/*
 * Turns macro text into a list of calls by recursive descent: Run loops over calls, Call reads a
 * name and its list, and Arg picks a reader by the first character. They share the position pos_,
 * which moves forward except when a string or number fails and it goes back to that token's start,
 * so the error column points there. The first error ends the parse, and Run then drops the calls
 * already read: a result holds calls or an error, not both.
 */
#include "macro_parser.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace viewer {
namespace {

class Parser {
public:
    // Only a view is kept, so the text must outlive the parser.
    explicit Parser(std::string_view text) : s_(text) {}

    MacroParse Run() {
        MacroParse out;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                break;
            // Separators may repeat or stand at either end: ";;A();" gives one call. Empty text
            // gives no calls and no error.
            if (Peek() == ';' || Peek() == ':') {
                ++pos_;
                continue;
            }
            MacroCall call;
            if (!Call(call)) {
                out.calls.clear();
                out.error = error_;
                return out;
            }
            out.calls.push_back(std::move(call));
            SkipBlanks();
            // A call must be followed by a separator or the end. "A() B()" stops at the B with
            // column 5.
            if (!AtEnd() && Peek() != ';' && Peek() != ':') {
                out.calls.clear();
                out.error = Where() + "expected ';' between macros";
                return out;
            }
        }
        return out;
    }

private:
    bool AtEnd() const { return pos_ >= s_.size(); }
    // Has no bounds check of its own; callers test AtEnd first.
    char Peek() const { return s_[pos_]; }
    void SkipBlanks() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek())))
            ++pos_;
    }
    std::string Where() const { return "at column " + std::to_string(pos_ + 1) + ": "; }
    // The answer is false in every case, so a reader can report and give up in one return
    // statement.
    bool Fail(const std::string &message) {
        error_ = Where() + message;
        return false;
    }
    static bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    bool Name(std::string &name) {
        if (AtEnd() || !(std::isalpha(static_cast<unsigned char>(Peek())) || Peek() == '_'))
            return Fail("expected a macro name");
        size_t start = pos_;
        while (!AtEnd() && NameChar(Peek()))
            ++pos_;
        name = std::string(s_.substr(start, pos_ - start));
        return true;
    }

    bool Call(MacroCall &call) {
        if (!Name(call.name))
            return false;
        SkipBlanks();
        if (AtEnd() || Peek() != '(')
            return true; // a macro without arguments may leave out the parentheses
        ++pos_;
        // An empty list is accepted only here, right after the opening parenthesis. After a comma
        // an argument must follow, so "A(1,)" fails in Arg at the ')'.
        SkipBlanks();
        if (!AtEnd() && Peek() == ')') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipBlanks();
            MacroArg arg;
            if (!Arg(arg))
                return false;
            call.args.push_back(std::move(arg));
            SkipBlanks();
            if (AtEnd())
                return Fail("the argument list of " + call.name + " is not closed with ')'");
            if (Peek() == ')') {
                ++pos_;
                return true;
            }
            if (Peek() != ',')
                return Fail("expected ',' or ')' in the arguments of " + call.name);
            ++pos_;
        }
    }

    bool Arg(MacroArg &arg) {
        if (AtEnd())
            return Fail("expected an argument");
        char c = Peek();
        if (c == '"')
            return Quoted(arg);
        if (c == '`')
            return BackQuoted(arg);
        if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c)))
            return Number(arg);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            arg.kind = MacroArg::Variable;
            if (!Name(arg.text))
                return false;
            // Looks past the name for a '(' so that a nested call gets a message of its own
            // instead of the one about a missing comma.
            SkipBlanks();
            if (!AtEnd() && Peek() == '(')
                return Fail("a macro cannot stand as an argument here (" + arg.text + ")");
            return true;
        }
        return Fail(std::string("unexpected '") + c + "' where an argument belongs");
    }

    bool Quoted(MacroArg &arg) {
        size_t start = pos_++;
        arg.kind = MacroArg::String;
        while (!AtEnd()) {
            char c = s_[pos_++];
            // A backslash escapes only a quote or another backslash and is otherwise kept:
            // "C:\temp" stays as it is, while in "C:\" the last quote is taken as text and the
            // string is not closed.
            if (c == '\\' && !AtEnd() && (Peek() == '"' || Peek() == '\\')) {
                arg.text += s_[pos_++];
            } else if (c == '"') {
                return true;
            } else {
                arg.text += c;
            }
        }
        pos_ = start;
        return Fail("string is not closed with '\"'");
    }

    bool BackQuoted(MacroArg &arg) {
        size_t start = pos_++;
        arg.kind = MacroArg::String;
        // Counts open back quotes. Inner pairs stay in the text and only the outermost pair is
        // dropped: `a `b' c' gives a `b' c. Backslashes have no special meaning here.
        int depth = 1;
        while (!AtEnd()) {
            char c = s_[pos_++];
            if (c == '`') {
                ++depth;
            } else if (c == '\'') {
                if (--depth == 0)
                    return true;
            }
            arg.text += c;
        }
        pos_ = start;
        return Fail("string is not closed with \"'\"");
    }

    bool Number(MacroArg &arg) {
        size_t start = pos_;
        if (Peek() == '-' || Peek() == '+')
            ++pos_;
        // Takes the whole run of letters and digits, so that "12ab" is refused as one bad number
        // and not read as 12 with junk behind it.
        while (!AtEnd() && std::isalnum(static_cast<unsigned char>(Peek())))
            ++pos_;
        std::string text(s_.substr(start, pos_ - start));
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a good number fail.
        errno = 0;
        char *end = nullptr;
        // Base 0 reads the prefix: 0x10 is 16, and a leading zero means octal, so 010 is 8. A sign
        // alone converts nothing and is refused below.
        long long v = std::strtoll(text.c_str(), &end, 0);
        if (text.empty() || end == text.c_str() || *end != '\0' || errno == ERANGE) {
            pos_ = start;
            return Fail("\"" + text + "\" is not a number");
        }
        arg.kind = MacroArg::Number;
        arg.number = v;
        return true;
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

} // namespace

MacroParse ParseMacros(std::string_view text) { return Parser(text).Run(); }

} // namespace viewer
