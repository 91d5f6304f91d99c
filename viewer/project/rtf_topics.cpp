// The second step of reading a topic file: what the RTF tokens (rtf_lexer.h) mean to a topic.
// Control words are looked up in one table (kWords below): each row says what its word does
// (a paragraph or line end, a destination skipped, a footnote, a hotspot's underline, a
// character or paragraph format, an entry of the font or colour table); words not in it
// change nothing a topic keeps.
//
// The font table ({\fonttbl{\f0\fswiss Arial;}...}) and the colour table
// ({\colortbl;\red0\green0\blue0;...}) are the file's own: \fN and \cfN look their entries
// up. Each face of the font table joins the project's faces once (TopicFileNotes::fonts), so a
// run's font is an index there; a number the table does not hold is the file's default font
// (\deffN, \f0 when the file names none; the viewer's own when the table does not hold that
// either), and so is \plain; text before the table is in the viewer's default font. A colour
// the table does not hold, and an entry without \red, \green or \blue (the usual first one,
// \cf0), is the window's text colour.
#include "rtf_topics.h"

#include "rtf_lexer.h"
#include "topic_builder.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>
#include <unordered_set>

namespace helpproject {
namespace {

// What a group holds in effect; saved and restored with each group.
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
    bool fontTable = false;   // in \fonttbl: text is a face name, \fN starts an entry
    bool colourTable = false; // in \colortbl: text ";" ends an entry
    CharFormat chars;
    ParagraphFormat paragraph;
    TabStop::Kind nextTab = TabStop::Kind::Left; // \tqr, \tqc, \tqdec before a \tx
};

// A control word's number as a distance in twips, within +-2^20 (about 18 metres).
int Twips(long param) { return static_cast<int>(std::clamp(param, -(1L << 20), 1L << 20)); }

std::string Trim(std::string s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// "print; ; printer" gives print and printer, as empty pieces are dropped. After a final ';' start
// equals the size; that empty piece is looked at once more, and then start moves past the size and
// the loop ends.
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

class Reader;

// What a control word does; on is false for a word with the parameter 0 ("\b0").
using WordAction = bool (Reader::*)(GroupState &s, const RtfToken &t, bool on);
struct WordRow {
    std::string_view word;
    WordAction action;
};

class Reader {
public:
    Reader(const std::string &bytes, const std::string &name, std::vector<Topic> &topics,
           ProjectError &error, const std::function<void(size_t)> &topicRead, const TopicFileNotes &notes)
        : in_(bytes), lexer_(bytes), name_(name), topics_(topics), error_(error), topicRead_(topicRead),
          notes_(notes) {
        if (notes_.fonts == nullptr)
            notes_.fonts = &ownFonts_;
    }

    bool Run();

    // The control words' actions (kWords).
    bool Paragraph(GroupState &, const RtfToken &, bool) { return EmitBreak(false); }
    bool Line(GroupState &, const RtfToken &, bool) { return EmitBreak(true); }
    bool Tab(GroupState &, const RtfToken &, bool) { return Emit('\t'); }
    bool Page(GroupState &s, const RtfToken &, bool) { return s.skip || s.footnote ? true : EndTopic(false); }
    bool Footnote(GroupState &s, const RtfToken &, bool);
    bool Hidden(GroupState &s, const RtfToken &, bool on) { return (s.hidden = on, true); }
    bool Jump(GroupState &s, const RtfToken &, bool on) {
        s.jump = on;
        s.chars.underline = on ? Underline::Double : Underline::None;
        return true;
    }
    bool Strike(GroupState &s, const RtfToken &, bool on) {
        s.jump = on;
        s.chars.strike = on;
        return true;
    }
    bool Popup(GroupState &s, const RtfToken &, bool on) {
        s.popup = on;
        s.chars.underline = on ? Underline::Single : Underline::None;
        return true;
    }
    bool NoUnderline(GroupState &s, const RtfToken &, bool) {
        s.popup = s.jump = false;
        s.chars.underline = Underline::None;
        return true;
    }
    bool Plain(GroupState &s, const RtfToken &, bool) {
        s.hidden = s.jump = s.popup = false;
        s.chars = CharFormat{};
        s.chars.font = DefaultFont();
        return true;
    }
    bool FontTable(GroupState &s, const RtfToken &, bool) {
        s.skip = s.fontTable = true;
        return true;
    }
    bool ColourTable(GroupState &s, const RtfToken &, bool) {
        s.skip = s.colourTable = true;
        colour_ = PendingColour{};
        return true;
    }
    bool Font(GroupState &s, const RtfToken &t, bool) {
        if (s.fontTable) {
            EndFontEntry();
            font_ = PendingFont{true, t.param, FontFace{}, {}};
        } else if (!s.skip) {
            s.chars.font = FontOf(t.param);
        }
        return true;
    }
    template <FontFace::Family F> bool FontFamily(GroupState &s, const RtfToken &, bool) {
        if (s.fontTable && font_.open)
            font_.face.family = F;
        return true;
    }
    bool DefaultFontIs(GroupState &, const RtfToken &t, bool) { return (defaultFont_ = t.param, true); }
    bool Colour(GroupState &s, const RtfToken &t, bool) {
        s.chars.colour = t.param >= 0 && static_cast<size_t>(t.param) < colours_.size()
                             ? colours_[static_cast<size_t>(t.param)]
                             : CharFormat::kAutoColour;
        return true;
    }
    template <int Shift> bool ColourPart(GroupState &s, const RtfToken &t, bool) {
        if (s.colourTable) {
            colour_.given = true;
            colour_.rgb = (colour_.rgb & ~(0xFFu << Shift)) |
                          (static_cast<uint32_t>(std::clamp(t.param, 0L, 255L)) << Shift);
        }
        return true;
    }
    bool Destination(GroupState &s, const RtfToken &, bool) { return (s.skip = true, true); }
    bool Bold(GroupState &s, const RtfToken &, bool on) { return (s.chars.bold = on, true); }
    bool Italic(GroupState &s, const RtfToken &, bool on) { return (s.chars.italic = on, true); }
    bool SmallCaps(GroupState &s, const RtfToken &, bool on) { return (s.chars.smallCaps = on, true); }
    bool FontSize(GroupState &s, const RtfToken &t, bool) {
        s.chars.size = static_cast<int16_t>(t.hasParam ? std::clamp(t.param, 1L, 3276L) : 24L);
        return true;
    }
    bool ParagraphDefaults(GroupState &s, const RtfToken &, bool) {
        s.paragraph = ParagraphFormat{};
        s.nextTab = TabStop::Kind::Left;
        return true;
    }
    bool LeftIndent(GroupState &s, const RtfToken &t, bool) { return (s.paragraph.leftIndent = Twips(t.param), true); }
    bool RightIndent(GroupState &s, const RtfToken &t, bool) { return (s.paragraph.rightIndent = Twips(t.param), true); }
    bool FirstIndent(GroupState &s, const RtfToken &t, bool) { return (s.paragraph.firstIndent = Twips(t.param), true); }
    bool SpaceBefore(GroupState &s, const RtfToken &t, bool) { return (s.paragraph.spaceBefore = Twips(t.param), true); }
    bool SpaceAfter(GroupState &s, const RtfToken &t, bool) { return (s.paragraph.spaceAfter = Twips(t.param), true); }
    bool LineSpacing(GroupState &s, const RtfToken &t, bool) { return (s.paragraph.lineSpacing = Twips(t.param), true); }
    bool KeepWithNext(GroupState &s, const RtfToken &, bool on) { return (s.paragraph.keepWithNext = on, true); }
    template <Alignment A> bool Align(GroupState &s, const RtfToken &, bool) { return (s.paragraph.align = A, true); }
    template <TabStop::Kind K> bool NextTabKind(GroupState &s, const RtfToken &, bool) { return (s.nextTab = K, true); }
    bool TabStopAt(GroupState &s, const RtfToken &t, bool) {
        if (s.paragraph.tabs.size() < ParagraphFormat::kMaxTabStops)
            s.paragraph.tabs.push_back({Twips(t.param), s.nextTab});
        s.nextTab = TabStop::Kind::Left;
        return true;
    }

private:
    bool Fail(int line, const std::string &message) {
        error_ = {name_, line, message};
        return false;
    }
    GroupState &State() { return stack_.back(); }
    const GroupState &State() const { return stack_.back(); }
    int UnclosedGroupLine() const;
    bool OpenGroup();
    bool CloseGroup();
    bool ControlWord(const RtfToken &t);
    bool ControlSymbol(char c);
    bool Emit(char c);
    bool EmitBreak(bool lineBreak);
    bool EmitRun(std::string_view run);
    bool EmitVisible(char c);
    int VisibleHotspot() const {
        return hotspotText_.empty() ? -1 : static_cast<int>(topic_.hotspots.size());
    }
    bool FinishHotspot();
    bool EndFootnote();
    bool EndBraceCapture();
    // The font tables: a face name's text, the end of an entry, a run's font by number.
    void FontTableText(char c) {
        if (font_.open && c != ';')
            font_.name += c;
        else if (c == ';')
            EndFontEntry();
    }
    void EndFontEntry();
    void ColourTableText(char c) {
        if (c != ';')
            return;
        colours_.push_back(colour_.given ? colour_.rgb : CharFormat::kAutoColour);
        colour_ = PendingColour{};
    }
    int16_t FontOf(long number) const {
        auto at = fontIndex_.find(number);
        if (at == fontIndex_.end())
            at = fontIndex_.find(defaultFont_);
        return at != fontIndex_.end() ? at->second : -1;
    }
    int16_t DefaultFont() const { return FontOf(defaultFont_); }
    void NoteWord(std::vector<NamedLine> *list, std::string_view word);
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
        builder_.Reset();
    }

    const std::string &in_;
    RtfLexer lexer_;
    std::string name_;
    std::vector<Topic> &topics_;
    ProjectError &error_;
    const std::function<void(size_t)> &topicRead_;
    TopicFileNotes notes_;
    std::set<std::string, std::less<>> wordsNoted_; // the words noted (unknown, undrawn) from this file

    // The file's tables: its fonts by number (indexes into the faces), its colours.
    struct PendingFont {
        bool open = false;
        long number = 0;
        FontFace face;
        std::string name;
    };
    struct PendingColour {
        bool given = false;
        uint32_t rgb = 0;
    };
    std::vector<FontFace> ownFonts_; // the faces, when the project keeps none
    std::map<long, int16_t> fontIndex_;
    PendingFont font_;
    long defaultFont_ = 0;
    std::vector<uint32_t> colours_;
    PendingColour colour_;
    bool nonBreaking_ = false; // the ' ' being emitted is a \~
    int line_ = 1;
    std::vector<GroupState> stack_;
    // The group the last '}' closed: where it opened, where it closed, where the '}' ends.
    int lastClosedOpenLine_ = 0, lastClosedLine_ = 0;
    size_t lastClosedEnd_ = 0;
    Topic topic_;
    TopicBuilder builder_{topic_};
    bool hasContent_ = false;
    bool lineBreak_ = false; // the '\n' being emitted is a \line, not a paragraph's end

    std::string footnoteText_;
    char footnoteMark_ = 0;
    int footnoteLine_ = 0;
    size_t footnoteNonBlank_ = 0;  // non-blank characters of the footnote read so far
    char footnoteFirst_ = 0;       // the first of them
    size_t footnoteMarkEnd_ = 0;   // where a group holding the repeated mark alone ends

    // The hotspot being gathered. Non-empty hotspotText_ means one is pending, and FinishHotspot
    // must store it before other visible text is added.
    std::string hotspotText_, hotspotTarget_;
    bool hotspotPopup_ = false;
    int hotspotLine_ = 0;

    bool capturing_ = false; // between \{ and \}
    std::string capture_;
    int captureLine_ = 0;
};

// The control words a topic reads, in the order of their names (looked up by halves).
constexpr WordRow kWords[] = {
    {"b", &Reader::Bold},
    {"blue", &Reader::ColourPart<0>},
    {"cf", &Reader::Colour},
    {"colortbl", &Reader::ColourTable},
    {"deff", &Reader::DefaultFontIs},
    {"f", &Reader::Font},
    {"fdecor", &Reader::FontFamily<FontFace::Family::Decorative>},
    {"fi", &Reader::FirstIndent},
    {"fldinst", &Reader::Destination},
    {"fmodern", &Reader::FontFamily<FontFace::Family::Modern>},
    {"fnil", &Reader::FontFamily<FontFace::Family::Default>},
    {"fonttbl", &Reader::FontTable},
    {"footer", &Reader::Destination},
    {"footnote", &Reader::Footnote},
    {"froman", &Reader::FontFamily<FontFace::Family::Roman>},
    {"fs", &Reader::FontSize},
    {"fscript", &Reader::FontFamily<FontFace::Family::Script>},
    {"fswiss", &Reader::FontFamily<FontFace::Family::Swiss>},
    {"ftech", &Reader::FontFamily<FontFace::Family::Decorative>},
    {"green", &Reader::ColourPart<8>},
    {"header", &Reader::Destination},
    {"i", &Reader::Italic},
    {"info", &Reader::Destination},
    {"keepn", &Reader::KeepWithNext},
    {"li", &Reader::LeftIndent},
    {"line", &Reader::Line},
    {"object", &Reader::Destination},
    {"page", &Reader::Page},
    {"par", &Reader::Paragraph},
    {"pard", &Reader::ParagraphDefaults},
    {"pict", &Reader::Destination},
    {"plain", &Reader::Plain},
    {"qc", &Reader::Align<Alignment::Centre>},
    {"qj", &Reader::Align<Alignment::Justify>},
    {"ql", &Reader::Align<Alignment::Left>},
    {"qr", &Reader::Align<Alignment::Right>},
    {"red", &Reader::ColourPart<16>},
    {"ri", &Reader::RightIndent},
    {"sa", &Reader::SpaceAfter},
    {"sb", &Reader::SpaceBefore},
    {"scaps", &Reader::SmallCaps},
    {"sl", &Reader::LineSpacing},
    {"strike", &Reader::Strike},
    {"stylesheet", &Reader::Destination},
    {"tab", &Reader::Tab},
    {"tc", &Reader::Destination},
    {"tqc", &Reader::NextTabKind<TabStop::Kind::Centre>},
    {"tqdec", &Reader::NextTabKind<TabStop::Kind::Decimal>},
    {"tqr", &Reader::NextTabKind<TabStop::Kind::Right>},
    {"tx", &Reader::TabStopAt},
    {"ul", &Reader::Popup},
    {"uldb", &Reader::Jump},
    {"ulnone", &Reader::NoUnderline},
    {"v", &Reader::Hidden},
    {"xe", &Reader::Destination},
};

const WordRow *FindWord(std::string_view word) {
    auto at = std::lower_bound(std::begin(kWords), std::end(kWords), word,
                               [](const WordRow &row, std::string_view w) { return row.word < w; });
    return at != std::end(kWords) && at->word == word ? at : nullptr;
}

bool Reader::Run() {
    size_t start = in_.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || in_.compare(start, 5, "{\\rtf") != 0)
        return Fail(1, "not a topic file in RTF (it must begin with {\\rtf)");
    StartTopic();
    RtfToken t;
    std::string problem;
    for (;;) {
        if (!lexer_.Next(t, problem))
            return Fail(lexer_.line(), problem);
        line_ = t.line;
        bool ok = true;
        switch (t.kind) {
        case RtfToken::Kind::End:
            if (!stack_.empty())
                return Fail(UnclosedGroupLine(), "unterminated group: the '{' on this line is never closed");
            return EndTopic(true);
        case RtfToken::Kind::GroupOpen:
            ok = OpenGroup();
            break;
        case RtfToken::Kind::GroupClose:
            ok = CloseGroup();
            if (ok && stack_.empty()) {
                // Only white space may follow the closing brace of the document.
                if (int more = lexer_.LineOfMoreText(); more > 0)
                    return Fail(more, "text after the end of the document");
                return EndTopic(true);
            }
            break;
        case RtfToken::Kind::Word:
            ok = ControlWord(t);
            break;
        case RtfToken::Kind::Symbol:
            ok = ControlSymbol(t.symbol);
            break;
        case RtfToken::Kind::Byte:
            ok = Emit(t.symbol);
            break;
        case RtfToken::Kind::Text:
            // A run of ordinary characters at once: most of a topic file is plain text.
            ok = EmitRun(t.text);
            break;
        }
        if (!ok)
            return false;
    }
}

