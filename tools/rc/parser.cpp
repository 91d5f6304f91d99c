// Parses the statements of a resource script.
//
// Default styles of the control keywords (every control also gets WS_CHILD | WS_VISIBLE;
// a style given after the coordinates adds to the default, and "NOT X" removes X):
//   LTEXT SS_LEFT|WS_GROUP, CTEXT SS_CENTER|WS_GROUP, RTEXT SS_RIGHT|WS_GROUP,
//   PUSHBUTTON BS_PUSHBUTTON|WS_TABSTOP, DEFPUSHBUTTON BS_DEFPUSHBUTTON|WS_TABSTOP,
//   GROUPBOX BS_GROUPBOX, CHECKBOX BS_CHECKBOX|WS_TABSTOP,
//   AUTOCHECKBOX BS_AUTOCHECKBOX|WS_TABSTOP, RADIOBUTTON BS_RADIOBUTTON|WS_TABSTOP,
//   AUTORADIOBUTTON BS_AUTORADIOBUTTON|WS_TABSTOP, EDITTEXT ES_LEFT|WS_BORDER|WS_TABSTOP,
//   LISTBOX LBS_NOTIFY|WS_BORDER, COMBOBOX nothing more, ICON SS_ICON,
//   CONTROL the style given.
// A dialog without STYLE has WS_POPUP|WS_BORDER|WS_SYSMENU; CAPTION adds WS_CAPTION and
// FONT adds DS_SETFONT. A resource name that is a #define'd number is known by that number.
//
// MENU: MENUITEM "text", id [options], MENUITEM SEPARATOR and POPUP "text" [options]
// BEGIN ... END, nested at most 16 deep; the options CHECKED, GRAYED, INACTIVE, MENUBREAK,
// MENUBARBREAK and HELP, with or without commas between them. A menu or popup without items
// is an error (its template could not say where it ends).
// ACCELERATORS: event, id [, VIRTKEY | ASCII] [, NOINVERT | ALT | SHIFT | CONTROL ...]; the
// event is a number (a virtual key such as VK_F1 with VIRTKEY, a character code without),
// "c" (a character; with VIRTKEY a letter stands for its key, 'a' and 'A' alike) or "^c"
// (Ctrl and a letter: its control character). SHIFT and CONTROL need VIRTKEY.
#include "parser.h"

#include "diagnostics.h"
#include "xpm.h"

#include <win16/menu.h>
#include <win16/user.h>

#include <cctype>

#include <set>
#include <strings.h>

namespace qvrc {
namespace {

// Turns the token list of a script into a Script by recursive descent. The parser's methods share
// one cursor, pos_, and each consumes exactly the tokens it recognises, so the order of calls in a
// method is the grammar of its statement. Run reads a resource's name and type and hands over to
// the statement method, which builds the resource locally and appends it to script_ once it is
// complete. Numbers are range-checked before they are narrowed to the 16-bit fields. The first
// error throws and ends the parse, so no partial Script comes back.
struct ControlKind {
    const char *keyword;
    const char *className;
    // Added to kChildVisible when the control is built, so the two common bits are left out of the
    // table.
    uint32_t style;
    // Tells whether a string and a comma stand before the id. Keywords with false here begin
    // directly with the id.
    bool hasText;
};

// CONTROL and ICON are absent because their parts come in another order; ControlStatement handles
// them before it searches this table.
const ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, true},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, true},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, true},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"GROUPBOX", "BUTTON", BS_GROUPBOX, true},
    {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON | WS_TABSTOP, true},
    {"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, true},
    {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER, false},
    {"COMBOBOX", "COMBOBOX", 0, false},
};

constexpr uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;

// These words are accepted and dropped; nothing of them reaches the Script.
const char *const kMemoryOptions[] = {"DISCARDABLE", "MOVEABLE", "FIXED",   "PURE",
                                      "IMPURE",      "PRELOAD",  "LOADONCALL", "SHARED",
                                      "NONSHARED"};

