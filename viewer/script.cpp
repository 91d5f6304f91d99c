#include "script.h"

#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <cctype>
#include <sstream>

namespace viewer {

const char *const kScriptSteps =
    "WINDOW is a caption (in double quotes with blanks), active, or a path below one: /ID, /CLASS\n"
    "or /CLASS#N (\"Printer Help\"/MS_WINTOPIC/QVBTN#2). Lines starting with # are comments.\n"
    "  open FILE                  open a help file in a new viewer window\n"
    "  use N                      act on viewer window N (0: the last opened)\n"
    "  version 3.10|3.95          the Windows version reported from now on\n"
    "  macro TEXT                 run a help macro; jump CONTEXT  jump to a topic\n"
    "  topic                      print the topic shown; windows  print the open windows\n"
    "  show WINDOW                print a window and its controls (text, state, list rows)\n"
    "  hotspot TEXT|N             follow a hotspot of the topic\n"
    "  click WINDOW [ID]          click a control (or the window) through the pointer\n"
    "  clickat WINDOW X Y         click at a point of the window's client area\n"
    "  press WINDOW X Y           press the mouse button at a point of the window's client area\n"
    "                             and hold it; drag WINDOW X Y  move it there held; release\n"
    "  select WINDOW ID ROW       choose a row of a list or drop-down combo box\n"
    "  dblclick WINDOW ID ROW     double-click a list row\n"
    "  type WINDOW ID TEXT        type into an edit field\n"
    "  key WINDOW KEY             press a key at the window's focus: a letter, a digit, enter, esc,\n"
    "                             tab, space, backspace, insert, delete, home, end, pageup, pagedown,\n"
    "                             up, down, left, right, f1-f12, alt, shift, ctrl; shift+, ctrl+\n"
    "                             and alt+ before it hold those (ctrl+end, shift+tab, alt+f4)\n"
    "  move WINDOW X Y [W H]      move (and size) a window\n"
    "  dblclickat WINDOW X Y      double-click at a point of the window (its caption, an icon)\n"
    "  where WINDOW               print where a window stands (maximized, minimized)\n"
    "  close WINDOW               close a window; answer BUTTON  answer the message box\n"
    "  expect TEXT                fail unless the step before printed TEXT\n"
    "  log                        print the viewer's log (jumps, macros, prints, programs)\n"
    "  ini FILE SECTION KEY       print a setting of the Windows directory\n"
    "  deferred on|off            macros from the libraries run later (on) or at once\n"
    "  pump                       let waiting messages run\n"
    "  wait MILLISECONDS          let time pass: timers fire, the caret blinks\n"
    "  screenshot WINDOW|screen FILE   save the screen as it stands (PNG)\n"
    "  page FILE                  save the last printed page (PNG)\n";

namespace {

namespace au = win16::automation;

// A carriage return counts as a blank, so lines from a file with CRLF endings lose it here.
std::string Trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Takes a "double-quoted" group off the front of text (quotes kept when keepQuotes), or ""
// when text does not start with one.
std::string QuotedGroup(std::string &text, bool keepQuotes) {
    if (text.empty() || text[0] != '"')
        return "";
    size_t close = text.find('"', 1);
    // An unclosed quote takes everything to the end: "abc without its closing quote gives abc and
    // leaves text empty.
    if (close == std::string::npos)
        close = text.size();
    std::string w = keepQuotes ? text.substr(0, std::min(close + 1, text.size())) : text.substr(1, close - 1);
    text = close < text.size() ? text.substr(close + 1) : "";
    return w;
}

// Takes a run of non-blanks off text.
std::string Run(std::string &text) {
    // Only one blank is dropped after the run, and a leading blank would give an empty word, so
    // callers trim first.
    size_t end = text.find_first_of(" \t");
    std::string w = text.substr(0, end);
    text = end == std::string::npos ? "" : text.substr(end + 1);
    return w;
}

// Takes the next word off text: a "double-quoted" group or a run of non-blanks.
std::string Word(std::string &text) {
    text = Trim(text);
    if (!text.empty() && text[0] == '"')
        return QuotedGroup(text, false);
    return Run(text);
}

// Takes a window off text: a caption ("double-quoted" when it has blanks) or "active",
// followed by /CHILD steps without blanks between them ("Printer Help"/MS_WINTOPIC/QVBTN).
std::string WindowWord(std::string &text) {
    // The caption keeps its quotes so that resolve in Do can split it from the path again.
    // "Printer Help"/QVBTN 5 first gives the quoted caption, then Run adds /QVBTN, and the 5 stays
    // in text for the next argument.
    text = Trim(text);
    std::string w = QuotedGroup(text, true);
    if (!w.empty() && (text.empty() || text[0] != '/'))
        return w;
    return w + Run(text);
}

// Declared ahead because ChildByStep uses it before its definition.
bool ToInt(const std::string &s, int &v);

// Compares without regard to case. The buffer holds 63 characters and the terminator, so a longer
// class name is cut and does not match its full form.
bool EqualClass(HWND hwnd, const std::string &name) {
    char cls[64] = {0};
    GetClassName(hwnd, cls, sizeof cls);
    return helpproject::EqualNoCase(cls, name);
}

// One step of a window path below parent: ID (the child with that id), CLASS (the first
// child of that class in z-order) or CLASS#N (its Nth, from 1).
HWND ChildByStep(HWND parent, const std::string &step) {
    // A step that reads as a number is taken as an id and is not tried as a class name.
    int id = 0;
    if (ToInt(step, id)) {
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (static_cast<WORD>(GetDlgCtrlID(c)) == static_cast<WORD>(id))
                return c;
        return HWND{};
    }
    // QVBTN#2 becomes class QVBTN with nth 2. Without a '#' nth stays 1, the first match. A count
    // of 0 finds nothing, as it is lowered before the test against 0.
    std::string cls = step;
    int nth = 1;
    size_t hash = step.rfind('#');
    if (hash != std::string::npos && hash > 0 && ToInt(step.substr(hash + 1), nth))
        cls = step.substr(0, hash);
    // The class test must stand first: nth may go down only for children of the wanted class. The
    // walk covers direct children, not deeper ones.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (EqualClass(c, cls) && --nth == 0)
            return c;
    return HWND{};
}

// The rest of a line as one text; surrounding double quotes are taken off.
std::string RestText(const std::string &text) {
    // Only the outermost pair of quotes goes, so quotes and blanks inside it survive. The length
    // test is for a lone quote, which is front and back at once and is kept.
    std::string t = Trim(text);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"')
        return t.substr(1, t.size() - 2);
    return t;
}

// Takes the whole string or answers false. Base 0 also reads 0x10 as 16 and 010 as 8. v is written
// before the length check, so after "3rd" the answer is false but v holds 3; a caller that goes on
// after false has to reset it.
bool ToInt(const std::string &s, int &v) {
    if (s.empty())
        return false;
    size_t used = 0;
    try {
        v = std::stoi(s, &used, 0);
    } catch (...) {
        // stoi throws both when there are no digits and when the number does not fit an int.
        return false;
    }
    return used == s.size();
}

// Quotes inside s are not escaped.
std::string Quote(const std::string &s) { return "\"" + s + "\""; }

// Topic texts are in the ANSI code page; the transcript is UTF-8 (Latin-1 covers the
// letters a help text uses).
std::string Utf8(const std::string &ansi) {
    std::string out;
    // The loop variable must be unsigned: as a signed char, 0xE9 would be negative and pass for
    // ASCII. It is written as 0xC3 0xA9, its top two bits in the first byte and the low six in the
    // second.
    for (unsigned char c : ansi) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A null window gives an empty caption; one longer than 255 characters is cut.
std::string Caption(HWND hwnd) {
    if (hwnd == HWND{})
        return "";
    char buffer[256] = "";
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// "at X,Y size WxH" of a window's rectangle on the screen, with " maximized" or " minimized"
// when it is.
std::string Place(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    std::string state = IsZoomed(hwnd) ? " maximized" : IsIconic(hwnd) ? " minimized" : "";
    return "at " + std::to_string(rc.left) + "," + std::to_string(rc.top) + " size " + std::to_string(rc.right - rc.left) +
           "x" + std::to_string(rc.bottom - rc.top) + state + "\n";
}

std::string DescribeControl(const au::ControlInfo &c) {
    std::ostringstream s;
    s << "  " << c.id << " " << c.className << " " << Quote(c.text);
    s << (c.enabled ? " enabled" : " disabled") << (c.visible ? " visible" : " hidden");
    // A negative checked means there is no check state to print, and 0 prints as checked=0.
    if (c.checked >= 0)
        s << " checked=" << c.checked;
    // The list part also appears for an empty list if the selection is 0 or more.
    if (!c.items.empty() || c.selection >= 0) {
        s << " items=[";
        for (size_t i = 0; i < c.items.size(); ++i)
            s << (i ? ", " : "") << Quote(c.items[i]);
        s << "] selection=" << c.selection;
        // A list box's top row: what scrolling (its scroll bar, the keys) has moved.
        if (c.className == "ListBox")
            s << " top=" << static_cast<int16_t>(SendMessage(c.hwnd, LB_GETTOPINDEX, 0, 0));
    }
    return s.str();
}

} // namespace

// The stream is held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Viewer &viewer, std::ostream &out) : viewer_(viewer), out_(out) {}

void ScriptRunner::SetLines(std::vector<std::string> lines) {
    // std::function copies what it holds. With the lines and the position behind shared pointers,
    // a copy of next_ reads on from the same place instead of starting again.
    auto shared = std::make_shared<std::vector<std::string>>(std::move(lines));
    auto index = std::make_shared<size_t>(0);
    next_ = [shared, index](std::string &line) {
        if (*index >= shared->size())
            return false;
        line = (*shared)[(*index)++];
        return true;
    };
}

// Replaces the source at once. lineNo_ is not reset, so numbers in failures go on from the source
// before.
void ScriptRunner::SetLineSource(std::function<bool(std::string &)> next) { next_ = std::move(next); }

bool ScriptRunner::NextLine(std::string &line) {
    // An empty next_ counts as a script without lines; calling it would throw.
    while (next_ && next_(line)) {
        // Counted before blanks and comments are skipped, so that failures name the line as it
        // stands in the script.
        ++lineNo_;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        line = t;
        return true;
    }
    return false;
}

// With current_ at 0 this is the last entry of Instances(). If the chosen instance has been closed
// the answer is null, not another instance, so later steps cannot act on the wrong file unnoticed.
Instance *ScriptRunner::current() {
    std::vector<Instance *> open = viewer_.Instances();
    if (open.empty())
        return nullptr;
    if (current_ == 0)
        return open.back();
    for (Instance *i : open)
        if (i->number() == current_)
            return i;
    return nullptr;
}

// Answers false so that a step can return it directly. Execute puts the line number in front of
// the text.
bool ScriptRunner::Fail(const std::string &why) {
    error_ = why;
    return false;
}

bool ScriptRunner::Run() {
    win16::InputSource *previous = win16::GetInputSource();
    win16::SetInputSource(this);
    std::string line;
    bool ok = true;
    while (!(failed_ && stopOnFailure_) && NextLine(line)) {
        try {
            if (!Execute(line))
                ok = false;
            win16::InputSettled(); // what the step did has run: the checks of a step
        } catch (const win16::NoInput &e) {
            if (!failed_) {
                failed_ = true;
                failure_ = std::string("the script ended while a window waits for input: ") + e.what();
                out_ << "FAILED: " << failure_ << "\n";
            }
            ok = false;
        }
        viewer_.Collect();
    }
    win16::SetInputSource(previous);
    return ok && !failed_;
}

// Runs one more line for a window that waits for input. False means that no line is left or that a
// failure has stopped the script; it does not report a failed line that the script may pass over.
bool ScriptRunner::Step() {
    if (failed_ && stopOnFailure_)
        return false;
    std::string line;
    if (!NextLine(line))
        return false;
    Execute(line);
    return !(failed_ && stopOnFailure_);
}

void ScriptRunner::FailAfterStep(const std::string &why) {
    if (failed_)
        return; // the first failure is the one to read
    failure_ = "after line " + std::to_string(lineNo_) + ": " + why;
    out_ << "FAILED: " << failure_ << "\n";
    out_.flush();
    failed_ = true;
}

bool ScriptRunner::Execute(const std::string &line) {
    std::string rest = Trim(line);
    std::string command = Word(rest);
    // Only the command ignores case; its arguments keep theirs.
    for (char &c : command)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out_ << "> " << line << "\n";
    if (logPrinted_ > viewer_.log().Size())
        logPrinted_ = 0; // the log was cleared
    // Remembers the count before this step to detect nesting. From 4 the count goes to 5; if it is
    // above 5 after Do, other steps ran inside this one.
    int stepsBefore = steps_++;
    std::string out;
    error_.clear();
    // If NoInput leaves Do, nothing below runs: the text collected so far is not printed, and the
    // log entries wait for the next step.
    bool ok = Do(command, rest, out);
    // What the viewer logged during the step belongs to its output (unless a step run
    // inside it, by a modal loop it opened, printed it already).
    const auto &entries = viewer_.log().Entries();
    // logPrinted_ is shared with nested steps, which have moved it past the entries they printed.
    for (size_t i = logPrinted_; i < entries.size(); ++i)
        out += "log: " + entries[i].Text() + "\n";
    logPrinted_ = entries.size();
    out_ << out;
    // A step that ran others inside it adds its output to theirs.
    bool nested = steps_ > stepsBefore + 1;
    // An expect leaves lastOutput_ alone, so several in a row can test the same step.
    if (command != "expect")
        lastOutput_ = nested ? lastOutput_ + out : out;
    if (!ok) {
        failure_ = "line " + std::to_string(lineNo_) + ": " + error_;
        out_ << "FAILED: " << failure_ << "\n";
        // Once set it stays set, which is what ends Run and Step.
        failed_ = failed_ || stopOnFailure_;
    }
    // Flushed so that a reader of the stream sees this result before the next step starts.
    out_.flush();
    return ok;
}

bool ScriptRunner::Do(const std::string &command, const std::string &rest, std::string &out) {
    std::string args = rest;
    // WINDOW: a caption or "active", then /ID, /CLASS or /CLASS#N steps to a window inside.
    auto resolve = [&](std::string path, HWND &hwnd) {
        std::string first = Word(path);
        hwnd = first == "active" ? au::Active() : au::Find(first);
        if (hwnd == HWND{})
            return Fail("no window " + Quote(first) + " is open");
        std::string reached = Quote(first);
        while (!path.empty()) {
            if (path[0] != '/')
                return Fail("a window path goes on with /ID, /CLASS or /CLASS#N, not " + Quote(path));
            size_t next = path.find('/', 1);
            std::string step = path.substr(1, next == std::string::npos ? std::string::npos : next - 1);
            path = next == std::string::npos ? "" : path.substr(next);
            HWND child = ChildByStep(hwnd, step);
            if (child == HWND{})
                return Fail(reached + " has no window " + Quote(step) + " inside it");
            hwnd = child;
            reached += "/" + step;
        }
        return true;
    };
    auto window = [&](HWND &hwnd) {
        std::string name = WindowWord(args);
        if (name.empty())
            return Fail("a window (its caption or \"active\") is missing");
        return resolve(name, hwnd);
    };
    auto number = [&](int &v, const char *what) {
        std::string w = Word(args);
        if (!ToInt(w, v))
            return Fail(std::string(what) + " must be a number, not " + Quote(w));
        return true;
    };

    if (command == "version") {
        std::string v = Word(args);
        if (!win16::SetWindowsVersion(v))
            return Fail(Quote(v) + " is no Windows version (3.10, 3.95, ...)");
        // What is open shows the look of the version from now on too (Windows 95's or 3.1's).
        win16::RedrawScreen();
        out += "Windows version " + v + "\n";
        return true;
    }
    if (command == "open") {
        std::string file = RestText(args);
        std::string error;
        Instance *i = viewer_.Open(file, &error);
        if (i == nullptr)
            return Fail(error);
        current_ = i->number();
        out += "instance " + std::to_string(i->number()) + ": " + i->helpFile() + "\n";
        if (i->topic())
            out += "topic " + std::to_string(i->topicNumber()) + ": " + i->topic()->title + "\n";
        return true;
    }
    if (command == "use") {
        int n = 0;
        if (!number(n, "the instance"))
            return false;
        for (Instance *i : viewer_.Instances())
            if (i->number() == n) {
                current_ = n;
                out += "instance " + std::to_string(n) + ": " + i->helpFile() + "\n";
                return true;
            }
        return Fail("there is no open viewer instance " + std::to_string(n));
    }
    if (command == "deferred") {
        std::string w = Word(args);
        if (w != "on" && w != "off")
            return Fail("deferred takes on or off");
        viewer_.SetDeferredMacros(w == "on");
        out += "deferred macros " + w + "\n";
        return true;
    }
    if (command == "pump") {
        for (Instance *i : viewer_.Instances())
            win16::PumpMessages(i->task());
        return true;
    }
    if (command == "log") {
        out += viewer_.log().Text();
        return true;
    }
    if (command == "expect") {
        std::string text = RestText(args);
        if (lastOutput_.find(text) == std::string::npos)
            return Fail("expected " + Quote(text) + " in the output of the step before");
        out += "ok\n";
        return true;
    }
    if (command == "windows") {
        for (const auto &w : au::Windows()) {
            out += Quote(w.caption) + " class=" + w.className + (w.visible ? " visible" : " hidden");
            if (!w.enabled)
                out += " disabled";
            if (w.isMessageBox)
                out += " messagebox";
            else if (w.isDialog)
                out += " dialog";
            if (w.owner != HWND{})
                out += " owner=" + Quote(Caption(w.owner));
            out += "\n";
        }
        return true;
    }
    if (command == "show") {
        HWND hwnd;
        if (!window(hwnd))
            return false;
        au::WindowInfo w = au::Describe(hwnd);
        out += "window " + Quote(w.caption) + " class=" + w.className + (w.visible ? " visible" : " hidden") +
               (w.enabled ? " enabled" : " disabled") + "\n";
        if (w.isMessageBox) {
            au::MessageBoxInfo box = au::ReadMessageBox(hwnd);
            out += "  text " + Quote(box.text) + "\n  buttons";
            for (const auto &b : box.buttons)
                out += " " + Quote(b);
            out += "\n";
            return true;
        }
        for (const auto &c : au::Controls(hwnd))
            out += DescribeControl(c) + "\n";
        return true;
    }
    if (command == "type") {
        HWND hwnd;
        int id = 0;
        if (!window(hwnd) || !number(id, "the control id"))
            return false;
        if (au::Control(hwnd, id).hwnd == HWND{})
            return Fail("no control " + std::to_string(id) + " in " + Quote(Caption(hwnd)));
        au::Type(hwnd, id, RestText(args));
        return true;
    }
    if (command == "click") {
        // click WINDOW [ID]: the control ID of the window, or the window itself.
        HWND hwnd;
        int id = 0;
        if (!window(hwnd))
            return false;
        std::string why;
        if (Trim(args).empty()) {
            if (!au::ClickWindow(hwnd, &why))
                return Fail("cannot click: " + why);
            return true;
        }
        if (!number(id, "the control id"))
            return false;
        if (au::Control(hwnd, id).hwnd == HWND{})
            return Fail("no control " + std::to_string(id) + " in " + Quote(Caption(hwnd)));
        if (!au::Click(hwnd, id, &why))
            return Fail("cannot click: " + why);
        return true;
    }
    if (command == "clickat") {
        // clickat WINDOW X Y: a click at a point of the window's client area.
        HWND hwnd;
        int x = 0, y = 0;
        if (!window(hwnd) || !number(x, "X") || !number(y, "Y"))
            return false;
        std::string why;
        if (!au::ClickAt(hwnd, x, y, &why))
            return Fail("cannot click: " + why);
        return true;
    }
    if (command == "press" || command == "drag") {
        // press / drag WINDOW X Y: the button pressed (or, held, moved) at a point of the
        // window's client area; the point may lie outside it, as a drag leaves a list.
        HWND hwnd;
        int x = 0, y = 0;
        if (!window(hwnd) || !number(x, "X") || !number(y, "Y"))
            return false;
        POINT at{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(hwnd, &at);
        if (command == "press")
            au::PointerDown(at.x, at.y);
        else
            au::PointerMove(at.x, at.y);
        return true;
    }
    if (command == "release") {
        au::PointerRelease();
        return true;
    }
    if (command == "wait") {
        int ms = 0;
        if (!number(ms, "the time to wait"))
            return false;
        if (ms < 0)
            return Fail("the time to wait cannot be negative");
        win16::Wait(static_cast<DWORD>(ms));
        return true;
    }
    if (command == "move") {
        // move WINDOW X Y [W H]: a top-level window on the screen, a child in its parent.
        HWND hwnd;
        int x = 0, y = 0, w = 0, h = 0;
        if (!window(hwnd) || !number(x, "X") || !number(y, "Y"))
            return false;
        bool sized = !Trim(args).empty();
        if (sized && (!number(w, "the width") || !number(h, "the height")))
            return false;
        if (sized && (w < 0 || h < 0))
            return Fail("a window's width and height cannot be negative");
        au::Move(hwnd, x, y);
        if (sized && IsWindow(hwnd))
            au::Resize(hwnd, w, h);
        out += Place(hwnd);
        return true;
    }
    if (command == "where") {
        HWND hwnd;
        if (!window(hwnd))
            return false;
        out += Place(hwnd);
        return true;
    }
    if (command == "dblclickat") {
        // dblclickat WINDOW X Y: a double click at a point of the window's client area or
        // outside it (X, Y counted from the client area's corner, as press counts them): on the
        // caption, a box, a minimized window's icon.
        HWND hwnd;
        int x = 0, y = 0;
        if (!window(hwnd) || !number(x, "X") || !number(y, "Y"))
            return false;
        POINT at{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(hwnd, &at);
        au::PointerDoubleClick(at.x, at.y);
        return true;
    }
    if (command == "select" || command == "dblclick") {
        HWND hwnd;
        int id = 0, index = 0;
        if (!window(hwnd) || !number(id, "the control id") || !number(index, "the item index"))
            return false;
        au::ControlInfo c = au::Control(hwnd, id);
        if (c.hwnd == HWND{})
            return Fail("no control " + std::to_string(id) + " in " + Quote(Caption(hwnd)));
        if (index < 0 || index >= static_cast<int>(c.items.size()))
            return Fail("control " + std::to_string(id) + " has no item " + std::to_string(index));
        std::string why;
        bool done = command == "select" ? au::Select(hwnd, id, index, &why)
                                        : au::DoubleClick(hwnd, id, index, &why);
        if (!done)
            return Fail("cannot " + command + ": " + why);
        return true;
    }
    if (command == "key") {
        HWND hwnd;
        if (!window(hwnd))
            return false;
        std::string key = Word(args);
        au::KeyChord chord;
        std::string why;
        if (!au::ParseKeys(key, chord, &why))
            return Fail("key: " + why);
        au::PressKeys(hwnd, chord);
        return true;
    }
    if (command == "close") {
        HWND hwnd;
        if (!window(hwnd))
            return false;
        au::Close(hwnd);
        return true;
    }
    if (command == "answer") {
        std::string button = RestText(args);
        HWND box = au::FindMessageBox();
        if (box == HWND{})
            return Fail("no message box is open");
        au::MessageBoxInfo info = au::ReadMessageBox(box);
        out += "message box " + Quote(info.caption) + ": " + Quote(info.text) + "\n";
        if (!au::Answer(box, button))
            return Fail("the message box has no button " + Quote(button));
        return true;
    }
    if (command == "screenshot") {
        // screenshot WINDOW FILE: a PNG picture of one window, or of the screen for WINDOW
        // "screen" (which therefore never names a window captioned so).
        // The picture is the screen as it stands once what waits to be painted is painted:
        // nothing is repainted for it, so stale pixels show as a person would see them.
        std::string name = WindowWord(args);
        std::string file = Word(args);
        if (name.empty() || file.empty())
            return Fail("screenshot takes a window (a caption, \"active\" or \"screen\") and a file name");
        HWND hwnd{};
        if (name != "screen" && !resolve(name, hwnd))
            return false;
        bool saved = hwnd == HWND{} ? win16::SaveScreenPng(file) : win16::SaveWindowPng(hwnd, file);
        if (!saved)
            return Fail("cannot write the picture " + Quote(file));
        out += "saved " + file + "\n";
        return true;
    }
    if (command == "ini") {
        std::string file = Word(args), section = Word(args), key = Word(args);
        if (file.empty() || section.empty() || key.empty())
            return Fail("ini takes FILE SECTION KEY");
        char value[1024] = "";
        if (helpproject::EqualNoCase(file, "WIN.INI"))
            GetProfileString(section.c_str(), key.c_str(), "", value, sizeof value);
        else
            GetPrivateProfileString(section.c_str(), key.c_str(), "", value, sizeof value, file.c_str());
        out += file + " [" + section + "] " + key + "=" + value + "\n";
        return true;
    }

    // Steps on the current viewer instance.
    Instance *i = current();
    if (command == "macro" || command == "jump" || command == "topic" || command == "hotspot" ||
        command == "page") {
        if (i == nullptr)
            return Fail("no help file is open");
    }
    // A macro or jump that goes wrong is the viewer's own outcome (a message box, which the
    // following steps see); the step itself does not fail.
    if (command == "macro") {
        if (!i->RunMacro(RestText(args)))
            out += "the viewer reported a problem with the macro\n";
        return true;
    }
    if (command == "jump") {
        if (!i->Jump("", "", RestText(args)))
            out += "the viewer reported a problem with the jump\n";
        return true;
    }
    if (command == "page") {
        // page FILE: the last printed page as a PNG.
        std::string file = RestText(args);
        if (i->printedPage().width == 0)
            return Fail("nothing has been printed");
        if (!win16::SavePng(i->printedPage(), file))
            return Fail("cannot write the picture " + Quote(file));
        out += "saved " + file + "\n";
        return true;
    }
    if (command == "hotspot") {
        // By number (from 0) or by its text.
        std::string which = RestText(args);
        const helpproject::Topic *t = i->topic();
        int index = -1;
        if (t != nullptr && !ToInt(which, index)) {
            index = -1;
            for (size_t h = 0; h < t->hotspots.size(); ++h)
                if (helpproject::EqualNoCase(t->hotspots[h].text, which)) {
                    index = static_cast<int>(h);
                    break;
                }
        }
        if (t == nullptr || index < 0 || index >= static_cast<int>(t->hotspots.size()))
            return Fail("the topic has no hotspot " + Quote(which));
        if (!i->FollowHotspot(static_cast<size_t>(index)))
            out += "the viewer reported a problem with the hotspot\n";
        return true;
    }
    if (command == "topic") {
        const helpproject::Topic *t = i->topic();
        if (t == nullptr)
            return Fail("no topic is shown");
        out += "topic " + std::to_string(t->number) + " " + Quote(t->contexts.empty() ? "" : t->contexts.front()) + ": " + t->title + "\n";
        std::istringstream text(Utf8(t->text));
        std::string l;
        while (std::getline(text, l))
            out += "  | " + l + "\n";
        for (const auto &h : t->hotspots)
            out += "  hotspot " + Quote(h.text) + " -> " + h.target + "\n";
        // The topic's window references, each with the window made for it (if any).
        const auto &made = i->embeddedWindows();
        size_t next = 0;
        for (const auto &ref : t->windows) {
            out += "  window " + ref.className + " of " + ref.library + " " + Quote(ref.authorData);
            if (next < made.size() && made[next].ref.className == ref.className &&
                made[next].ref.authorData == ref.authorData) {
                out += " " + std::to_string(made[next].width) + "x" + std::to_string(made[next].height) + "\n";
                ++next;
            } else {
                out += " not created\n";
            }
        }
        return true;
    }
    return Fail("unknown step " + Quote(command));
}

} // namespace viewer