bool Reader::OpenGroup() {
    GroupState s = stack_.empty() ? GroupState{} : State();
    s.openLine = line_;
    s.markCandidate = s.footnote && !s.skip && footnoteNonBlank_ == 0;
    stack_.push_back(std::move(s));
    return true;
}

bool Reader::CloseGroup() {
    if (stack_.empty())
        return Fail(line_, "'}' closes a group that was never opened");
    if (State().fontTable) {
        EndFontEntry(); // an entry without its ';'
        if (stack_.size() >= 2 && !stack_[stack_.size() - 2].fontTable)
            // The table is read: the text so far and outside is in the default font.
            for (GroupState &outer : stack_)
                if (outer.chars.font < 0)
                    outer.chars.font = DefaultFont();
    }
    if (State().footnote && (stack_.size() < 2 || !stack_[stack_.size() - 2].footnote)) {
        if (!EndFootnote())
            return false;
    } else if (State().markCandidate && footnoteMarkEnd_ == 0 && footnoteNonBlank_ == 1 &&
               footnoteFirst_ == footnoteMark_) {
        footnoteMarkEnd_ = footnoteText_.size();
    }
    lastClosedOpenLine_ = State().openLine;
    lastClosedLine_ = line_;
    lastClosedEnd_ = lexer_.position();
    stack_.pop_back();
    return true;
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

bool Reader::ControlSymbol(char c) {
    switch (c) {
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
    case '~': {
        nonBreaking_ = true;
        const bool ok = Emit(' ');
        nonBreaking_ = false;
        return ok;
    }
    case '_':
        return Emit('-');
    case '*':
        // A destination the reader does not know, also inside a table entry ({\*\panose ...}).
        State().skip = true;
        State().fontTable = State().colourTable = false;
        return true;
    case '\n':
    case '\r':
        return EmitBreak(false); // a paragraph's end, as \par
    default:
        return true; // \- and other symbols carry no text
    }
}

bool Reader::ControlWord(const RtfToken &t) {
    const WordRow *row = FindWord(t.text);
    if (row == nullptr && !State().skip)
        NoteWord(!IsKnownControlWord(t.text) ? notes_.unknownWords
                 : IsUndrawnControlWord(t.text) ? notes_.undrawnWords
                                                : nullptr,
                 t.text);
    if (row == nullptr)
        return true; // other control words change nothing a topic keeps
    return (this->*row->action)(State(), t, !t.hasParam || t.param != 0);
}

// The first use in this file of a word the tools hear of.
void Reader::NoteWord(std::vector<NamedLine> *list, std::string_view word) {
    if (list != nullptr && wordsNoted_.insert(std::string(word)).second)
        list->push_back({name_, std::string(word), line_});
}

void Reader::EndFontEntry() {
    if (!font_.open)
        return;
    font_.face.name = Trim(font_.name);
    std::vector<FontFace> &faces = *notes_.fonts;
    size_t at = 0;
    while (at < faces.size() && !(faces[at].name == font_.face.name && faces[at].family == font_.face.family))
        ++at;
    if (at == faces.size() && faces.size() < static_cast<size_t>(INT16_MAX))
        faces.push_back(font_.face);
    if (at < faces.size())
        fontIndex_[font_.number] = static_cast<int16_t>(at);
    font_ = PendingFont{};
}

bool Reader::Footnote(GroupState &s, const RtfToken &, bool) {
    if (s.skip)
        return true;
    // The footnote mark is the character written just before the footnote.
    footnoteMark_ = builder_.TakeLastCharacter();
    s.footnote = true;
    footnoteText_.clear();
    footnoteLine_ = line_;
    footnoteNonBlank_ = 0;
    footnoteFirst_ = 0;
    footnoteMarkEnd_ = 0;
    return true;
}

bool Reader::EmitBreak(bool lineBreak) {
    lineBreak_ = lineBreak;
    bool ok = Emit('\n');
    lineBreak_ = false;
    return ok;
}

bool Reader::Emit(char c) {
    if (stack_.empty())
        return true;
    const GroupState &s = State();
    if (s.fontTable)
        FontTableText(c);
    else if (s.colourTable)
        ColourTableText(c);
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
    if (s.fontTable || s.colourTable) {
        for (char c : run)
            Emit(c);
        return true;
    }
    if (s.skip)
        return true;
    if (!s.footnote && !capturing_ && !s.hidden && !s.jump && !s.popup && hotspotText_.empty()) {
        builder_.AddText(run, s.chars);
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
    const GroupState &s = State();
    if (c == '\n') {
        if (lineBreak_)
            builder_.AddLineBreak(s.chars);
        else
            builder_.EndParagraph(s.paragraph, s.chars);
        return true;
    }
    if (nonBreaking_) {
        builder_.AddNonBreakingSpace(s.chars, VisibleHotspot());
        return true;
    }
    builder_.AddText(std::string_view(&c, 1), s.chars, VisibleHotspot());
    if (!std::isspace(static_cast<unsigned char>(c)))
        MarkContent(line_);
    return true;
}

// Clears both buffers before the check, so nothing is left over for the next hotspot. The visible
// text is already in the topic text, untrimmed; only the copy in the hotspot is trimmed.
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
    // The result is an int so that a zero byte, returned as 0, differs from -1; callers must test
    // for >= 0, not for non-zero.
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
        // The high four bits pick the first digit and the low four the second: 0x1F gives '1' and
        // 'F'.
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
    // Needs both the mark and a blank after it: with mark '#', "# IDH_X" becomes IDH_X, while
    // "#IDH_X" stays whole.
    if (mark != 0 && b + 1 < raw.size() && raw[b] == mark && (raw[b + 1] == ' ' || raw[b + 1] == '\t'))
        return Trim(std::string(raw.substr(b + 2)));
    return Trim(std::string(raw));
}

bool Reader::EndFootnote() {
    std::string text = RepeatedMarkDropped(footnoteText_, footnoteMark_, footnoteMarkEnd_);
    topic_.footnotes.push_back({footnoteMark_, text, footnoteLine_});
    // Footnotes alone make a topic, even one that shows no text.
    MarkContent(footnoteLine_);
    switch (footnoteMark_) {
    case '#':
        if (text.empty())
            return Fail(footnoteLine_, "empty context string in a # footnote");
        // The text is already trimmed, so a space found here stands inside the string, as in "IDH
        // X".
        if (int bad = BadContextCharacter(text); bad >= 0)
            return Fail(footnoteLine_, "context string \"" + text + "\" holds " + CharacterName(static_cast<char>(bad)) +
                                           ", which context strings cannot hold");
        topic_.contexts.push_back(text);
        break;
    case '$':
        // A later $ footnote replaces the title, while contexts, keywords and macros add up.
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
        ref.line = captureLine_;
        builder_.AddWindow(std::move(ref));
        MarkContent(captureLine_);
        return true;
    }
    if (StartsWithNoCase(text, "bmc ") || StartsWithNoCase(text, "bml ") ||
        StartsWithNoCase(text, "bmr ")) {
        PictureRef picture;
        picture.align = static_cast<char>(std::tolower(static_cast<unsigned char>(text[2])));
        picture.file = Trim(text.substr(4));
        picture.line = captureLine_;
        builder_.AddPicture(std::move(picture));
        return true;
    }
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
        // The blank lines the RTF source leaves at the ends of a topic go.
        builder_.Finish(stack_.empty() ? ParagraphFormat{} : State().paragraph);
        builder_.DropSurroundingBlanks();
        topics_.push_back(std::move(topic_));
        if (topicRead_)
            topicRead_(lexer_.position());
    }
    if (!atEnd)
        StartTopic();
    return true;
}

} // namespace

