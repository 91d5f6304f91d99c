/*
 * Takes a help file from its path to the finished findings. CheckProjectFile reads it, wraps the
 * project in a CheckedProject with its look-up maps, gives the report its file order and lets a
 * Checker run. The checks share that Checker's state, such as registered routines and reached
 * topics, so the sequence in Run matters. The small string helpers serve the check files as well.
 */
#include "checker.h"

#include <algorithm>
#include <cctype>

namespace qvcheck {

std::string UpperAscii(std::string s) {
    // The cast matters for bytes above 127: toupper is undefined for negative values, which a
    // signed char would pass.
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Quoted(const std::string &s) { return "\"" + s + "\""; }

std::string TrimBlanks(const std::string &s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The argument is moved from at once, so the body reads only the member project.
CheckedProject::CheckedProject(helpproject::HelpProject p) : project(std::move(p)) {
    dir = project.projectFile.parent_path();
    projectFileName = project.projectFile.filename().string();
    // A compiled file is the help file itself.
    helpFileName = project.IsCompiled() ? projectFileName : project.projectFile.stem().string() + ".HLP";
    for (const helpproject::Topic &t : project.topics) {
        // emplace keeps the first topic when two share a context string. Keywords, unlike
        // contexts, are stored as written, so their case counts.
        for (const std::string &c : t.contexts)
            contexts.emplace(UpperAscii(c), t.number);
        for (const std::string &k : t.keywords)
            kKeywords[k].push_back(t.number);
        for (const std::string &k : t.associativeKeywords)
            aKeywords[k].push_back(t.number);
    }
}

int CheckedProject::FindContext(const std::string &context) const {
    auto it = contexts.find(UpperAscii(context));
    if (it != contexts.end())
        return it->second;
    // A compiled file also finds a context string by its hash, as the viewer does.
    return project.IsCompiled() ? project.FindContext(context) : -1;
}

// RegisterRoutines goes before the macro pass, so a macro may call a routine registered further
// on. CheckReach stays last.
void Checker::Run() {
    CheckProjectNames();
    RegisterRoutines();
    ForEachProjectMacro(main_, main_.projectFileName,
                        [this](const std::string &text, const Place &place) { CheckMacroText(text, place); });
    CheckHotspots();
    CheckEmbeddedWindows();
    CheckPictures();
    CheckContents();
    CheckTitles();
    CheckControlWords();
    CheckIndex();
    CheckJumpLoops();
    CheckReach();
}

bool CheckProjectFile(const std::filesystem::path &projectFile, Report &report) {
    helpproject::ProjectResult r = helpproject::ReadHelpFile(projectFile.string());
    if (!r.ok()) {
        report.Error({r.error.file, r.error.line}, r.error.message);
        return false;
    }
    // These warnings must be copied out before the project is moved from below.
    for (const helpproject::ProjectError &w : r.project->warnings)
        report.Warning("outside-file", {w.file, w.line}, w.message);
    CheckedProject project(std::move(*r.project));
    // The findings are printed in the order of the files: the project file, then its topic
    // files as [FILES] lists them; the contents and index files follow.
    std::vector<std::string> order{project.projectFileName};
    for (const helpproject::Topic &t : project.project.topics)
        if (std::find(order.begin(), order.end(), t.file) == order.end())
            order.push_back(t.file);
    report.SetFileOrder(order);
    Checker checker(project, report);
    checker.Run();
    // True says that the file was read and checked, not that nothing was found.
    return true;
}

} // namespace qvcheck
