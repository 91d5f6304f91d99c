// Macros anywhere in a help file: they must parse, call a built-in macro or a routine bound
// with RegisterRoutine, and pass what that takes; RegisterRoutine must name a library and a
// routine that exist, with the format the routine's code expects.
#include "checker.h"
#include "library_exports.h"

#include <builtin_macros.h>
#include <button_bar.h>
#include <library_names.h>
#include <path_case.h>
#include <program_policy.h>

#include <cstring>

namespace qvcheck {
namespace {

// Works in two stages that share routines_: RegisterRoutines first goes through the project's
// macros and stores the format of each routine whose registration holds up, then CheckMacroText
// parses a macro and CheckCall holds its calls against those formats or the built-in table. The
// first stage has to be complete before the second begins, or calls to registered routines would
// be reported as unknown. Checking a call also follows what it leads to, a topic or a further
// macro, and sets usesIndex and usesContents for the checks of those files.
bool IsTextVariable(const std::string &upper) { return upper == "QCHPATH"; }
bool IsNumberVariable(const std::string &upper) {
    return upper == "HWNDCONTEXT" || upper == "HWNDAPP" || upper == "LTOPICNO";
}

// A variable counts by the type of its value, so qchPath passes wherever a quoted text does. An
// unknown variable is neither a text nor a number.
bool IsText(const viewer::MacroArg &a) {
    return a.kind == viewer::MacroArg::String ||
           (a.kind == viewer::MacroArg::Variable && IsTextVariable(UpperAscii(a.text)));
}
bool IsNumber(const viewer::MacroArg &a) {
    return a.kind == viewer::MacroArg::Number ||
           (a.kind == viewer::MacroArg::Variable && IsNumberVariable(UpperAscii(a.text)));
}

// A text argument as written ("" for the variable qchPath, which is the help file itself).
std::string TextOf(const viewer::MacroArg &a) { return a.kind == viewer::MacroArg::String ? a.text : ""; }

bool IsTextLetter(char c) { return c == 's' || c == 'S'; }

// One of the four buttons every help window has (Contents, Search, Back, History), or nullptr.
const viewer::OwnButton *StandardButton(const std::string &id) {
    const viewer::OwnButton *own = viewer::FindOwnButton(id);
    return own != nullptr && own->always ? own : nullptr;
}

// A caption without its "&" marks.
std::string Plain(const char *caption) {
    std::string plain;
    for (const char *c = caption; *c; ++c)
        if (*c != '&')
            plain += *c;
    return plain;
}
int WidthOf(char c) { return c == 'u' || c == 'i' ? 2 : 4; }

// The format given to RegisterRoutine passes the arguments as the routine takes them: the
// same count, a text where it takes a text, a number of the same width (signedness aside),
// and no result read from a routine that answers none.
bool FitsRoutine(const ExportedRoutine &routine, const viewer::RoutineFormat &given) {
    int bytes = 0;
    for (char c : given.args)
        bytes += WidthOf(c);
    // An empty format in the table stands for a routine that takes 12 bytes in whatever split and
    // answers nothing: "iiss" fits with 2 + 2 + 4 + 4, "iis" with 8 does not.
    if (routine.format[0] == '\0')
        return given.result == 'v' && bytes == 12;
    viewer::RoutineFormat expected;
    std::string error;
    viewer::ParseRoutineFormat(routine.format, expected, error);
    // Has to come before the loop, which reads both lists by the same index.
    if (expected.args.size() != given.args.size())
        return false;
    for (size_t i = 0; i < given.args.size(); ++i) {
        char e = expected.args[i], g = given.args[i];
        // Text letters are matched only as text, so a 4-byte number in place of a text is refused
        // although the widths agree.
        if (IsTextLetter(e) != IsTextLetter(g) || (!IsTextLetter(e) && WidthOf(e) != WidthOf(g)))
            return false;
    }
    // A format that reads no result fits whatever the routine answers.
    if (given.result == 'v')
        return true;
    return expected.result != 'v' && WidthOf(expected.result) == WidthOf(given.result);
}

} // namespace

void Checker::RegisterRoutines() {
    auto scan = [&](const std::string &text, const Place &place) {
        viewer::MacroParse parsed = viewer::ParseMacros(text);
        if (!parsed.ok())
            return; // reported when the macro itself is checked
        for (const viewer::MacroCall &call : parsed.calls) {
            const viewer::BuiltinMacro *macro = viewer::FindBuiltinMacro(call.name);
            if (macro != nullptr && macro->Is("RegisterRoutine"))
                CheckRegisterRoutine(call, place);
        }
    };
    ForEachProjectMacro(main_, main_.projectFileName, scan);
    // The dialogs open when the viewer calls W95STAT back; unregistered, every one of them
    // ends in the viewer's message instead.
    if (!dialogRoutine_.empty() && routines_.count("W95STAT") == 0 && failedRegistrations_.count("W95STAT") == 0)
        report_.Error(dialogRoutinePlace_, dialogRoutine_ + " opens its dialog through W95STAT, which the help file "
                                                            "does not register: the reader gets \"Unknown help macro "
                                                            "\"W95stat\".\" instead of the dialog");
}

void Checker::CheckRegisterRoutine(const viewer::MacroCall &call, const Place &place) {
    if (call.args.size() != 3 || !IsText(call.args[0]) || !IsText(call.args[1]) || !IsText(call.args[2]))
        return; // the arguments themselves are reported with the macro
    const std::string library = call.args[0].text, routine = call.args[1].text, text = call.args[2].text;
    // A registration that fails is one finding: the routine's calls are not reported again.
    auto refuse = [&](const std::string &why) {
        report_.Error(place, why);
        failedRegistrations_.insert(UpperAscii(routine));
    };
    viewer::RoutineFormat format;
    std::string error;
    if (!viewer::ParseRoutineFormat(text, format, error)) {
        refuse("RegisterRoutine(" + Quoted(library) + ", " + Quoted(routine) + "): the format " + Quoted(text) + " " +
               error);
        return;
    }
    if (const KnownLibrary *known = FindKnownLibrary(library)) {
        const ExportedRoutine *r = FindRoutine(*known, routine);
        if (r == nullptr) {
            refuse("RegisterRoutine: " + library + " has no routine " + Quoted(routine));
            return;
        }
        if (!r->macroRoutine) {
            refuse("RegisterRoutine: " + routine + " of " + library +
                   " is a window or dialog procedure, which no macro can call");
            return;
        }
        if (!FitsRoutine(*r, format)) {
            refuse("RegisterRoutine: the format " + Quoted(text) + " does not fit " + routine + " of " + library +
                   ", which takes " + Quoted(r->format[0] ? r->format : "12 bytes of arguments and answers nothing"));
            return;
        }
        if (r->opensDialog && dialogRoutine_.empty()) {
            dialogRoutine_ = r->name;
            dialogRoutinePlace_ = place;
        }
    } else {
        // Another library: the viewer looks for it beside the help file, by its own rule.
        const viewer::LibraryLookup found = viewer::FindHelpLibrary(library, main_.dir, {}, false);
        if (!found.refusal.empty()) {
            refuse("RegisterRoutine: the library " + library + " is not loaded: " + found.refusal);
            return;
        }
        if (found.path.empty()) {
            refuse("RegisterRoutine: the library " + library + " is not beside the help file");
            return;
        }
    }
    // A routine that the viewer, Windows or the library itself calls needs no binding; the
    // notification handler is refused when a macro calls it.
    if (const ExportedRoutine *own = RoutineCalledByOthers(FindKnownLibrary(library), routine)) {
        report_.Warning("not-for-topics", place,
                        "RegisterRoutine: " + routine + " of " + library + " " + own->calledBy +
                            "; no topic needs it as a macro");
        if (own->refusedAsMacro)
            refused_[UpperAscii(routine)] = library;
    }
    routines_[UpperAscii(routine)] = format;
}

void Checker::CheckMacroText(const std::string &text, const Place &place) {
    viewer::MacroParse parsed = viewer::ParseMacros(text);
    if (!parsed.ok()) {
        report_.Error(place, "the macro " + Quoted(text) + " does not parse: " + parsed.error);
        return;
    }
    // A fault in one call ends the check of that call only; the others in the text are still
    // looked at.
    for (const viewer::MacroCall &call : parsed.calls)
        CheckCall(call, place);
}

void Checker::CheckCall(const viewer::MacroCall &call, const Place &place) {
    const std::string name = UpperAscii(call.name);
    for (const viewer::MacroArg &a : call.args)
        if (a.kind == viewer::MacroArg::Variable && !IsTextVariable(UpperAscii(a.text)) &&
            !IsNumberVariable(UpperAscii(a.text))) {
            report_.Error(place, call.name + ": " + Quoted(a.text) + " is no macro variable (hwndContext, hwndApp, "
                                                                    "lTopicNo, qchPath) and no quoted text");
            return;
        }

    if (auto refused = refused_.find(name); refused != refused_.end()) {
        report_.Error(place, call.name + " is the notification handler of " + refused->second +
                                 "; the viewer refuses to run it as a macro");
        return;
    }
    auto registered = routines_.find(name);
    if (registered == routines_.end() && failedRegistrations_.count(name))
        return; // its RegisterRoutine is reported
    if (registered != routines_.end()) {
        const viewer::RoutineFormat &format = registered->second;
        if (call.args.size() != format.args.size()) {
            report_.Error(place, call.name + " takes " + std::to_string(format.args.size()) +
                                     " arguments as registered, and is given " + std::to_string(call.args.size()));
            return;
        }
        for (size_t i = 0; i < call.args.size(); ++i) {
            bool wantText = IsTextLetter(format.args[i]);
            if (wantText ? !IsText(call.args[i]) : !IsNumber(call.args[i])) {
                report_.Error(place, call.name + ": argument " + std::to_string(i + 1) + " must be " +
                                         (wantText ? "a text" : "a number") + " as registered");
                return;
            }
        }
        auto text = [&](size_t i) { return i < call.args.size() ? TextOf(call.args[i]) : std::string(); };
        if (name == "KLINK" || name == "ALINK") {
            CheckKeywordLink(name == "ALINK", call.args, place);
        } else if (name == "QVTOPICS") {
            usesContents = true;
            // Only QVTOPICS(0) (the 16 bits the routine takes) drops the window of ":Base".
            if (!call.args.empty() && (call.args[0].kind != viewer::MacroArg::Number ||
                                       static_cast<uint16_t>(call.args[0].number) != 0))
                keepBaseWindow = true;
        } else if (name == "QVFULLTEXTSEARCH") {
            usesIndex = true;
            if (!text(1).empty())
                CheckJump(text(1), "", place, "the Help button of the Full Text Search dialog");
        } else if (name == "EXECFILE" && !text(3).empty()) {
            CheckJump(text(3), "", place, "EXECFILE's topic");
        } else if (name == "SHORTCUT" && !text(4).empty()) {
            CheckJump(text(4), "", place, "SHORTCUT's topic");
        }
        return;
    }

    const viewer::BuiltinMacro *macro = viewer::FindBuiltinMacro(name);
    if (macro == nullptr) {
        report_.Error(place, "unknown macro " + Quoted(call.name) +
                                 ": neither built in nor registered with RegisterRoutine");
        return;
    }
    const size_t most = std::strlen(macro->kinds);
    if (call.args.size() < macro->required || call.args.size() > most) {
        report_.Error(place, call.name + " takes " +
                                 (macro->required == most ? std::to_string(most)
                                                          : std::to_string(macro->required) + " to " + std::to_string(most)) +
                                 " arguments, and is given " + std::to_string(call.args.size()));
        return;
    }
    for (size_t i = 0; i < call.args.size(); ++i) {
        bool wantText = macro->kinds[i] == 's';
        if (wantText ? !IsText(call.args[i]) : !IsNumber(call.args[i])) {
            report_.Error(place, call.name + ": argument " + std::to_string(i + 1) + " must be " +
                                     (wantText ? "a text" : "a number"));
            return;
        }
    }
    if (macro->windows95)
        report_.Warning("windows95-only", place,
                        call.name + " is known only to the Windows 95 viewer; on Windows 3.1 it is an unknown macro");
    if (macro->Is("JumpID")) {
        CheckJump(TextOf(call.args[1]), TextOf(call.args[0]), place, "JumpID");
    } else if (macro->Is("CreateButton")) {
        // The viewer refuses a second button of an id, and the help window's own are there.
        if (const viewer::OwnButton *own = StandardButton(TextOf(call.args[0])))
            report_.Error(place, "CreateButton: the help window has its own " + Plain(own->caption) +
                                     " button " + Quoted(own->id) + "; ChangeButtonBinding(" + Quoted(own->id) +
                                     ", ...) gives it another macro");
        else
            CheckMacroText(TextOf(call.args[2]), place);
    } else if (macro->Is("ChangeButtonBinding")) {
        CheckMacroText(TextOf(call.args[1]), place);
    } else if (macro->Is("DestroyButton")) {
        if (const viewer::OwnButton *own = StandardButton(TextOf(call.args[0])))
            report_.Error(place, "DestroyButton: " + Quoted(own->id) + " is the help window's own " +
                                     Plain(own->caption) + " button, which the viewer does not destroy");
    }
}

} // namespace qvcheck
