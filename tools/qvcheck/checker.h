// qvcheck's checks over one help project: what a reader of the help file would meet that
// the author broke. Each check file adds its findings to the report:
//   check_macros.cpp    macros anywhere: syntax, names, arguments, RegisterRoutine
//   check_links.cpp     jumps (hotspots, JumpID) and keyword links (KLINK, ALINK)
//   check_contents.cpp  the contents file (.cnt)
//   check_topics.cpp    embedded windows, titles, RTF control words, topics nothing reaches
//   check_index.cpp     the index file (.xqv) against the project
//   check_project.cpp   the project file's sections and options
//   check_entry_loops.cpp  entry and [CONFIG] macros whose jumps come back round
#pragma once

#include "report.h"

#include <help_project.h>
#include <macro_parser.h>
#include <routine_call.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace qvcheck {

// A help project with the look-ups the checks make (context strings without regard to case,
// the topics carrying each keyword).
struct CheckedProject {
    helpproject::HelpProject project;
    std::filesystem::path dir;      // the project's folder, where its help file lies
    std::string helpFileName;       // "PRINTER.HLP"
    std::string projectFileName;    // "PRINTER.HPJ"
    std::unordered_map<std::string, int> contexts;                 // upper-case -> topic
    std::unordered_map<std::string, std::vector<int>> kKeywords;   // keyword -> topics
    std::unordered_map<std::string, std::vector<int>> aKeywords;

    explicit CheckedProject(helpproject::HelpProject p);
    int FindContext(const std::string &context) const; // -1 when no topic has it
};

std::string UpperAscii(std::string s);
std::string Quoted(const std::string &s);            // in double quotes, for the findings
std::string TrimBlanks(const std::string &s);        // without the spaces at both ends

// Every macro text of the project's own files where it stands: [CONFIG] lines and entry
// macros (the "!" footnotes of topics, in the topic they belong to).
template <typename Fn> void ForEachProjectMacro(const CheckedProject &p, const std::string &projectFileName, Fn fn);

class Checker {
public:
    Checker(CheckedProject &project, Report &report) : main_(project), report_(report) {
        reached_.assign(project.project.topics.size(), false);
    }

    void Run();

    // check_macros.cpp
    void RegisterRoutines();                                  // the pre-pass over [CONFIG] and entry macros
    void CheckMacroText(const std::string &text, const Place &place);

    // check_links.cpp
    // A jump to context in file ("" the help file itself, "FILE.HLP" or "FILE.HLP>window").
    void CheckJump(const std::string &context, const std::string &file, const Place &place,
                   const char *what);
    void CheckHotspots();
    void CheckKeywordLink(bool associative, const std::vector<viewer::MacroArg> &args, const Place &place);

    // check_contents.cpp
    void CheckContents();
    // check_topics.cpp
    void CheckEmbeddedWindows();
    void CheckMediaOptions(const std::string &options, const Place &place);
    void CheckTitles();
    void CheckControlWords();
    void CheckPictures();
    void CheckReach();
    // check_index.cpp
    void CheckIndex();
    // check_project.cpp
    void CheckProjectNames();
    // check_entry_loops.cpp
    void CheckJumpLoops();

    void MarkReached(int topic) {
        if (topic >= 0 && static_cast<size_t>(topic) < reached_.size())
            reached_[topic] = true;
    }
    Report &report() { return report_; }
    CheckedProject &main() { return main_; }

    // What the help file uses, so the files those need are looked for.
    bool usesIndex = false;
    bool usesContents = false;
    bool keepBaseWindow = false; // a QVTOPICS call keeps the window of the contents file's ":Base"

private:
    // Another help file's project, read once; nullptr when it cannot be (reported once).
    const CheckedProject *OtherProject(const std::string &file, const Place &place);

    CheckedProject &main_;
    Report &report_;
    std::vector<bool> reached_;
    std::unordered_map<std::string, viewer::RoutineFormat> routines_; // upper-case name
    std::unordered_map<std::string, std::string> refused_;            // upper-case name -> library
    // Routines whose RegisterRoutine failed (reported there): their calls are not reported.
    std::set<std::string> failedRegistrations_;                        // upper-case name
    // The first routine of QVNAV registered that opens a dialog through W95STAT, and where.
    std::string dialogRoutine_;
    Place dialogRoutinePlace_;
    std::map<std::string, std::unique_ptr<CheckedProject>> others_;    // by upper-case file name
    std::map<std::string, bool> otherReported_;

    void CheckCall(const viewer::MacroCall &call, const Place &place);
    void CheckRegisterRoutine(const viewer::MacroCall &call, const Place &place);
};

template <typename Fn> void ForEachProjectMacro(const CheckedProject &p, const std::string &projectFileName, Fn fn) {
    const helpproject::HelpProject &h = p.project;
    for (size_t i = 0; i < h.config.size(); ++i)
        fn(h.config[i], Place{projectFileName, i < h.configLines.size() ? h.configLines[i] : 0});
    for (const helpproject::Topic &t : h.topics)
        for (const helpproject::Footnote &f : t.footnotes)
            if (f.mark == '!' && !f.text.empty())
                fn(f.text, Place{t.file, f.line, t.number});
}

// Reads the help file (a project file, a compiled help file, or the project beside a help
// file: helpproject::ReadHelpFile) and runs every check. False when it cannot be read
// (reported as an error).
bool CheckProjectFile(const std::filesystem::path &projectFile, Report &report);

} // namespace qvcheck