// Bits to set and bits to clear, kept apart because the default they modify is known only to the
// caller.
struct Style {
    uint32_t on = 0;
    uint32_t off = 0;
    // Clearing comes last, so a bit named both plainly and after NOT ends up off, whichever was
    // written first. For LTEXT with "NOT WS_GROUP", on is 0 and off is WS_GROUP, which leaves the
    // default without that bit.
    uint32_t Apply(uint32_t base) const { return (base | on) & ~off; }
};

class Parser {
public:
    // Tokens and defines are held by reference and must outlive the parser.
    Parser(const std::vector<Token> &tokens, const Defines &defines, std::string baseDir)
        : t_(tokens), defines_(defines), baseDir_(std::move(baseDir)) {}

    // STRINGTABLE is tested before Id because it has no name in front; Id would otherwise take the
    // word itself as a resource name. The result is moved out at the end, so a Parser serves for
    // one run.
    Script Run() {
        while (Cur().kind != TokenKind::End) {
            if (IsWord("STRINGTABLE")) {
                ++pos_;
                StringTable();
                continue;
            }
            // Refers to an element of the token list, not to the cursor, so it still names the
            // resource's first token after the statement has been read. Duplicates are reported
            // there.
            const Token &nameToken = Cur();
            ResourceId id = Id();
            if (IsWord("DIALOG")) {
                ++pos_;
                DialogStatement(id, nameToken);
            } else if (IsWord("MENU")) {
                ++pos_;
                MenuStatement(id, nameToken);
            } else if (IsWord("ACCELERATORS")) {
                ++pos_;
                AcceleratorsStatement(id, nameToken);
            } else if (IsWord("BITMAP") || IsWord("ICON")) {
                bool icon = IsWord("ICON");
                ++pos_;
                // Both kinds share one method; the list passed here decides where the picture goes
                // and which names it may clash with.
                PictureStatement(id, nameToken, icon ? script_.icons : script_.bitmaps,
                                 icon ? "icon" : "bitmap");
            } else if (Cur().kind == TokenKind::Name) {
                Fail("unsupported resource type '" + Cur().text + "'");
            } else {
                Fail("resource type expected after the resource name");
            }
        }
        return std::move(script_);
    }

private:
    // Past the last token this gives a default token of kind End, so callers can look ahead
    // without a bounds check.
    const Token &Cur() const {
        static const Token end;
        return pos_ < t_.size() ? t_[pos_] : end;
    }

    // For errors found after the cursor has moved on: the message points at the token at fault.
    [[noreturn]] void FailAt(const Token &t, const std::string &message) const {
        throw Error(t.file ? *t.file : "?", t.line, message);
    }

    // Past the end it uses the last real token, since the one from Cur carries no file or line.
    [[noreturn]] void Fail(const std::string &message) const {
        const Token &t = pos_ < t_.size() ? t_[pos_] : (t_.empty() ? Cur() : t_.back());
        throw Error(t.file ? *t.file : "?", t.line, message);
    }

    // Keywords match in any letter case, but only as Name tokens: a quoted "BEGIN" is text.
    bool IsWord(const char *word) const {
        return Cur().kind == TokenKind::Name && strcasecmp(Cur().text.c_str(), word) == 0;
    }
    bool IsPunct(const char *p) const { return Cur().kind == TokenKind::Punct && Cur().text == p; }

    std::string Describe(const Token &t) const {
        switch (t.kind) {
        case TokenKind::End: return "end of file";
        case TokenKind::String: return "\"" + t.text + "\"";
        default: return "'" + t.text + "'";
        }
    }

    // Consumes the token only when it matches; otherwise the message names what was found instead.
    void Expect(const char *p) {
        if (!IsPunct(p))
            Fail(std::string("'") + p + "' expected, found " + Describe(Cur()));
        ++pos_;
    }

    void Comma() { Expect(","); }

    // Repeats until a full pass over the table finds nothing, so the options may come in any
    // order. For "PURE DISCARDABLE" the first pass takes PURE, the second takes DISCARDABLE and
    // the third ends the loop.
    void SkipMemoryOptions() {
        for (bool more = true; more;) {
            more = false;
            for (const char *o : kMemoryOptions)
                if (IsWord(o)) {
                    ++pos_;
                    more = true;
                }
        }
    }

