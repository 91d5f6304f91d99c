// Opening help files: the one place where the viewer turns a help file's name (from the
// command line, a script's open step, a jump, a popup, JumpContents or any macro naming a
// file) into the file it shows, read through the reader that fits it (help_file.h).
//
// A name is resolved once, by one rule: an absolute name is taken as it is; a relative one
// ("OTHER.HLP", "sub\OTHER.HLP", backslashes or slashes) is looked for in the folder of the
// help file it is named from, then as given (from the working folder); the first place where
// a help file stands is taken, else the first place looked at, whose error then says that
// there is no such file. An open help file is known by its full path, which the log, the
// notifications (DW_CHGFILE) and qchPath carry.
//
// Each opening reads the file again, so a file changed on disk is seen at its next jump or
// popup; the instance keeps the model of the file it shows (shared with a popup or a page
// that shows a topic of it) for as long as it shows it.
#pragma once

#include <help_project.h>

#include <memory>
#include <string>

namespace viewer {

struct HelpFile {
    std::string path; // full and normalised
    std::shared_ptr<const helpproject::HelpProject> project;
};

// The full path name stands for, named from the help file relativeTo ("" for none).
std::string ResolveHelpFile(const std::string &name, const std::string &relativeTo);

// Reads the help file at a full path. False with error set to one text saying what failed
// (no such file, not readable, not a help file, or where the project is broken).
bool ReadHelpFileAt(const std::string &path, HelpFile &file, std::string &error);

// ResolveHelpFile, then ReadHelpFileAt.
bool OpenHelpFile(const std::string &name, const std::string &relativeTo, HelpFile &file, std::string &error);

} // namespace viewer
