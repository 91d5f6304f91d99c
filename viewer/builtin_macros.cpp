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

bool CreateButton(Instance &in, const MacroArgs &a) { return in.bar().Create(a.text(0), a.text(1), a.text(2)); }
bool DestroyButton(Instance &in, const MacroArgs &a) { return in.bar().Destroy(a.text(0)); }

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
// Search(): on a Windows 95 viewer Help Topics on its Index tab, on Windows 3.1 the viewer's
// Search dialog over the K keywords (search_dialog.h).
bool Search(Instance &in, const MacroArgs &) {
    if (!OnWindows95Viewer())
        return in.Search();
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
    in.bar().CreateBrowseButtons();
    return true;
}

bool Next(Instance &in, const MacroArgs &) { return in.Browse(true); }
bool Prev(Instance &in, const MacroArgs &) { return in.Browse(false); }
bool Back(Instance &in, const MacroArgs &) { return in.Back(); }

bool History(Instance &in, const MacroArgs &) {
    in.ShowHistory();
    return true;
}


// ChangeButtonBinding, EnableButton, DisableButton: a button of the bar by its id.
bool ChangeButtonBinding(Instance &in, const MacroArgs &a) { return in.bar().Bind(a.text(0), a.text(1)); }
bool EnableButton(Instance &in, const MacroArgs &a) { return in.bar().EnableByAuthor(a.text(0), true); }
bool DisableButton(Instance &in, const MacroArgs &a) { return in.bar().EnableByAuthor(a.text(0), false); }

// The menu macros: the help window's bar (menus/menu_bar.h).
bool InsertMenu(Instance &in, const MacroArgs &a) { return in.menus().InsertMenu(a.text(0), a.text(1), a.number(2)); }
bool AppendItem(Instance &in, const MacroArgs &a) {
    return in.menus().AppendItem(a.text(0), a.text(1), a.text(2), a.text(3));
}
bool InsertItem(Instance &in, const MacroArgs &a) {
    return in.menus().InsertItem(a.text(0), a.text(1), a.text(2), a.text(3), a.number(4));
}
bool DeleteItem(Instance &in, const MacroArgs &a) { return in.menus().DeleteItem(a.text(0)); }
bool CheckItem(Instance &in, const MacroArgs &a) { return in.menus().CheckItem(a.text(0), true); }
bool UncheckItem(Instance &in, const MacroArgs &a) { return in.menus().CheckItem(a.text(0), false); }
bool EnableItem(Instance &in, const MacroArgs &a) { return in.menus().EnableItem(a.text(0), true); }
bool DisableItem(Instance &in, const MacroArgs &a) { return in.menus().EnableItem(a.text(0), false); }
bool ChangeItemBinding(Instance &in, const MacroArgs &a) { return in.menus().ChangeItemBinding(a.text(0), a.text(1)); }
bool ResetMenu(Instance &in, const MacroArgs &) {
    in.menus().Reset();
    return true;
}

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
    {"Contents", nullptr, "", 0, false, Contents},
    {"About", nullptr, "", 0, false, About},
    {"BrowseButtons", nullptr, "", 0, false, BrowseButtons},
    {"Next", nullptr, "", 0, false, Next},
    {"Prev", nullptr, "", 0, false, Prev},
    {"Back", nullptr, "", 0, false, Back},
    {"History", nullptr, "", 0, false, History},
    {"Search", nullptr, "", 0, false, Search},
    {"ChangeButtonBinding", "CBB", "ss", 2, false, ChangeButtonBinding},
    {"EnableButton", "EB", "s", 1, false, EnableButton},
    {"DisableButton", "DB", "s", 1, false, DisableButton},
    {"InsertMenu", nullptr, "ssn", 3, false, InsertMenu},
    {"AppendItem", nullptr, "ssss", 4, false, AppendItem},
    {"InsertItem", nullptr, "ssssn", 5, false, InsertItem},
    {"DeleteItem", nullptr, "s", 1, false, DeleteItem},
    {"CheckItem", "CI", "s", 1, false, CheckItem},
    {"UncheckItem", "UI", "s", 1, false, UncheckItem},
    {"EnableItem", "EI", "s", 1, false, EnableItem},
    {"DisableItem", "DI", "s", 1, false, DisableItem},
    {"ChangeItemBinding", "CIB", "ss", 2, false, ChangeItemBinding},
    {"ResetMenu", nullptr, "", 0, false, ResetMenu},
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