bool ReadTopics(const std::string &bytes, const std::string &displayName,
                std::vector<Topic> &topics, ProjectError &error,
                const std::function<void(size_t)> &topicRead, const TopicFileNotes &notes) {
    Reader reader(bytes, displayName, topics, error, topicRead, notes);
    return reader.Run();
}

namespace {

// The words that change how text looks in a way the viewer does not draw, with what they do.
struct UndrawnWord {
    std::string_view word, meaning;
};
constexpr UndrawnWord kUndrawnWords[] = {
    // Paragraphs: borders and shading, tables, bar tabs and tab leaders, lines kept whole.
    {"box", "a border around the paragraph"},
    {"brdrb", "a border below the paragraph"},
    {"brdrl", "a border left of the paragraph"},
    {"brdrr", "a border right of the paragraph"},
    {"brdrt", "a border above the paragraph"},
    {"cb", "a background colour"},
    {"caps", "all capitals"},
    {"charscalex", "scaled characters"},
    {"chcbpat", "a background colour"},
    {"dn", "lowered text"},
    {"expnd", "spacing between the characters"},
    {"expndtw", "spacing between the characters"},
    {"highlight", "a highlight colour"},
    {"intbl", "a table: its cells are shown one after the other"},
    {"keep", "lines kept from wrapping"},
    {"outl", "outlined characters"},
    {"shad", "shadowed characters"},
    {"shading", "shading behind the paragraph"},
    {"sub", "lowered text"},
    {"super", "raised text"},
    {"tb", "a bar tab"},
    {"tldot", "a tab leader"},
    {"tleq", "a tab leader"},
    {"tlhyph", "a tab leader"},
    {"tlth", "a tab leader"},
    {"tlul", "a tab leader"},
    {"uld", "a dotted underline"},
    {"uldash", "a dashed underline"},
    {"ulw", "an underline of the words"},
    {"up", "raised text"},
};

const UndrawnWord *FindUndrawn(std::string_view word) {
    auto at = std::lower_bound(std::begin(kUndrawnWords), std::end(kUndrawnWords), word,
                               [](const UndrawnWord &row, std::string_view w) { return row.word < w; });
    return at != std::end(kUndrawnWords) && at->word == word ? at : nullptr;
}

} // namespace

