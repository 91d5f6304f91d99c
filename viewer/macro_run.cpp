// Running macro texts: each call goes to a routine bound by RegisterRoutine, else to the
// built-in macro of its name (builtin_macros.h).
#include "viewer.h"

#include <win16/host.h>

#include "builtin_macros.h"

#include <cctype>

namespace viewer {
namespace {

std::string Upper(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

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
        if (closed_ || !RunCall(call))
            return false;
    }
    return true;
}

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
            if (name == "HWNDCONTEXT")
                v.number = static_cast<WORD>(view_.window());
            else if (name == "HWNDAPP")
                v.number = static_cast<WORD>(app_);
            else if (name == "LTOPICNO")
                v.number = topicNo_;
            else if (name == "QCHPATH") {
                v.isText = true;
                v.text = file_.path;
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
    if (const Routine *found = libraries_.FindRoutine(name)) {
        // A copy: the routine may close the instance, which forgets its routines.
        const Routine routine = *found;
        // A library's notification handler is the viewer's to call, with the viewer's own
        // arguments (a table of entry points among them); no macro may run it.
        if (const ExtensionLibrary *lib = libraries_.HandlerOwner(routine.proc)) {
            Report("The macro " + call.name + " is the notification handler of " + lib->name +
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
    const BuiltinMacro *macro = FindBuiltinMacro(call.name);
    if (macro == nullptr || (macro->windows95 && !OnWindows95Viewer()))
        return false;
    handled = true;
    const size_t count = std::char_traits<char>::length(macro->kinds);
    if (values.size() < macro->required || values.size() > count) {
        Report("The macro " + call.name + " takes " +
               (macro->required == count ? std::to_string(count)
                                         : std::to_string(macro->required) + " to " + std::to_string(count)) +
               " arguments, given " + std::to_string(values.size()) + ".");
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        bool wantsText = macro->kinds[i] == 's';
        if (values[i].isText != wantsText) {
            Report("Argument " + std::to_string(i + 1) + " of the macro " + call.name + " must be " +
                   (wantsText ? "a text." : "a number."));
            return false;
        }
    }
    return macro->run(*this, MacroArgs(values));
}

} // namespace viewer
