#include "rtf_topics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <unordered_set>

namespace helpproject {
namespace {

// Character formatting that matters for topics; saved and restored with each group.
struct GroupState {
    bool skip = false;      // a destination whose text is not part of the topic
    bool footnote = false;  // inside a footnote
    bool hidden = false;    // \v
    bool jump = false;      // \uldb or \strike
    bool popup = false;     // \ul
    // A group opened inside a footnote before any of its text: it may hold the repeated
    // mark alone, as in {\footnote {\super #} IDH_X}.
    bool markCandidate = false;
    int openLine = 0;
};

std::string Trim(std::string s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::vector<std::string> SplitKeywords(const std::string &text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string k = Trim(text.substr(start, end - start));
        if (!k.empty())
            out.push_back(k);
        start = end + 1;
    }
    return out;
}

bool StartsWithNoCase(const std::string &s, const char *prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    return s.size() >= n && EqualNoCase(std::string_view(s).substr(0, n), prefix);
}

// The characters that end a run of text in a topic file.
bool IsSpecial(char c) { return c == '{' || c == '}' || c == '\\' || c == '\n' || c == '\r'; }

class Reader {
public:
    Reader(const std::string &bytes, const std::string &name, std::vector<Topic> &topics,
           ProjectError &error, const std::function<void(size_t)> &topicRead,
           std::vector<NamedLine> *unknownWords)
        : in_(bytes), name_(name), topics_(topics), error_(error), topicRead_(topicRead),
          unknownWords_(unknownWords) {}

    bool Run();

private:
    bool Fail(int line, const std::string &message) {
        error_ = {name_, line, message};
        return false;
    }
    GroupState &State() { return stack_.back(); }
    const GroupState &State() const { return stack_.back(); }
    int UnclosedGroupLine() const;
    bool ControlWord();
    bool Emit(char c);
    bool EmitRun(std::string_view run);
    bool EmitVisible(char c);
    bool FinishHotspot();
    bool EndFootnote();
    bool EndBraceCapture();
    bool EndTopic(bool atEnd);
    // The topic's line is where its first content stands.
    void MarkContent(int line) {
        if (!hasContent_)
            topic_.line = line;
        hasContent_ = true;
    }
    void StartTopic() {
        topic_ = Topic{};
        topic_.file = name_;
        topic_.line = line_;
        hasContent_ = false;
    }

    const std::string &in_;
    std::string name_;
    std::vector<Topic> &topics_;
    ProjectError &error_;
    const std::function<void(size_t)> &topicRead_;
    std::vector<NamedLine> *unknownWords_;
    std::set<std::string> unknownSeen_; // the words of unknownWords_ from this file
    size_t pos_ = 0;
    int line_ = 1;
    std::vector<GroupState> stack_;
    // The group the last '}' closed: where it opened, where it closed, where the '}' ends.
    int lastClosedOpenLine_ = 0, lastClosedLine_ = 0;
    size_t lastClosedEnd_ = 0;
    Topic topic_;
    bool hasContent_ = false;

    std::string footnoteText_;
    char footnoteMark_ = 0;
    int footnoteLine_ = 0;
    size_t footnoteNonBlank_ = 0;  // non-blank characters of the footnote read so far
    char footnoteFirst_ = 0;       // the first of them
    size_t footnoteMarkEnd_ = 0;   // where a group holding the repeated mark alone ends

    std::string hotspotText_, hotspotTarget_;
    bool hotspotPopup_ = false;
    int hotspotLine_ = 0;

