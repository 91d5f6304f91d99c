// Running help macros: the built-in macros and the routines bound by RegisterRoutine.
#include "viewer.h"

#include <win16/host.h>

#include "builtin_macros.h"

#include <cctype>

namespace viewer {
namespace {

// Macro names, variable names and routine keys all pass through this before they are compared,
// which makes them ignore case.
std::string Upper(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The built-in macros under their names and aliases.
enum class Builtin { None, JumpId, JumpContents, Print, CreateButton, DestroyButton, RegisterRoutine, Exit,
                     KLink, ExecFile, ShortCut, Find, Contents, About, BrowseButtons, Next, Prev,
                     ChangeButtonBinding, EnableButton, DisableButton };

struct BuiltinName {
    const char *name;
    Builtin builtin;
    bool windows95; // known only to a Windows 95 viewer
};

constexpr BuiltinName kBuiltins[] = {
    {"JUMPID", Builtin::JumpId, false},        {"JI", Builtin::JumpId, false},
    {"JUMPCONTENTS", Builtin::JumpContents, false}, {"JC", Builtin::JumpContents, false},
    {"PRINT", Builtin::Print, false},
    {"CREATEBUTTON", Builtin::CreateButton, false}, {"CB", Builtin::CreateButton, false},
    {"DESTROYBUTTON", Builtin::DestroyButton, false},
    {"REGISTERROUTINE", Builtin::RegisterRoutine, false}, {"RR", Builtin::RegisterRoutine, false},
    {"EXIT", Builtin::Exit, false},
    {"KLINK", Builtin::KLink, true},           {"KL", Builtin::KLink, true},
    {"EXECFILE", Builtin::ExecFile, true},     {"EF", Builtin::ExecFile, true},
    {"SHORTCUT", Builtin::ShortCut, true},     {"SH", Builtin::ShortCut, true},
    {"FIND", Builtin::Find, true},
    {"CONTENTS", Builtin::Contents, false},    {"ABOUT", Builtin::About, false},
    {"BROWSEBUTTONS", Builtin::BrowseButtons, false},
    {"NEXT", Builtin::Next, false},            {"PREV", Builtin::Prev, false},
    {"CHANGEBUTTONBINDING", Builtin::ChangeButtonBinding, false}, {"CBB", Builtin::ChangeButtonBinding, false},
    {"ENABLEBUTTON", Builtin::EnableButton, false}, {"EB", Builtin::EnableButton, false},
    {"DISABLEBUTTON", Builtin::DisableButton, false}, {"DB", Builtin::DisableButton, false},
};

// Argument kinds of a built-in macro: 's' text, 'n' number; the first `required` must be given.
struct Signature {
    // One letter for each argument in order, so the length is also the largest count allowed.
    // "snss" with 1 required takes one to four arguments, the second a number.
    const char *kinds;
    size_t required;
};

Signature SignatureOf(Builtin b) {
    switch (b) {
    case Builtin::JumpId:
        return {"ss", 2};
    case Builtin::JumpContents:
        return {"s", 0};
    case Builtin::CreateButton:
        return {"sss", 3};
    case Builtin::DestroyButton:
    case Builtin::EnableButton:
    case Builtin::DisableButton:
        return {"s", 1};
    case Builtin::ChangeButtonBinding:
        return {"ss", 2};
    case Builtin::RegisterRoutine:
        return {"sss", 3};
    case Builtin::KLink:
        return {"snss", 1};
    case Builtin::ExecFile:
        return {"ssns", 1};
    case Builtin::ShortCut:
        return {"ssnns", 2};
    default:
        return {"", 0};
    }
}

} // namespace

bool Instance::OnWindows95() const {
    // The low word holds the major version in its low byte and the minor in its high byte. Windows
    // 95 tells 16-bit programs 3.95, which is 0x5F03 and passes; Windows 3.10 is 0x0A03 and does
    // not.
    DWORD v = GetVersion();
    int major = LOBYTE(LOWORD(v)), minor = HIBYTE(LOWORD(v));
    return major > 3 || (major == 3 && minor > 52);
}

// The whole text is parsed before anything runs, so a syntax error anywhere means that no macro is
// run. After that the calls run in order up to the first failure, and what the earlier ones did
// stays done. Empty text succeeds.
bool Instance::RunMacro(const std::string &text) {
    if (closed_)
        return false;
    win16::TaskScope scope(task_);
    MacroParse parsed = ParseMacros(text);
    if (!parsed.ok()) {
        Report("Syntax error in the macro \"" + text + "\" " + parsed.error + ".");
        return false;
    }
    for (const auto &call : parsed.calls) {
        // Tested before each call because an earlier one may have closed the instance. The
        // remaining calls are then skipped and the text counts as failed.
        if (closed_ || !RunCall(call))
            return false;
    }
    return true;
}

// Runs for one call at a time, just before that call, so a variable has the value that earlier
// macros of the same text left behind. On an unknown name the values are incomplete and the call
// must not be made.
bool Instance::ResolveArgs(const MacroCall &call, std::vector<RoutineValue> &values) {
    for (const auto &a : call.args) {
        RoutineValue v;
        switch (a.kind) {
        case MacroArg::Number:
            v.number = a.number;
            break;
        case MacroArg::String:
            v.isText = true;
            v.text = a.text;
            break;
        case MacroArg::Variable: {
            std::string name = Upper(a.text);
            // Window handles are cut to 16 bits, the size of a handle in a 16-bit program.
            if (name == "HWNDCONTEXT")
                v.number = static_cast<WORD>(topicWindow_);
            else if (name == "HWNDAPP")
                v.number = static_cast<WORD>(app_);
            else if (name == "LTOPICNO")
                v.number = topicNo_;
            else if (name == "QCHPATH") {
                // The one variable that yields text. The others yield numbers, and the type check
                // of the built-in macros treats them so.
                v.isText = true;
                v.text = helpFile_;
            } else {
                Report("Unknown name \"" + a.text + "\" in the arguments of " + call.name + ".");
                return false;
            }
            break;
        }
        }
        values.push_back(std::move(v));
    }
    return true;
}

bool Instance::RunCall(const MacroCall &call) {
    std::vector<RoutineValue> values;
    if (!ResolveArgs(call, values))
        return false;
    std::string name = Upper(call.name);
    // Routines bound by the help file come before the built-in macros of the same name.
    auto found = routines_.find(name);
    if (found != routines_.end()) {
        // A copy: the routine may close the instance, which forgets its routines.
        const Routine routine = found->second;
        // A library's notification handler is the viewer's to call, with the viewer's own
        // arguments (a table of entry points among them); no macro may run it.
        for (const ExtensionLibrary &lib : libraries_)
            if (lib.handler != nullptr && reinterpret_cast<FARPROC>(lib.handler) == routine.proc) {
                Report("The macro " + call.name + " is the notification handler of " + lib.name +
                       ", which only Windows Help calls; it was not run.");
                return false;
            }
        long long result = 0;
        std::string error;
        viewer_.log().Sync();
        Viewer::LibraryCall libraryCall(viewer_);
        bool called = CallRoutine(routine.proc, routine.format, values, result, error);
        viewer_.log().Sync(); // what the routine did comes before what follows
        viewer_.programs().TellShellRefusals(*this);
        if (!called) {
            Report("The macro " + call.name + " " + error + ".");
            return false;
        }
        return true;
    }
    bool handled = false;
    bool ok = RunBuiltin(call, values, handled);
    if (!handled) {
        Report("Unknown help macro \"" + call.name + "\".");
        return false;
    }
    return ok;
}

bool Instance::RunBuiltin(const MacroCall &call, const std::vector<RoutineValue> &values, bool &handled) {
    std::string name = Upper(call.name);
    Builtin which = Builtin::None;
    for (const auto &b : kBuiltins)
        if (name == b.name && (!b.windows95 || OnWindows95()))
            which = b.builtin;
    if (which == Builtin::None)
        return false;
    handled = true;

    Signature sig = SignatureOf(which);
    size_t count = std::char_traits<char>::length(sig.kinds);
    if (values.size() < sig.required || values.size() > count) {
        Report("The macro " + call.name + " takes " +
               (sig.required == count ? std::to_string(count)
                                      : std::to_string(sig.required) + " to " + std::to_string(count)) +
               " arguments, given " + std::to_string(values.size()) + ".");
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        bool wantsText = sig.kinds[i] == 's';
        if (values[i].isText != wantsText) {
            Report("Argument " + std::to_string(i + 1) + " of the macro " + call.name + " must be " +
                   (wantsText ? "a text." : "a number."));
            return false;
        }
    }
    auto text = [&](size_t i) { return i < values.size() ? values[i].text : std::string(); };
    auto number = [&](size_t i) { return i < values.size() ? values[i].number : 0LL; };

    switch (which) {
    case Builtin::JumpId: {
        std::string file = text(0), window;
        size_t gt = file.find('>');
        if (gt != std::string::npos) {
            window = file.substr(gt + 1);
            file.erase(gt);
        }
        return Jump(file, window, text(1));
    }
    case Builtin::JumpContents: {
        std::string file = text(0);
        if (!file.empty() && !helpproject::EqualNoCase(file, helpFile_)) {
            // The contents of another help file: its CONTENTS topic once it is read.
            helpproject::ProjectResult r = helpproject::ReadHelpFile(file);
            if (!r.ok()) {
                Report(r.error.Text());
                return false;
            }
            return JumpContents(file, *r.project);
        }
        return JumpContents("", project_);
    }
    case Builtin::Print:
        return Print();
    case Builtin::CreateButton:
        CreateButton(text(0), text(1), text(2));
        return true;
    case Builtin::DestroyButton:
        DestroyButton(text(0));
        return true;
    case Builtin::RegisterRoutine: {
        RoutineFormat format;
        std::string error;
        if (!ParseRoutineFormat(text(2), format, error)) {
            Report("RegisterRoutine(\"" + text(0) + "\", \"" + text(1) + "\"): " + error + ".");
            return false;
        }
        ExtensionLibrary *lib = UseLibrary(text(0));
        if (lib == nullptr)
            return false; // reported; the help file goes on without the routine
        FARPROC proc = GetProcAddress(lib->module, text(1).c_str());
        if (proc == nullptr) {
            Report("The library " + text(0) + " has no routine " + text(1) + ".");
            return false;
        }
        routines_[Upper(text(1))] = Routine{text(1), text(0), proc, format};
        return true;
    }
    case Builtin::Exit:
        Close();
        return true;
    case Builtin::KLink:
        viewer_.log().Add("klink", {TextField("keywords", text(0)), NumberField("type", number(1)),
                                    TextField("topic", text(2)), TextField("window", text(3))});
        return true;
    case Builtin::ExecFile:
        if (!viewer_.programs().MayStartProgram(*this, call.name, text(0), text(1)))
            return true;
        viewer_.log().Add("execfile", {TextField("program", text(0)), TextField("arguments", text(1)),
                                       NumberField("show", number(2)), TextField("topic", text(3))});
        return true;
    case Builtin::ShortCut:
        if (!viewer_.programs().MayStartProgram(*this, call.name, text(1), ""))
            return true;
        viewer_.log().Add("shortcut", {TextField("class", text(0)), TextField("program", text(1)),
                                       NumberField("wparam", number(2)), NumberField("lparam", number(3)),
                                       TextField("topic", text(4))});
        return true;
    case Builtin::Find:
        viewer_.log().Add("find", {});
        return true;
    case Builtin::Contents:
        return JumpContents("", project_);
    case Builtin::About:
        ShowAbout();
        return true;
    case Builtin::BrowseButtons:
        CreateButton(kPreviousButton, "<<", "Prev()");
        CreateButton(kNextButton, ">>", "Next()");
        EnableBrowseButtons();
        return true;
    case Builtin::Next:
    case Builtin::Prev: {
        const helpproject::Topic *t = topic();
        const int to = t == nullptr ? -1 : which == Builtin::Next ? t->browseNext : t->browsePrevious;
        if (to < 0 || to >= static_cast<int>(project_.topics.size()))
            return true; // the end of the browse sequence: nothing happens
        const helpproject::Topic &target = project_.topics[static_cast<size_t>(to)];
        return Jump("", "", target.contexts.empty() ? "" : target.contexts.front(), to);
    }
    case Builtin::ChangeButtonBinding:
    case Builtin::EnableButton:
    case Builtin::DisableButton: {
        BarButton *button = FindButton(text(0));
        if (button == nullptr) {
            Report("There is no button with the id \"" + text(0) + "\".");
            return false;
        }
        if (which == Builtin::ChangeButtonBinding)
            button->macro = text(1);
        else if (button->hwnd != HWND{})
            EnableWindow(button->hwnd, which == Builtin::EnableButton);
        return true;
    }
    case Builtin::None:
        break;
    }
    return false;
}

} // namespace viewer

namespace viewer {

// Does not ask which system is running: the Windows 95 mark is passed on for the caller to judge.
// info is left untouched when the name is unknown.
bool LookUpBuiltinMacro(std::string_view name, BuiltinMacroInfo &info) {
    std::string upper = Upper(std::string(name));
    for (const BuiltinName &b : kBuiltins)
        if (upper == b.name) {
            Signature s = SignatureOf(b.builtin);
            info = {s.kinds, s.required, b.windows95};
            return true;
        }
    return false;
}

} // namespace viewer