    // Moves the cursor only on a match, so it can serve as a loop condition that is tried before
    // each statement.
    bool Begin() {
        if (IsWord("BEGIN") || IsPunct("{")) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Matches the word END or a closing brace, not the end of the file. Loops that run until End
    // must therefore test for TokenKind::End themselves.
    bool End() {
        if (IsWord("END") || IsPunct("}")) {
            ++pos_;
            return true;
        }
        return false;
    }

    // The cursor goes by reference and is left on the first token after the expression.
    int64_t Number() { return EvaluateExpression(t_, pos_, defines_); }

    // The value is cut to 32 bits and read as signed, so a negative number written in hex works:
    // 0xFFFFFFF6 becomes -10. 40000 stays 40000 and is refused.
    int16_t Coordinate(const char *what) {
        int64_t v = Number();
        int32_t s = static_cast<int32_t>(static_cast<uint32_t>(v));
        if (s < -32768 || s > 32767)
            Fail(std::string(what) + " out of range");
        return static_cast<int16_t>(s);
    }

    // Takes both the signed and the unsigned 16-bit range, so -1 and 65535 are the same id: each
    // is stored as -1. Two controls written with these would not differ.
    int16_t ControlId() {
        int64_t v = Number();
        int32_t s = static_cast<int32_t>(static_cast<uint32_t>(v));
        if (s < -32768 || s > 65535)
            Fail("control id out of range");
        return static_cast<int16_t>(static_cast<uint16_t>(s));
    }

    std::string Text(const char *what) {
        if (Cur().kind != TokenKind::String)
            Fail(std::string(what) + " expected, found " + Describe(Cur()));
        return t_[pos_++].text;
    }

    // Reads term by term instead of as one expression, because NOT may stand before each term and
    // covers that term alone. "SS_RIGHT | NOT WS_GROUP" gives on = SS_RIGHT and off = WS_GROUP;
    // "NOT (A | B)" clears both, as the parentheses make one term. A + joins bits just like |.
    Style StyleExpression() {
        Style s;
        for (;;) {
            bool off = false;
            if (IsWord("NOT")) {
                off = true;
                ++pos_;
            }
            uint32_t v = static_cast<uint32_t>(EvaluateTerm(t_, pos_, defines_));
            (off ? s.off : s.on) |= v;
            if (IsPunct("|") || IsPunct("+")) {
                ++pos_;
                continue;
            }
            return s;
        }
    }

    // A number or a defined name gives a numeric id from 1 to 65535; another name or a string is
    // kept as text. Exactly one of the two forms is filled in, and an empty name is refused
    // because IdText and CheckUnique take it to mean a numeric id.
    ResourceId Id() {
        const Token &tok = Cur();
        ResourceId id;
        if (tok.kind == TokenKind::Number || (tok.kind == TokenKind::Name && defines_.Known(tok.text))) {
            int64_t v = Number();
            if (v <= 0 || v > 0xFFFF)
                Fail("resource number out of range");
            id.number = static_cast<uint16_t>(v);
        } else if (tok.kind == TokenKind::Name || tok.kind == TokenKind::String) {
            if (tok.text.empty())
                Fail("empty resource name");
            id.name = tok.text;
            ++pos_;
        } else {
            Fail("resource name expected, found " + Describe(tok));
        }
        return id;
    }

    static std::string IdText(const ResourceId &id) {
        return id.name.empty() ? std::to_string(id.number) : id.name;
    }

    // Two ids are equal when both are numeric or both are names, and they match without regard to
    // letter case: "About" and "ABOUT" clash. Each call looks at one list, so a dialog and a menu
    // may share an id.
    template <typename T>
    void CheckUnique(const std::vector<T> &items, const ResourceId &id, const Token &at,
                     const char *kind) const {
        for (const T &item : items)
            if (item.id.name.empty() == id.name.empty() && item.id.number == id.number &&
                strcasecmp(item.id.name.c_str(), id.name.c_str()) == 0)
                throw Error(at.file ? *at.file : "?", at.line,
                            std::string("duplicate ") + kind + " " + IdText(id));
    }

    // A script may hold several string tables; they all add to one list, so an id must be unique
    // across them.
    void StringTable() {
        SkipMemoryOptions();
        if (!Begin())
            Fail("BEGIN expected after STRINGTABLE");
        while (!End()) {
            if (Cur().kind == TokenKind::End)
                Fail("END expected at end of file");
            // Kept from before the number is read, so a bad or repeated id is reported where the
            // entry begins.
            const Token &at = Cur();
            int64_t id = Number();
            if (id < 0 || id > 0xFFFF)
                throw Error(*at.file, at.line, "string id out of range");
            // The comma between id and text is optional.
            if (IsPunct(","))
                ++pos_;
            std::string text = Text("string");
            for (const StringItem &s : script_.strings)
                if (s.id == id)
                    throw Error(*at.file, at.line, "duplicate string id " + std::to_string(id));
            script_.strings.push_back({static_cast<uint16_t>(id), text});
        }
    }

    void DialogStatement(const ResourceId &id, const Token &at) {
        // Done before the body is parsed, so a second dialog of the same name is reported as such
        // and not by some error inside it.
        CheckUnique(script_.dialogs, id, at, "dialog");
        Dialog d;
        d.id = id;
        SkipMemoryOptions();
        d.x = Coordinate("x");
        Comma();
        d.y = Coordinate("y");
        Comma();
        d.cx = Coordinate("width");
        Comma();
        d.cy = Coordinate("height");
        bool hasStyle = false, hasCaption = false;
        Style style;
        // STYLE, CAPTION and FONT may come in any order until BEGIN. The end of the file lands in
        // the last branch and throws, so the loop cannot run on.
        while (!Begin()) {
            if (IsWord("STYLE")) {
                ++pos_;
                // A second STYLE line replaces the first; the two are not combined.
                style = StyleExpression();
                hasStyle = true;
            } else if (IsWord("CAPTION")) {
                ++pos_;
                d.caption = Text("caption text");
                hasCaption = true;
            } else if (IsWord("FONT")) {
                ++pos_;
                int64_t size = Number();
                if (size <= 0 || size > 0xFFFF)
                    Fail("font size out of range");
                d.pointSize = static_cast<uint16_t>(size);
                Comma();
                d.fontName = Text("font name");
                d.hasFont = true;
            } else if (Cur().kind == TokenKind::Name) {
                Fail("unsupported dialog statement '" + Cur().text + "'");
            } else {
                Fail("BEGIN expected, found " + Describe(Cur()));
            }
        }
        // The style is worked out only after the loop, so the order of the lines does not matter.
        // A given STYLE starts from 0 and not from the default, so its NOT terms can clear only
        // bits that it sets itself. The bits for CAPTION and FONT are added afterwards and survive
        // a NOT.
        d.style = hasStyle ? style.Apply(0) : (WS_POPUP | WS_BORDER | WS_SYSMENU);
        if (hasCaption)
            d.style |= WS_CAPTION;
        if (d.hasFont)
            d.style |= DS_SETFONT;
        while (!End()) {
            if (Cur().kind == TokenKind::End)
                Fail("END expected at end of file");
            d.controls.push_back(ControlStatement());
        }
        script_.dialogs.push_back(std::move(d));
    }

    void Rectangle(Control &c) {
        c.x = Coordinate("x");
        Comma();
        c.y = Coordinate("y");
        Comma();
        c.cx = Coordinate("width");
        Comma();
        c.cy = Coordinate("height");
    }

    // Without a comma the result is empty, and applying it leaves the control's default style
    // unchanged.
    Style OptionalStyle() {
        if (!IsPunct(","))
            return {};
        ++pos_;
        return StyleExpression();
    }

    // Called after the last part a control may have; a further comma could only start an extended
    // style. It consumes nothing.
    void NoExtendedStyle() {
        if (IsPunct(","))
            Fail("extended control styles are not supported");
    }

    // Tries CONTROL, then ICON, then the keyword table; each match returns a complete control.
    Control ControlStatement() {
        Control c;
        if (IsWord("CONTROL")) {
            ++pos_;
            c.text = Text("control text");
            Comma();
            c.id = ControlId();
            Comma();
            if (Cur().kind == TokenKind::String || Cur().kind == TokenKind::Name)
                c.className = t_[pos_++].text;
            else
                Fail("class name expected, found " + Describe(Cur()));
            Comma();
            // Here the style is required and stands before the coordinates, unlike in the other
            // statements. It builds on kChildVisible alone, since no keyword supplies a default.
            Style s = StyleExpression();
            Comma();
            Rectangle(c);
            NoExtendedStyle();
            c.style = s.Apply(kChildVisible);
            return c;
        }
        if (IsWord("ICON")) {
            ++pos_;
            // The picture is referred to through the control's text: a name or string is kept as
            // written, and the number 101 becomes "#101".
            if (Cur().kind == TokenKind::String || Cur().kind == TokenKind::Name)
                c.text = t_[pos_++].text;
            else if (Cur().kind == TokenKind::Number)
                c.text = "#" + std::to_string(t_[pos_++].value);
            else
                Fail("icon name expected, found " + Describe(Cur()));
            Comma();
            c.id = ControlId();
            Comma();
            c.x = Coordinate("x");
            Comma();
            c.y = Coordinate("y");
            Style s;
            // Width and height are optional as a pair, and a style can follow only when they are
            // given. Without them the control keeps the default size of a new Control.
            if (IsPunct(",")) {
                ++pos_;
                c.cx = Coordinate("width");
                Comma();
                c.cy = Coordinate("height");
                s = OptionalStyle();
            }
            NoExtendedStyle();
            c.className = "STATIC";
            c.style = s.Apply(kChildVisible | SS_ICON);
            return c;
        }
        // IsWord compares whole words, so CHECKBOX does not match AUTOCHECKBOX and the order of
        // the table does not matter.
        for (const ControlKind &kind : kControlKinds) {
            if (!IsWord(kind.keyword))
                continue;
            ++pos_;
            if (kind.hasText) {
                c.text = Text("control text");
                Comma();
            }
            c.id = ControlId();
            Comma();
            Rectangle(c);
            Style s = OptionalStyle();
            NoExtendedStyle();
            c.className = kind.className;
            c.style = s.Apply(kChildVisible | kind.style);
            return c;
        }
        // Both calls below throw and are declared noreturn, which is why the method can end
        // without returning a control.
        if (Cur().kind == TokenKind::Name)
            Fail("unknown control statement '" + Cur().text + "'");
        Fail("control statement or END expected, found " + Describe(Cur()));
    }

    // Bounds the recursion of MenuItems. The menu itself is depth 0, so 16 popups may be nested
    // and the 17th is an error.
    static constexpr int kMenuDepth = 16;

    // Collects option words until a token is neither an option nor a comma; that token is left for
    // the caller. No options at all gives 0.
    uint16_t MenuOptions() {
        static const struct {
            const char *word;
            uint16_t flag;
        } kOptions[] = {{"CHECKED", MF_CHECKED},     {"GRAYED", MF_GRAYED},
                        {"INACTIVE", MF_DISABLED},   {"MENUBREAK", MF_MENUBREAK},
                        {"MENUBARBREAK", MF_MENUBARBREAK}, {"HELP", MF_HELP}};
        uint16_t flags = 0;
        for (;;) {
            if (IsPunct(",")) {
                ++pos_;
                continue;
            }
            bool found = false;
            for (const auto &o : kOptions)
                if (IsWord(o.word)) {
                    flags |= o.flag;
                    ++pos_;
                    found = true;
                }
            if (!found)
                return flags;
        }
    }

    // The items of one menu, BEGIN already read, up to its END; the last one gets MF_END.
    void MenuItems(std::vector<MenuItem> &out, int depth, const Token &at) {
        if (depth > kMenuDepth)
            Fail("menus nested more than " + std::to_string(kMenuDepth) + " deep");
        // Index in the flat list of this level's latest item, with SIZE_MAX for none yet. An index
        // is used because push_back may move the elements, and out.back() would not do because a
        // popup's children are appended behind it.
        size_t last = SIZE_MAX;
        for (;;) {
            // Taken before End moves the cursor, so an empty menu is reported at its END.
            const Token &endToken = Cur();
            if (End()) {
                if (last == SIZE_MAX)
                    throw Error(endToken.file ? *endToken.file : "?", endToken.line,
                                depth == 0 ? "a MENU needs at least one item" : "a POPUP needs at least one item");
                break;
            }
            if (Cur().kind == TokenKind::End)
                Fail("END expected at end of file");
            MenuItem item;
            if (IsWord("MENUITEM")) {
                ++pos_;
                if (IsWord("SEPARATOR")) {
                    ++pos_;
                    item.flags = MF_SEPARATOR;
                } else {
                    item.text = Text("menu item text");
                    Comma();
                    const Token &idToken = Cur();
                    int64_t v = Number();
                    if (v < 0 || v > 0xFFFF)
                        FailAt(idToken, "menu item id out of range");
                    item.id = static_cast<uint16_t>(v);
                    item.flags = MenuOptions();
                }
                last = out.size();
                out.push_back(item);
            } else if (IsWord("POPUP")) {
                ++pos_;
                item.text = Text("popup text");
                item.flags = static_cast<uint16_t>(MF_POPUP | MenuOptions());
                if (!Begin())
                    Fail("BEGIN expected after the POPUP line");
                // Must be noted before the recursive call, which makes the list longer.
                last = out.size();
                out.push_back(item);
                MenuItems(out, depth + 1, at);
            } else {
                Fail("MENUITEM, POPUP or END expected, found " + Describe(Cur()));
            }
        }
        // Each level marks its own last item. For item A and popup B holding C the list is A, B,
        // C: the inner call marks C and the outer one marks B.
        out[last].flags |= MF_END;
    }

    void MenuStatement(const ResourceId &id, const Token &at) {
        CheckUnique(script_.menus, id, at, "menu");
        SkipMemoryOptions();
        if (!Begin())
            Fail("BEGIN expected after MENU");
        Menu m;
        m.id = id;
        MenuItems(m.items, 0, at);
        // The count covers the items of all nested popups, since they share one list.
        if (m.items.size() > 0xFFFF)
            Fail("a menu of more than 65535 items");
        script_.menus.push_back(std::move(m));
    }

    // Reads the key, the id and the options first and checks how they fit together afterwards,
    // because VIRTKEY may come after the words that depend on it. Messages point at the key, even
    // when the cursor is already further on.
    Accelerator AcceleratorLine() {
        const Token &line = Cur();
        auto fail = [&](const std::string &message) { FailAt(line, message); };
        Accelerator a;
        bool isText = Cur().kind == TokenKind::String;
        std::string text;
        int64_t key = 0;
        if (isText) {
            text = t_[pos_++].text;
            // Two characters starting with ^ mean a control character; a lone "^" is the plain
            // character.
            bool control = text.size() == 2 && text[0] == '^';
            if (text.size() != 1 && !control)
                fail("an accelerator's key is one character or ^ and a letter, not \"" + text + "\"");
            if (control && !std::isalpha(static_cast<unsigned char>(text[1])))
                fail("^ takes a letter, not '" + text.substr(1) + "'");
            // Gives the letter's place in the alphabet in either case: for "^c", 'C' - 'A' + 1 =
            // 3.
            key = control ? (std::toupper(static_cast<unsigned char>(text[1])) - 'A' + 1)
                          : static_cast<unsigned char>(text[0]);
        } else {
            key = Number();
            if (key < 0 || key > 0xFFFF)
                fail("accelerator key out of range");
        }
        Comma();
        int64_t id = Number();
        if (id < 0 || id > 0xFFFF)
            fail("accelerator id out of range");
        a.id = static_cast<uint16_t>(id);
        bool virtKey = false, ascii = false;
        // Options may be parted by commas or just follow one another; the inner loop takes words
        // until a pass finds none.
        while (IsPunct(",")) {
            ++pos_;
            for (bool more = true; more;) {
                more = false;
                static const struct {
                    const char *word;
                    uint8_t flag;
                } kFlags[] = {{"NOINVERT", FNOINVERT}, {"ALT", FALT}, {"SHIFT", FSHIFT}, {"CONTROL", FCONTROL}};
                if (IsWord("VIRTKEY")) {
                    virtKey = more = true;
                    ++pos_;
                } else if (IsWord("ASCII")) {
                    ascii = more = true;
                    ++pos_;
                }
                for (const auto &f : kFlags)
                    if (IsWord(f.word)) {
                        a.flags |= f.flag;
                        ++pos_;
                        more = true;
                    }
            }
        }
        if (virtKey && ascii)
            fail("an accelerator is VIRTKEY or ASCII, not both");
        // ALT is left out of this test and is accepted with ASCII keys too.
        if ((a.flags & (FSHIFT | FCONTROL)) && !virtKey)
            fail("SHIFT and CONTROL need VIRTKEY");
        if (virtKey) {
            if (isText && text.size() == 2)
                fail("^ keys are ASCII accelerators, not VIRTKEY");
            // A virtual key for a letter is its upper-case code, so "a" and "A" both give 65.
            // Other characters have no key code that could be read off the character, so only
            // letters and digits pass. A key written as a number is kept as it is.
            if (isText) {
                unsigned char c = static_cast<unsigned char>(text[0]);
                if (!std::isalnum(c))
                    fail("a VIRTKEY given as a character is a letter or a digit");
                key = std::toupper(c);
            }
            // Without VIRTKEY the key is a character code and has to fit in one byte; this
            // concerns numeric keys, as a quoted character always fits.
            a.flags |= FVIRTKEY;
        } else if (key > 0xFF) {
            fail("an ASCII accelerator's character is below 256");
        }
        a.key = static_cast<uint16_t>(key);
        return a;
    }

    // Entries are gathered in a local table, which joins the script only after it has been checked
    // and its last entry marked.
    void AcceleratorsStatement(const ResourceId &id, const Token &at) {
        CheckUnique(script_.accelerators, id, at, "accelerator table");
        SkipMemoryOptions();
        if (!Begin())
            Fail("BEGIN expected after ACCELERATORS");
        AcceleratorTable table;
        table.id = id;
        while (!End()) {
            if (Cur().kind == TokenKind::End)
                Fail("END expected at end of file");
            table.entries.push_back(AcceleratorLine());
            if (table.entries.size() > 0xFFFF)
                Fail("an accelerator table of more than 65535 entries");
        }
        if (table.entries.empty())
            Fail("an ACCELERATORS table needs at least one entry");
        // Set on the last entry alone. The check above has to come first, because back() on an
        // empty vector is undefined.
        table.entries.back().flags |= 0x80;
        script_.accelerators.push_back(std::move(table));
    }

    // The picture is read while the script is parsed, so a missing or malformed file stops the
    // compilation here.
    void PictureStatement(const ResourceId &id, const Token &at, std::vector<Picture> &list,
                          const char *kind) {
        CheckUnique(list, id, at, kind);
        SkipMemoryOptions();
        const Token &fileToken = Cur();
        std::string file = Text("picture file name");
        // A relative name is taken from the folder of the main script, even when the statement
        // stands in an included file. An absolute path is used unchanged.
        std::string path = !file.empty() && file[0] == '/' ? file : baseDir_ + file;
        Pixels px;
        try {
            px = ReadXpm(path);
        } catch (const Error &e) {
            if (e.line == 0) // the file is missing: report it at the statement
                throw Error(*fileToken.file, fileToken.line, "cannot open picture '" + file + "'");
            throw;
        }
        Picture p;
        p.id = id;
        p.file = path;
        p.width = px.width;
        p.height = px.height;
        p.pixels = std::move(px.pixels);
        // Recorded so that main can list the picture in the dependency file.
        script_.dependencies.push_back(path);
        list.push_back(std::move(p));
    }

    const std::vector<Token> &t_;
    const Defines &defines_;
    std::string baseDir_;
    // Index of the next unread token; it may equal the size of the list, which Cur and Fail allow
    // for.
    size_t pos_ = 0;
    Script script_;
};

} // namespace

// The parser lives only for this one expression, so its references to the arguments stay valid.
// baseDir must be empty or end in a slash, because it is joined to picture names without one.
Script ParseScript(const std::vector<Token> &tokens, const Defines &defines,
                   const std::string &baseDir) {
    return Parser(tokens, defines, baseDir).Run();
}

} // namespace qvrc