    bool capturing_ = false; // between \{ and \}
    std::string capture_;
    int captureLine_ = 0;
};

bool Reader::Run() {
    size_t start = in_.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || in_.compare(start, 5, "{\\rtf") != 0)
        return Fail(1, "not a topic file in RTF (it must begin with {\\rtf)");
    StartTopic();
    bool closed = false;
    while (pos_ < in_.size()) {
        char c = in_[pos_];
        if (closed) {
            // Only white space may follow the closing brace of the document.
            if (c == '\n')
                ++line_;
            else if (!std::isspace(static_cast<unsigned char>(c)) && c != '\0' && c != 0x1A)
                return Fail(line_, "text after the end of the document");
            ++pos_;
            continue;
        }
        switch (c) {
        case '{': {
            GroupState s = stack_.empty() ? GroupState{} : State();
            s.openLine = line_;
            s.markCandidate = s.footnote && !s.skip && footnoteNonBlank_ == 0;
            stack_.push_back(s);
            ++pos_;
            break;
        }
        case '}':
            if (stack_.empty())
                return Fail(line_, "'}' closes a group that was never opened");
            if (State().footnote && (stack_.size() < 2 || !stack_[stack_.size() - 2].footnote)) {
                if (!EndFootnote())
                    return false;
            } else if (State().markCandidate && footnoteMarkEnd_ == 0 && footnoteNonBlank_ == 1 &&
                       footnoteFirst_ == footnoteMark_) {
                footnoteMarkEnd_ = footnoteText_.size();
            }
            lastClosedOpenLine_ = State().openLine;
            lastClosedLine_ = line_;
            stack_.pop_back();
            ++pos_;
            lastClosedEnd_ = pos_;
            if (stack_.empty())
                closed = true;
            break;
        case '\\':
            if (!ControlWord())
                return false;
            break;
        case '\n':
            ++line_;
            ++pos_;
            break;
        case '\r':
            ++pos_;
            break;
        default: {
            // A run of ordinary characters at once: most of a topic file is plain text.
            size_t end = pos_ + 1;
            while (end < in_.size() && !IsSpecial(in_[end]))
                ++end;
            std::string_view run(in_.data() + pos_, end - pos_);
            pos_ = end;
            if (!EmitRun(run))
                return false;
        }
        }
    }
    if (!stack_.empty())
        return Fail(UnclosedGroupLine(), "unterminated group: the '{' on this line is never closed");
    return EndTopic(true);
}

// The line of the '{' that is never closed. Braces alone cannot tell which group lacks its
// '}' when the file ends inside the document's own group: the last '}' of the file closed some
// other group instead. When nothing but blanks follows that '}' and it closed a group opened
// on an earlier line, it was the document's closing brace, and the group it closed is the one
// left open; otherwise the document's own '{' is.
int Reader::UnclosedGroupLine() const {
    if (stack_.size() == 1 && lastClosedOpenLine_ > 0 && lastClosedOpenLine_ < lastClosedLine_ &&
        in_.find_first_not_of(std::string(" \t\r\n\x1A\0", 6), lastClosedEnd_) == std::string::npos)
        return lastClosedOpenLine_;
    return State().openLine;
}

bool Reader::ControlWord() {
    ++pos_; // the backslash
    if (pos_ >= in_.size())
        return Fail(line_, "'\\' at the end of the file");
    char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
        ++pos_;
        switch (c) {
        case '\'': {
            if (pos_ + 2 > in_.size() || !std::isxdigit(static_cast<unsigned char>(in_[pos_])) ||
                !std::isxdigit(static_cast<unsigned char>(in_[pos_ + 1])))
                return Fail(line_, "\\' must be followed by two hexadecimal digits");
            char hex[3] = {in_[pos_], in_[pos_ + 1], 0};
            pos_ += 2;
            return Emit(static_cast<char>(std::strtol(hex, nullptr, 16)));
        }
        case '{':
            if (State().skip || State().footnote || capturing_)
                return Emit('{');
            capturing_ = true;
            capture_.clear();
            captureLine_ = line_;
            return true;
        case '}':
            if (capturing_ && !State().skip && !State().footnote)
                return EndBraceCapture();
            return Emit('}');
        case '\\':
            return Emit('\\');
        case '~':
            return Emit(' ');
        case '_':
            return Emit('-');
        case '*':
            State().skip = true;
            return true;
        case '\n':
            ++line_;
            return Emit('\n');
        case '\r':
            return Emit('\n');
        default:
            return true; // \- and other symbols carry no text
        }
    }
    size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
        ++pos_;
    std::string word = in_.substr(start, pos_ - start);
    bool hasParam = false;
    long param = 0;
    size_t numStart = pos_;
    if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
        ++pos_;
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])))
            ++pos_;
        param = std::strtol(in_.substr(numStart, pos_ - numStart).c_str(), nullptr, 10);
        hasParam = true;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;
    bool on = !hasParam || param != 0;

    GroupState &s = State();
    if (unknownWords_ && !s.skip && !IsKnownControlWord(word) && unknownSeen_.insert(word).second)
        unknownWords_->push_back({name_, word, line_});
    if (word == "par" || word == "line")
        return Emit('\n');
    if (word == "tab")
        return Emit('\t');
    if (word == "page") {
        if (s.skip || s.footnote)
            return true;
        return EndTopic(false);
    }
    if (word == "footnote") {
        if (s.skip)
            return true;
        // The footnote mark is the character written just before the footnote.
        footnoteMark_ = 0;
        if (!topic_.text.empty()) {
            footnoteMark_ = topic_.text.back();
            topic_.text.pop_back();
        }
        s.footnote = true;
        footnoteText_.clear();
        footnoteLine_ = line_;
        footnoteNonBlank_ = 0;
        footnoteFirst_ = 0;
        footnoteMarkEnd_ = 0;
        return true;
    }
    if (word == "v") {
        s.hidden = on;
        return true;
    }
    if (word == "uldb" || word == "strike") {
        s.jump = on;
        return true;
    }
    if (word == "ul") {
        s.popup = on;
        return true;
    }
    if (word == "ulnone") {
        s.popup = s.jump = false;
        return true;
    }
    if (word == "plain") {
        s.hidden = s.jump = s.popup = false;
        return true;
    }
    static const char *const skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict",
                                          "header", "footer", "object", "fldinst", "xe", "tc"};
    for (const char *d : skipped)
        if (word == d) {
            s.skip = true;
            return true;
        }
    return true; // other control words change nothing a topic keeps
}