bool IsUndrawnControlWord(std::string_view word) { return FindWord(word) == nullptr && FindUndrawn(word) != nullptr; }

std::string_view UndrawnControlWordMeaning(std::string_view word) {
    const UndrawnWord *row = IsUndrawnControlWord(word) ? FindUndrawn(word) : nullptr;
    return row != nullptr ? row->meaning : std::string_view();
}

bool IsKnownControlWord(std::string_view word) {
    if (FindWord(word) != nullptr)
        return true; // one the reader acts on (kWords)
    if (FindUndrawn(word) != nullptr)
        return true; // one that changes how text looks, which the viewer does not draw
    // The words that change nothing a help topic shows, which the reader passes over.
    static const std::unordered_set<std::string_view> passedOver = {
        // The document: its character set, default language, page and section.
        "rtf", "ansi", "mac", "pc", "pca", "ansicpg", "deflang", "deflangfe", "uc", "u",
        "viewkind", "viewscale", "paperw", "paperh", "margl", "margr", "margt", "margb", "gutter",
        "widowctrl", "ftnbj", "aenddoc", "formshade", "sectd", "sect", "linex", "endnhere",
        "sbknone", "pgwsxn", "pghsxn", "headery", "footery", "fet", "nofeaturethrottle",
        // Paragraphs: styles, bidirectional indents, pagination, the kinds and widths of
        // borders and the colours of shading (their borders and shading are not drawn), the
        // rows and cells of tables.
        "s", "lin", "rin", "slmult", "nowrap", "widctlpar", "nowidctlpar", "brdrs", "brdrth",
        "brdrsh", "brdrdb", "brdrdot", "brdrhair", "brdrw", "brsp", "brdrcf", "cfpat", "cbpat",
        "trowd", "row", "cell", "cellx", "trgaph", "trleft", "trqc", "trql", "itap", "ltrpar",
        "rtlpar", "wrapdefault", "aspalpha", "aspnum", "faauto", "adjustright", "nooverflow",
        "outlinelevel",
        // Characters: the ends of raising and lowering, kerning, styles, language, the fonts
        // of other scripts, revision marks.
        "nosupersub", "kerning", "cs", "lang", "langfe", "langnp", "langfenp", "noproof", "cgrid",
        "rtlch", "ltrch", "loch", "hich", "dbch", "af", "afs", "ab", "ai", "alang", "fcs",
        "insrsid", "charrsid", "pararsid", "sectrsid", "delrsid",
        // The font table's character sets and pitches.
        "fbidi", "fcharset", "fprq",
    };
    return passedOver.count(word) > 0;
}

} // namespace helpproject
