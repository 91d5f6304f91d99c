#include "builtin_macros.h"

#include "viewer.h"
#include "win95/macros95.h"
#include "win95/programs.h"

#include <path_case.h>

namespace viewer {
namespace {

bool JumpId(Instance &in, const MacroArgs &a) {
    // "file>window": the window after the '>'.
    std::string file = a.text(0), window;
    size_t gt = file.find('>');
    if (gt != std::string::npos) {
        window = file.substr(gt + 1);
        file.erase(gt);
    }
    return in.Jump(file, window, a.text(1));
}

bool JumpContents(Instance &in, const MacroArgs &a) { return in.JumpContents(a.text(0)); }
bool Print(Instance &in, const MacroArgs &) { return in.Print(); }

bool CreateButton(Instance &in, const MacroArgs &a) {
    in.bar().Create(a.text(0), a.text(1), a.text(2));
    return true;
}

bool DestroyButton(Instance &in, const MacroArgs &a) {
    in.bar().Destroy(a.text(0));
    return true;
}

bool RegisterRoutine(Instance &in, const MacroArgs &a) {
    return in.extensionLibraries().Register(a.text(0), a.text(1), a.text(2));
}

bool Exit(Instance &in, const MacroArgs &) {
    in.Close();
    return true;
}

// The Windows 95 viewer's own macros (viewer/win95), which the libraries forward to it.
bool KLink(Instance &in, const MacroArgs &a) {
    return win95::KeywordLink(in, win95::LinkKind::KLink, a.text(0), long(a.number(1)), a.text(2), a.text(3));
}
bool ALink(Instance &in, const MacroArgs &a) {
    return win95::KeywordLink(in, win95::LinkKind::ALink, a.text(0), long(a.number(1)), a.text(2), a.text(3));
}

bool ExecFile(Instance &in, const MacroArgs &a) {
    win95::ExecFile(in, a.text(0), a.text(1), int(a.number(2)), a.text(3));
    return true;
}

bool ShortCut(Instance &in, const MacroArgs &a) {
    win95::ShortCut(in, a.text(0), a.text(1), long(a.number(2)), long(a.number(3)), a.text(4));
    return true;
}

bool Find(Instance &in, const MacroArgs &) {
    in.viewer().log().Add("find", {});
    win95::ShowHelpTopics(in, win95::HelpTopicsTab::Find);
    return true;
}
bool Finder(Instance &in, const MacroArgs &) {
    win95::ShowHelpTopics(in, win95::HelpTopicsTab::LastUsed);
    return true;
}
bool Search(Instance &in, const MacroArgs &) {
    win95::ShowHelpTopics(in, win95::HelpTopicsTab::Index);
    return true;
}

// On a Windows 95 viewer Help Topics, when the help file has a contents file.
bool Contents(Instance &in, const MacroArgs &) {
    if (OnWindows95Viewer() && win95::OpenContentsTab(in))
        return true;
    return in.JumpContents("");
}

bool About(Instance &in, const MacroArgs &) {
    in.About();
    return true;
}

bool BrowseButtons(Instance &in, const MacroArgs &) {
    in.bar().Create(kPreviousButton, "<<", "Prev()");
    in.bar().Create(kNextButton, ">>", "Next()");
    in.bar().EnableBrowseButtons(in.topic());
    return true;
}

// Next() and Prev(): along the shown topic's browse sequence; at its end nothing happens.
bool Browse(Instance &in, bool next) {
    const helpproject::Topic *t = in.topic();
    const int to = t == nullptr ? -1 : next ? t->browseNext : t->browsePrevious;
    if (to < 0 || to >= static_cast<int>(in.project().topics.size()))
        return true;
    const helpproject::Topic &target = in.project().topics[static_cast<size_t>(to)];
    return in.Jump("", "", target.contexts.empty() ? "" : target.contexts.front(), to);
}
bool Next(Instance &in, const MacroArgs &) { return Browse(in, true); }
bool Prev(Instance &in, const MacroArgs &) { return Browse(in, false); }

// ChangeButtonBinding, EnableButton, DisableButton: a button of the bar by its id.
BarButton *ButtonNamed(Instance &in, const std::string &id) {
    BarButton *button = in.bar().Find(id);
    if (button == nullptr)
        in.Report("There is no button with the id \"" + id + "\".");
    return button;
}

bool ChangeButtonBinding(Instance &in, const MacroArgs &a) {
    BarButton *button = ButtonNamed(in, a.text(0));
    if (button != nullptr)
        button->macro = a.text(1);
    return button != nullptr;
}

bool EnableButton(Instance &in, bool enable, const std::string &id) {
    BarButton *button = ButtonNamed(in, id);
    if (button != nullptr && button->hwnd != HWND{})
        EnableWindow(button->hwnd, enable);
    return button != nullptr;
}
bool EnableButton(Instance &in, const MacroArgs &a) { return EnableButton(in, true, a.text(0)); }
bool DisableButton(Instance &in, const MacroArgs &a) { return EnableButton(in, false, a.text(0)); }

constexpr BuiltinMacro kMacros[] = {
    // name, short name, arguments, required, Windows 95 only, handler
    {"JumpID", "JI", "ss", 2, false, JumpId},
    {"JumpContents", "JC", "s", 0, false, JumpContents},
    {"Print", nullptr, "", 0, false, Print},
    {"CreateButton", "CB", "sss", 3, false, CreateButton},
    {"DestroyButton", nullptr, "s", 1, false, DestroyButton},
    {"RegisterRoutine", "RR", "sss", 3, false, RegisterRoutine},
    {"Exit", nullptr, "", 0, false, Exit},
    {"KLink", "KL", "snss", 1, true, KLink},
    {"ALink", "AL", "snss", 1, true, ALink},
    {"ExecFile", "EF", "ssns", 1, true, ExecFile},
    {"ShortCut", "SH", "ssnns", 2, true, ShortCut},
    {"Find", nullptr, "", 0, true, Find},
    {"Finder", nullptr, "", 0, true, Finder},
    {"Search", nullptr, "", 0, true, Search},
    {"Contents", nullptr, "", 0, false, Contents},
    {"About", nullptr, "", 0, false, About},
    {"BrowseButtons", nullptr, "", 0, false, BrowseButtons},
    {"Next", nullptr, "", 0, false, Next},
    {"Prev", nullptr, "", 0, false, Prev},
    {"ChangeButtonBinding", "CBB", "ss", 2, false, ChangeButtonBinding},
    {"EnableButton", "EB", "s", 1, false, EnableButton},
    {"DisableButton", "DB", "s", 1, false, DisableButton},
};

} // namespace

std::span<const BuiltinMacro> BuiltinMacros() { return kMacros; }

const BuiltinMacro *FindBuiltinMacro(std::string_view name) {
    for (const BuiltinMacro &m : kMacros)
        if (helpproject::EqualNoCase(name, m.name) || (m.shortName && helpproject::EqualNoCase(name, m.shortName)))
            return &m;
    return nullptr;
}

bool OnWindows95Viewer() {
    DWORD v = GetVersion();
    int major = LOBYTE(LOWORD(v)), minor = HIBYTE(LOWORD(v));
    return major > 3 || (major == 3 && minor > 52);
}

} // namespace viewer
