#include "script_steps.h"

#include "script.h"
#include "script_line.h"
#include "transcript.h"
#include "window_path.h"

#include <path_case.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <memory>

namespace viewer::script {
namespace {

namespace au = win16::automation;

bool Version(StepContext &s) {
    std::string v = Word(s.args);
    if (!win16::SetWindowsVersion(v))
        return s.Fail(Quote(v) + " is no Windows version (3.10, 3.95, ...)");
    // What is open shows the look of the version from now on too (Windows 95's or 3.1's).
    win16::RedrawScreen();
    s.out += "Windows version " + v + "\n";
    return true;
}

bool Open(StepContext &s) {
    std::string error;
    Instance *i = s.runner.viewer().Open(RestText(s.args), &error);
    if (i == nullptr)
        return s.Fail(error);
    s.runner.Use(i->number());
    s.out += DescribeInstance(*i, true);
    return true;
}

bool Use(StepContext &s) {
    int n = 0;
    if (!s.Number(n, "the instance"))
        return false;
    for (Instance *i : s.runner.viewer().Instances())
        if (i->number() == n) {
            s.runner.Use(n);
            s.out += DescribeInstance(*i, false);
            return true;
        }
    return s.Fail("there is no open viewer instance " + std::to_string(n));
}

bool Deferred(StepContext &s) {
    std::string w = Word(s.args);
    if (w != "on" && w != "off")
        return s.Fail("deferred takes on or off");
    s.runner.viewer().SetDeferredMacros(w == "on");
    s.out += "deferred macros " + w + "\n";
    return true;
}

bool Pump(StepContext &s) {
    for (Instance *i : s.runner.viewer().Instances())
        win16::PumpMessages(i->task());
    return true;
}

bool Log(StepContext &s) {
    s.out += s.runner.viewer().log().Text();
    return true;
}

bool Expect(StepContext &s) {
    std::string text = RestText(s.args);
    if (s.runner.lastOutput().find(text) == std::string::npos)
        return s.Fail("expected " + Quote(text) + " in the output of the step before");
    s.out += "ok\n";
    return true;
}

bool Windows(StepContext &s) {
    s.out += DescribeWindows(au::Windows());
    return true;
}

bool Show(StepContext &s) {
    HWND hwnd;
    if (!s.Window(hwnd))
        return false;
    s.out += DescribeWindow(hwnd);
    return true;
}

// A control of a window by its id, which must be there.
bool ControlOf(StepContext &s, HWND window, int id) {
    if (au::Control(window, id).hwnd == HWND{})
        return s.Fail("no control " + std::to_string(id) + " in " + Quote(Caption(window)));
    return true;
}

bool Type(StepContext &s) {
    HWND hwnd;
    int id = 0;
    if (!s.Window(hwnd) || !s.Number(id, "the control id") || !ControlOf(s, hwnd, id))
        return false;
    au::Type(hwnd, id, RestText(s.args));
    return true;
}

// click WINDOW [ID]: the control ID of the window, or the window itself.
bool Click(StepContext &s) {
    HWND hwnd;
    int id = 0;
    if (!s.Window(hwnd))
        return false;
    std::string why;
    if (Trim(s.args).empty()) {
        if (!au::ClickWindow(hwnd, &why))
            return s.Fail("cannot click: " + why);
        return true;
    }
    if (!s.Number(id, "the control id") || !ControlOf(s, hwnd, id))
        return false;
    if (!au::Click(hwnd, id, &why))
        return s.Fail("cannot click: " + why);
    return true;
}

// clickat WINDOW X Y: a click at a point of the window's client area.
bool ClickAt(StepContext &s) {
    HWND hwnd;
    int x = 0, y = 0;
    if (!s.Window(hwnd) || !s.Number(x, "X") || !s.Number(y, "Y"))
        return false;
    std::string why;
    if (!au::ClickAt(hwnd, x, y, &why))
        return s.Fail("cannot click: " + why);
    return true;
}

// WINDOW X Y: a point of the screen counted from the window's client area, inside it or not.
bool ScreenPoint(StepContext &s, POINT &at) {
    HWND hwnd;
    int x = 0, y = 0;
    if (!s.Window(hwnd) || !s.Number(x, "X") || !s.Number(y, "Y"))
        return false;
    at = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(hwnd, &at);
    return true;
}

// press / drag WINDOW X Y: the button pressed (or, held, moved) at a point of the window's
// client area; the point may lie outside it, as a drag leaves a list.
bool PressOrDrag(StepContext &s, bool press) {
    POINT at;
    if (!ScreenPoint(s, at))
        return false;
    if (press)
        au::PointerDown(at.x, at.y);
    else
        au::PointerMove(at.x, at.y);
    return true;
}
bool Press(StepContext &s) { return PressOrDrag(s, true); }
bool Drag(StepContext &s) { return PressOrDrag(s, false); }

// dblclickat WINDOW X Y: a double click at a point counted from the window's client area,
// as press counts it, inside it or not: on the caption, a box, a minimized window's icon.
bool DoubleClickAt(StepContext &s) {
    POINT at;
    if (!ScreenPoint(s, at))
        return false;
    au::PointerDoubleClick(at.x, at.y);
    return true;
}

bool Release(StepContext &) {
    au::PointerRelease();
    return true;
}

bool Wait(StepContext &s) {
    int ms = 0;
    if (!s.Number(ms, "the time to wait"))
        return false;
    if (ms < 0)
        return s.Fail("the time to wait cannot be negative");
    win16::Wait(static_cast<DWORD>(ms));
    return true;
}

// reload [MILLISECONDS]: waits in real time for a change of the help file's files and its
// reading again (qvview --watch; the log entries of the reload are the step's output).
bool Reload(StepContext &s) {
    int ms = 5000;
    if (!Trim(s.args).empty() && !s.Number(ms, "the time to wait"))
        return false;
    if (ms < 0)
        return s.Fail("the time to wait cannot be negative");
    if (!s.runner.reloadWait())
        return s.Fail("no file is watched (qvview --watch HELPFILE watches the help file's files)");
    std::string why;
    if (!s.runner.reloadWait()(ms, why))
        return s.Fail(why);
    return true;
}

// move WINDOW X Y [W H]: a top-level window on the screen, a child in its parent.
bool Move(StepContext &s) {
    HWND hwnd;
    int x = 0, y = 0, w = 0, h = 0;
    if (!s.Window(hwnd) || !s.Number(x, "X") || !s.Number(y, "Y"))
        return false;
    bool sized = !Trim(s.args).empty();
    if (sized && (!s.Number(w, "the width") || !s.Number(h, "the height")))
        return false;
    if (sized && (w < 0 || h < 0))
        return s.Fail("a window's width and height cannot be negative");
    au::Move(hwnd, x, y);
    if (sized && IsWindow(hwnd))
        au::Resize(hwnd, w, h);
    s.out += DescribePlace(hwnd);
    return true;
}

bool Where(StepContext &s) {
    HWND hwnd;
    if (!s.Window(hwnd))
        return false;
    s.out += DescribePlace(hwnd);
    return true;
}

// select and dblclick WINDOW ID ROW: a row of a list or combo box.
bool ChooseRow(StepContext &s, bool twice) {
    HWND hwnd;
    int id = 0, index = 0;
    if (!s.Window(hwnd) || !s.Number(id, "the control id") || !s.Number(index, "the item index"))
        return false;
    au::ControlInfo c = au::Control(hwnd, id);
    if (c.hwnd == HWND{})
        return s.Fail("no control " + std::to_string(id) + " in " + Quote(Caption(hwnd)));
    if (index < 0 || index >= static_cast<int>(c.items.size()))
        return s.Fail("control " + std::to_string(id) + " has no item " + std::to_string(index));
    std::string why;
    bool done = twice ? au::DoubleClick(hwnd, id, index, &why) : au::Select(hwnd, id, index, &why);
    if (!done)
        return s.Fail(std::string("cannot ") + (twice ? "dblclick" : "select") + ": " + why);
    return true;
}
bool Select(StepContext &s) { return ChooseRow(s, false); }
bool DoubleClick(StepContext &s) { return ChooseRow(s, true); }

bool Key(StepContext &s) {
    HWND hwnd;
    if (!s.Window(hwnd))
        return false;
    au::KeyChord chord;
    std::string why;
    if (!au::ParseKeys(Word(s.args), chord, &why))
        return s.Fail("key: " + why);
    au::PressKeys(hwnd, chord);
    return true;
}

// menu WINDOW "Menu>Item>...": clicks the bar item, then each item in the popup it opens,
// with the pointer, as a person does. Items are named by their text without the '&' of the
// underlined letter and the accelerator's name after the tab ("Edit>Copy",
// "Bookmark>1 Loading Paper"), without regard to case. The clicks after the first are the
// menu loop's steps. A greyed item is clicked too, and the menu stays open, as it does for a
// person: the following lines act in it (so does "menu WINDOW File", which only opens File).
// An item that is not there fails the step; the menu is closed with Esc.
std::string MenuLabel(const std::string &text) {
    std::string label;
    for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        label += text[i];
    }
    return label;
}

struct MenuWalk {
    HWND window{};
    std::vector<std::string> path;
    std::string notes;   // what the step prints
    std::string failure; // why it failed
    bool stepReturned = false;
};

// Esc, as often as the menu needs it to close: each closes a popup, the last leaves the bar.
void EscapeMenus(ScriptRunner &runner, HWND window) {
    bool popupOpen = !au::OpenMenus().empty();
    au::KeyChord esc;
    esc.key = VK_ESCAPE;
    if (popupOpen)
        runner.Then([&runner, window] { EscapeMenus(runner, window); }, true);
    au::PressKeys(window, esc);
}

void MenuFailed(ScriptRunner &runner, const std::shared_ptr<MenuWalk> &walk, const std::string &why) {
    runner.DropActions();
    if (walk->stepReturned)
        runner.FailLater(why);
    else
        walk->failure = why;
    EscapeMenus(runner, walk->window);
}

// Clicks item k of the path in the innermost open popup.
void ClickMenuItem(ScriptRunner &runner, const std::shared_ptr<MenuWalk> &walk, size_t k) {
    std::vector<au::OpenMenuInfo> open = au::OpenMenus();
    const std::string &want = walk->path[k];
    std::string named;
    if (!open.empty())
        for (const au::MenuItemInfo &item : open.front().items) {
            if (item.separator)
                continue;
            std::string label = MenuLabel(item.text);
            named += (named.empty() ? "" : ", ") + label;
            if (!helpproject::EqualNoCase(label, want))
                continue;
            if (item.grayed)
                walk->notes += Quote(want) + " is greyed: the click does nothing, the menu stays open\n";
            else
                walk->notes += "clicked " + Quote(want) + "\n";
            POINT p{int16_t((item.rect.left + item.rect.right) / 2), int16_t((item.rect.top + item.rect.bottom) / 2)};
            au::PointerClick(p.x, p.y);
            return;
        }
    MenuFailed(runner, walk,
               open.empty() ? Quote(walk->path[k - 1]) + " opens no menu"
                            : "the menu " + Quote(walk->path[k - 1]) + " has no item " + Quote(want) + " (it has " +
                                  named + ")");
}

bool Menu(StepContext &s) {
    auto walk = std::make_shared<MenuWalk>();
    if (!s.Window(walk->window))
        return false;
    std::string path = RestText(s.args);
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('>', start);
        std::string part = Trim(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (part.empty())
            return s.Fail("menu takes a path of items, \"Menu>Item\", not " + Quote(path));
        walk->path.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::string named;
    for (const au::MenuItemInfo &item : au::MenuBar(walk->window)) {
        std::string label = MenuLabel(item.text);
        named += (named.empty() ? "" : ", ") + label;
        if (!helpproject::EqualNoCase(label, walk->path[0]))
            continue;
        walk->notes += "clicked " + Quote(walk->path[0]) + " on the bar\n";
        ScriptRunner &runner = s.runner;
        for (size_t k = 1; k < walk->path.size(); ++k)
            runner.Then([&runner, walk, k] { ClickMenuItem(runner, walk, k); });
        POINT p{int16_t((item.rect.left + item.rect.right) / 2), int16_t((item.rect.top + item.rect.bottom) / 2)};
        au::PointerClick(p.x, p.y);
        walk->stepReturned = true;
        s.out += walk->notes;
        if (!walk->failure.empty())
            return s.Fail(walk->failure);
        // Outside a modal loop the menu has done its work by now: clicks left over had no
        // menu to go to.
        if (runner.actionsWaiting() && !win16::ModalLoopRunning()) {
            runner.DropActions();
            return s.Fail("the menu closed before " + Quote(path) + " was reached: an item on the way has no menu");
        }
        return true;
    }
    if (named.empty())
        return s.Fail(Quote(Caption(walk->window)) + " has no menu bar");
    return s.Fail(Quote(Caption(walk->window)) + " has no menu " + Quote(walk->path[0]) + " (its bar: " + named + ")");
}

bool Close(StepContext &s) {
    HWND hwnd;
    if (!s.Window(hwnd))
        return false;
    au::Close(hwnd);
    return true;
}

bool Answer(StepContext &s) {
    std::string button = RestText(s.args);
    HWND box = au::FindMessageBox();
    if (box == HWND{})
        return s.Fail("no message box is open");
    au::MessageBoxInfo info = au::ReadMessageBox(box);
    s.out += "message box " + Quote(info.caption) + ": " + Quote(info.text) + "\n";
    if (!au::Answer(box, button))
        return s.Fail("the message box has no button " + Quote(button));
    return true;
}

// screenshot WINDOW FILE: a PNG picture of one window, or of the screen for WINDOW "screen"
// (which therefore never names a window captioned so). The picture is the screen as it
// stands once what waits to be painted is painted: nothing is repainted for it, so stale
// pixels show as a person would see them.
bool Screenshot(StepContext &s) {
    std::string name = WindowWord(s.args);
    std::string file = Word(s.args);
    if (name.empty() || file.empty())
        return s.Fail("screenshot takes a window (a caption, \"active\" or \"screen\") and a file name");
    HWND hwnd{};
    if (name != "screen" && !s.Resolve(name, hwnd))
        return false;
    bool saved = hwnd == HWND{} ? win16::SaveScreenPng(file) : win16::SaveWindowPng(hwnd, file);
    if (!saved)
        return s.Fail("cannot write the picture " + Quote(file));
    s.out += "saved " + file + "\n";
    return true;
}

bool Ini(StepContext &s) {
    std::string file = Word(s.args), section = Word(s.args), key = Word(s.args);
    if (file.empty() || section.empty() || key.empty())
        return s.Fail("ini takes FILE SECTION KEY");
    char value[1024] = "";
    if (helpproject::EqualNoCase(file, "WIN.INI"))
        GetProfileString(section.c_str(), key.c_str(), "", value, sizeof value);
    else
        GetPrivateProfileString(section.c_str(), key.c_str(), "", value, sizeof value, file.c_str());
    s.out += file + " [" + section + "] " + key + "=" + value + "\n";
    return true;
}

// A macro or jump that goes wrong is the viewer's own outcome (a message box, which the
// following steps see); the step itself does not fail.
bool Macro(StepContext &s) {
    Instance *i;
    if (!s.Current(i))
        return false;
    if (!i->RunMacro(RestText(s.args)))
        s.out += "the viewer reported a problem with the macro\n";
    return true;
}

bool Jump(StepContext &s) {
    Instance *i;
    if (!s.Current(i))
        return false;
    if (!i->Jump("", "", RestText(s.args)))
        s.out += "the viewer reported a problem with the jump\n";
    return true;
}

// page FILE: the last printed page as a PNG.
bool Page(StepContext &s) {
    Instance *i;
    if (!s.Current(i))
        return false;
    std::string file = RestText(s.args);
    if (i->printedPage().width == 0)
        return s.Fail("nothing has been printed");
    if (!win16::SavePng(i->printedPage(), file))
        return s.Fail("cannot write the picture " + Quote(file));
    s.out += "saved " + file + "\n";
    return true;
}

// hotspot TEXT|N: by number (from 0) or by its text.
bool Hotspot(StepContext &s) {
    Instance *i;
    if (!s.Current(i))
        return false;
    std::string which = RestText(s.args);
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
        return s.Fail("the topic has no hotspot " + Quote(which));
    if (!i->FollowHotspot(static_cast<size_t>(index)))
        s.out += "the viewer reported a problem with the hotspot\n";
    return true;
}

bool Topic(StepContext &s) {
    Instance *i;
    if (!s.Current(i))
        return false;
    if (i->topic() == nullptr)
        return s.Fail("no topic is shown");
    s.out += DescribeTopic(*i);
    return true;
}

bool Help(StepContext &s) {
    s.out += ScriptStepsHelp();
    return true;
}

// The steps, in the order qvview --help and viewer/README.md list them.
constexpr ScriptStep kSteps[] = {
    {"open", "FILE", "open a help file in a new viewer window", Open},
    {"use", "N", "act on viewer window N (0: the last opened)", Use},
    {"version", "3.10|3.95", "the Windows version reported from now on", Version},
    {"macro", "TEXT", "run a help macro", Macro},
    {"jump", "CONTEXT", "jump to a topic", Jump},
    {"topic", "", "print the topic shown", Topic},
    {"windows", "", "print the open windows", Windows},
    {"show", "WINDOW", "print a window and its controls (text, state, list rows) and its scroll bars", Show},
    {"hotspot", "TEXT|N", "follow a hotspot of the topic", Hotspot},
    {"click", "WINDOW [ID]", "click a control (or the window) through the pointer", Click},
    {"clickat", "WINDOW X Y", "click at a point of the window's client area", ClickAt},
    {"press", "WINDOW X Y", "press the mouse button at a point of the window's client area and hold it", Press},
    {"drag", "WINDOW X Y", "move the pointer there with the button held", Drag},
    {"release", "", "release the button where the pointer is", Release},
    {"dblclickat", "WINDOW X Y", "double-click at a point of the window (its caption, an icon)", DoubleClickAt},
    {"select", "WINDOW ID ROW", "choose a row of a list or drop-down combo box", Select},
    {"dblclick", "WINDOW ID ROW", "double-click a list row", DoubleClick},
    {"type", "WINDOW ID TEXT", "type into an edit field", Type},
    {"key", "WINDOW KEY", "press a key at the window's focus (a letter, a digit, enter, esc, tab, space, "
                          "backspace, insert, delete, home, end, pageup, pagedown, up, down, left, right, comma, "
                          "period, f1-f12, alt, shift, ctrl); shift+, ctrl+ and alt+ before it hold those "
                          "(ctrl+end, shift+tab, shift+comma for <)", Key},
    {"menu", "WINDOW MENU>ITEM", "click a menu of the window's bar, then its items, through the pointer", Menu},
    {"move", "WINDOW X Y [W H]", "move (and size) a window", Move},
    {"where", "WINDOW", "print where a window stands (maximized, minimized)", Where},
    {"close", "WINDOW", "close a window", Close},
    {"answer", "BUTTON", "answer the message box", Answer},
    {"expect", "TEXT", "fail unless the step before printed TEXT", Expect},
    {"log", "", "print the viewer's log (jumps, macros, prints, programs)", Log},
    {"ini", "FILE SECTION KEY", "print a setting of the Windows directory", Ini},
    {"deferred", "on|off", "macros from the libraries run later (on) or at once", Deferred},
    {"pump", "", "let waiting messages run", Pump},
    {"wait", "MILLISECONDS", "let time pass: timers fire, the caret blinks", Wait},
    {"reload", "[MILLISECONDS]", "wait (in real time, 5000 ms at most unless given) until a watched file changes "
                                 "and the help file is read again (qvview --watch)", Reload},
    {"screenshot", "WINDOW|screen FILE", "save the screen as it stands (PNG)", Screenshot},
    {"page", "FILE", "save the last printed page (PNG)", Page},
    {"help", "", "print this list of steps", Help},
};

} // namespace

bool StepContext::Fail(const std::string &why) {
    error = why;
    return false;
}

bool StepContext::Resolve(const std::string &path, HWND &hwnd) {
    std::string why;
    hwnd = FindWindowPath(path, why);
    return hwnd != HWND{} || Fail(why);
}

bool StepContext::Window(HWND &hwnd) {
    std::string name = WindowWord(args);
    if (name.empty())
        return Fail("a window (its caption or \"active\") is missing");
    return Resolve(name, hwnd);
}

bool StepContext::Number(int &v, const char *what) {
    std::string w = Word(args);
    if (!ToInt(w, v))
        return Fail(std::string(what) + " must be a number, not " + Quote(w));
    return true;
}

bool StepContext::Current(Instance *&instance) {
    instance = runner.current();
    return instance != nullptr || Fail("no help file is open");
}

std::span<const ScriptStep> ScriptSteps() { return kSteps; }

const ScriptStep *FindScriptStep(const std::string &name) {
    for (const ScriptStep &step : kSteps)
        if (name == step.name)
            return &step;
    return nullptr;
}

} // namespace viewer::script

namespace viewer {

std::string ScriptStepsHelp() {
    std::string out = "WINDOW is a caption (in double quotes with blanks), active, or a path below one: /ID, /CLASS\n"
                      "or /CLASS#N (\"Printer Help\"/MS_WINTOPIC/QVBTN#2). Lines starting with # are comments.\n";
    for (const script::ScriptStep &step : script::ScriptSteps()) {
        std::string synopsis = std::string(step.name) + (*step.args ? " " : "") + step.args;
        synopsis.resize(std::max<size_t>(synopsis.size() + 1, 28), ' ');
        out += "  " + synopsis + step.what + "\n";
    }
    return out;
}

} // namespace viewer