bool Reader::Emit(char c) {
    if (stack_.empty())
        return true;
    const GroupState &s = State();
    if (s.skip)
        return true;
    if (s.footnote) {
        footnoteText_ += c;
        if (!std::isspace(static_cast<unsigned char>(c)) && footnoteNonBlank_++ == 0)
            footnoteFirst_ = c;
        return true;
    }
    if (capturing_) {
        capture_ += c;
        return true;
    }
    if (s.hidden) {
        if (!hotspotText_.empty())
            hotspotTarget_ += c;
        return true;
    }
    if ((s.jump || s.popup) && c != '\n') {
        if (!hotspotTarget_.empty() && !FinishHotspot())
            return false;
        if (hotspotText_.empty()) {
            hotspotLine_ = line_;
            hotspotPopup_ = s.popup && !s.jump;
        }
        hotspotText_ += c;
        return EmitVisible(c);
    }
    if (!hotspotText_.empty() && !FinishHotspot())
        return false;
    return EmitVisible(c);
}

bool Reader::EmitRun(std::string_view run) {
    if (stack_.empty())
        return true;
    const GroupState &s = State();
    if (s.skip)
        return true;
    if (!s.footnote && !capturing_ && !s.hidden && !s.jump && !s.popup && hotspotText_.empty()) {
        topic_.text.append(run);
        if (!hasContent_)
            for (char c : run)
                if (!std::isspace(static_cast<unsigned char>(c))) {
                    MarkContent(line_);
                    break;
                }
        return true;
    }
    for (char c : run)
        if (!Emit(c))
            return false;
    return true;
}

bool Reader::EmitVisible(char c) {
    topic_.text += c;
    if (!std::isspace(static_cast<unsigned char>(c)))
        MarkContent(line_);
    return true;
}

bool Reader::FinishHotspot() {
    std::string target = Trim(hotspotTarget_);
    std::string text = hotspotText_;
    hotspotText_.clear();
    hotspotTarget_.clear();
    if (target.empty())
        return Fail(hotspotLine_, "hotspot \"" + Trim(text) + "\" has no hidden text naming its target");
    topic_.hotspots.push_back({Trim(text), target, hotspotPopup_, hotspotLine_});
    return true;
}

// The first character of a context string that no help compiler accepts, or -1: blanks and
// control characters (a zero byte too), the separators of a jump target ("@", ">", "!"), and
// the quote and backslash that a jump macro's string would have to escape.
int BadContextCharacter(const std::string &text) {
    for (char ch : text) {
        unsigned char u = static_cast<unsigned char>(ch);
        if (u <= 0x20 || u == 0x7F || ch == '@' || ch == '>' || ch == '!' || ch == '"' || ch == '\\')
            return u;
    }
    return -1;
}

std::string CharacterName(char ch) {
    unsigned char u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7F) {
        const char digits[] = "0123456789ABCDEF";
        return std::string("the control character 0x") + digits[u >> 4] + digits[u & 15];
    }
    if (ch == ' ')
        return "a space";
    return std::string("'") + ch + "'";
}

std::string RepeatedMarkDropped(std::string_view raw, char mark, size_t markGroupEnd) {
    // A word processor repeats the mark in the footnote, in a group of its own
    // ({\super #}) or followed by a space ("# IDH_X"); only those are dropped, so that
    // K{\footnote Keyboard} keeps its K.
    if (markGroupEnd > 0)
        return Trim(std::string(raw.substr(markGroupEnd)));
    size_t b = 0;
    while (b < raw.size() && std::isspace(static_cast<unsigned char>(raw[b])))
        ++b;
    if (mark != 0 && b + 1 < raw.size() && raw[b] == mark && (raw[b + 1] == ' ' || raw[b + 1] == '\t'))
        return Trim(std::string(raw.substr(b + 2)));
    return Trim(std::string(raw));
}

bool Reader::EndFootnote() {
    std::string text = RepeatedMarkDropped(footnoteText_, footnoteMark_, footnoteMarkEnd_);
    topic_.footnotes.push_back({footnoteMark_, text, footnoteLine_});
    MarkContent(footnoteLine_);
    switch (footnoteMark_) {
    case '#':
        if (text.empty())
            return Fail(footnoteLine_, "empty context string in a # footnote");
        if (int bad = BadContextCharacter(text); bad >= 0)
            return Fail(footnoteLine_, "context string \"" + text + "\" holds " + CharacterName(static_cast<char>(bad)) +
                                           ", which context strings cannot hold");
        topic_.contexts.push_back(text);
        break;
    case '$':
        topic_.title = text;
        break;
    case 'K':
        for (auto &k : SplitKeywords(text))
            topic_.keywords.push_back(k);
        break;
    case 'A':
        for (auto &k : SplitKeywords(text))
            topic_.associativeKeywords.push_back(k);
        break;
    case '!':
        if (!text.empty())
            topic_.entryMacros.push_back(text);
        break;
    default:
        break; // browse sequences, build tags, comments: not used here
    }
    return true;
}

bool Reader::EndBraceCapture() {
    capturing_ = false;
    std::string text = capture_;
    if (StartsWithNoCase(text, "ewl ") || StartsWithNoCase(text, "ewc ") ||
        StartsWithNoCase(text, "ewr ")) {
        EmbeddedWindowRef ref;
        ref.align = static_cast<char>(std::tolower(static_cast<unsigned char>(text[2])));
        std::string rest = text.substr(4);
        size_t c1 = rest.find(',');
        size_t c2 = c1 == std::string::npos ? std::string::npos : rest.find(',', c1 + 1);
        if (c1 == std::string::npos)
            return Fail(captureLine_, "embedded window reference {" + text +
                                          "} needs a library and a window class");
        ref.library = Trim(rest.substr(0, c1));
        ref.className = Trim(rest.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
        ref.authorData = c2 == std::string::npos ? "" : Trim(rest.substr(c2 + 1));
        if (ref.library.empty() || ref.className.empty())
            return Fail(captureLine_, "embedded window reference {" + text +
                                          "} needs a library and a window class");
        ref.textOffset = topic_.text.size();
        ref.line = captureLine_;
        topic_.windows.push_back(ref);
        MarkContent(captureLine_);
        return true;
    }
    if (StartsWithNoCase(text, "bmc ") || StartsWithNoCase(text, "bml ") ||
        StartsWithNoCase(text, "bmr "))
        return true; // pictures are not shown
    if (!EmitVisible('{'))
        return false;
    for (char ch : text)
        if (!Emit(ch))
            return false;
    return Emit('}');
}

bool Reader::EndTopic(bool atEnd) {
    if (!hotspotText_.empty() && !FinishHotspot())
        return false;
    if (capturing_)
        return Fail(captureLine_, "'\\{' is never closed with '\\}'");
    if (hasContent_) {
        // A topic without a context string keeps its number: it is reached by keywords and
        // browsing, and whoever needs a context string (the index builder) leaves it out.
        topic_.number = static_cast<int>(topics_.size());
        // Trim the blank lines the RTF source leaves at the ends of a topic.
        size_t b = topic_.text.find_first_not_of(" \n\t");
        if (b == std::string::npos) {
            // A topic of blanks and windows only: the windows stand at its start.
            topic_.text.clear();
            for (auto &w : topic_.windows)
                w.textOffset = 0;
        } else {
            size_t shift = b;
            topic_.text.erase(0, b);
            for (auto &w : topic_.windows)
                w.textOffset = w.textOffset > shift ? w.textOffset - shift : 0;
            size_t e = topic_.text.find_last_not_of(" \n\t");
            topic_.text.erase(e + 1);
            topic_.text += '\n';
            // Windows that stood in the trimmed blank lines stand at the end of the text, on
            // a line after its last one, as they stood after a paragraph end.
            for (auto &w : topic_.windows)
                w.textOffset = std::min(w.textOffset, topic_.text.size());
        }
        topic_.text.shrink_to_fit(); // a long project keeps no doubled capacity
        topics_.push_back(std::move(topic_));
        if (topicRead_)
            topicRead_(pos_);
    }
    if (!atEnd)
        StartTopic();
    return true;
}

} // namespace

bool ReadTopics(const std::string &bytes, const std::string &displayName,
                std::vector<Topic> &topics, ProjectError &error,
                const std::function<void(size_t)> &topicRead, std::vector<NamedLine> *unknownWords) {
    Reader reader(bytes, displayName, topics, error, topicRead, unknownWords);
    return reader.Run();
}

bool IsKnownControlWord(std::string_view word) {
    // Acted on, or skipped with their group; see Reader::ControlWord.
    static const std::unordered_set<std::string_view> known = {
        "par", "line", "tab", "page", "footnote", "v", "uldb", "strike", "ul", "ulnone", "plain",
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "object", "fldinst",
        "xe", "tc",
        // The document: its character set, default font and language, page and section.
        "rtf", "ansi", "mac", "pc", "pca", "ansicpg", "deff", "deflang", "deflangfe", "uc", "u",
        "viewkind", "viewscale", "paperw", "paperh", "margl", "margr", "margt", "margb", "gutter",
        "widowctrl", "ftnbj", "aenddoc", "formshade", "sectd", "sect", "linex", "endnhere",
        "sbknone", "pgwsxn", "pghsxn", "headery", "footery", "fet", "nofeaturethrottle",
        // Paragraphs: alignment, indents, spacing, tab stops, borders, shading, tables, and the
        // help compiler's non-scrolling region (keepn).
        "pard", "s", "ql", "qr", "qc", "qj", "li", "ri", "fi", "lin", "rin", "sb", "sa", "sl",
        "slmult", "keep", "keepn", "nowrap", "widctlpar", "nowidctlpar", "tx", "tqr", "tqc",
        "tqdec", "tb", "box", "brdrt", "brdrb", "brdrl", "brdrr", "brdrs", "brdrth", "brdrsh",
        "brdrdb", "brdrdot", "brdrhair", "brdrw", "brsp", "brdrcf", "shading", "cfpat", "cbpat",
        "intbl", "trowd", "row", "cell", "cellx", "trgaph", "trleft", "trqc", "trql", "itap",
        "ltrpar", "rtlpar", "wrapdefault", "aspalpha", "aspnum", "faauto", "adjustright",
        "nooverflow", "outlinelevel",
        // Characters: font, size, colours, weight and slant, underlines and their ends,
        // raising and lowering, capitals, spacing, language.
        "f", "fs", "cf", "cb", "highlight", "chcbpat", "b", "i", "uld", "ulw", "uldash",
        "up", "dn", "super", "sub", "nosupersub", "scaps", "caps", "outl", "shad", "expnd",
        "expndtw", "kerning", "charscalex", "cs", "lang", "langfe", "langnp", "langfenp", "noproof",
        "cgrid", "rtlch", "ltrch", "loch", "hich", "dbch", "af", "afs", "ab", "ai", "alang",
        "fcs", "insrsid", "charrsid", "pararsid", "sectrsid", "delrsid",
        // Fonts and colours where a word processor writes them outside their tables.
        "fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi", "fcharset",
        "fprq", "red", "green", "blue",
    };
    return known.count(word) > 0;
}

} // namespace helpproject
