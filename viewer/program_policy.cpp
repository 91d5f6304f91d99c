/*
 * Settles which library file a help file's name stands for and whether a program it asks for may
 * start. FindHelpLibrary works on paths alone and loads nothing: it gives an absolute path, a
 * refusal, or neither when no file fits. ProgramPolicy keeps the setting, answers requests for
 * programs, and picks up afterwards what the shell itself refused. Its notices about programs and
 * libraries share one set of instance numbers, so a window is told once, whichever came first.
 */
#include "program_policy.h"

#include "library_names.h"
#include "viewer.h"

#include <path_case.h>
#include <win16/host.h>

namespace viewer {
namespace {

// "C:\\WINDOWS\\X.DLL": a DOS drive stands for an absolute path too.
bool NamesADrive(const std::filesystem::path &name) {
    // An empty path has no first component to read, hence the test before begin() is dereferenced.
    std::string first = name.begin() == name.end() ? "" : name.begin()->string();
    return first.size() >= 2 && first[1] == ':';
}

// The error_code form makes a path that cannot be examined count as no file instead of throwing.
bool IsFile(const std::filesystem::path &path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

LibraryLookup FindHelpLibrary(const std::string &name, const std::filesystem::path &helpDir,
                              const std::filesystem::path &libraryDir, bool ownOnly) {
    LibraryLookup found;
    const std::filesystem::path given = helpproject::DosName(name);
    if (given.is_absolute() || given.has_root_name() || given.has_root_directory() || NamesADrive(given)) {
        found.refusal = "a library is not taken by an absolute path";
        return found;
    }
    // Normalizing folds inner ".." parts, so looking at the first component is enough:
    // "sub/../../X.DLL" becomes "../X.DLL" and is refused, while "sub/../X.DLL" becomes "X.DLL"
    // and passes.
    const std::filesystem::path normal = given.lexically_normal();
    if (normal.empty() || normal == "." || normal.filename().empty())
        return found; // no file named: nowhere to be found
    if (*normal.begin() == "..") {
        found.refusal = "a library is not taken from outside the help file's folder";
        return found;
    }
    const bool own = FindSystemLibrary(LibraryModule(name)) != nullptr;
    if (ownOnly && !own) {
        found.refusal = "this viewer loads no library but its own (--no-programs)";
        found.notOwn = true;
        return found;
    }
    // The name as given, lib<stem>.so and <stem>.so; beside the help file in the folder the
    // name gives, in the library folder as they are built (not the names help files use).
    const std::vector<std::filesystem::path> files = LibraryFileNames(name);
    // A file rejected for its link does not end the search, since the library folder may still
    // have a good one.
    bool leftTheFolder = false;
    if (!ownOnly && !helpDir.empty()) {
        const std::filesystem::path folder = normal.parent_path();
        for (size_t i = 0; i < files.size(); ++i) {
            const std::filesystem::path candidate = i == 0 ? normal : folder / files[i];
            std::filesystem::path c = helpproject::FindNoCase(helpDir, candidate);
            if (!IsFile(c))
                continue;
            // The ".." test above sees only the spelling of the name; a link shows itself only
            // once the file is found.
            if (!helpproject::LiesInFolder(c, helpDir)) {
                leftTheFolder = true;
                continue;
            }
            found.path = std::filesystem::absolute(c).lexically_normal();
            return found;
        }
    }
    // Starts at 1 to pass over the name as the help file gives it.
    for (size_t i = 1; i < files.size() && !libraryDir.empty(); ++i) {
        std::filesystem::path c = helpproject::FindNoCase(libraryDir, files[i]);
        if (IsFile(c)) {
            found.path = std::filesystem::absolute(c).lexically_normal();
            return found;
        }
    }
    if (leftTheFolder)
        found.refusal = "the file in the help file's folder is a link to a file outside it";
    return found;
}

void ProgramPolicy::SetRefusePrograms(bool refuse) {
    refuse_ = refuse;
    win16::GetSettings().refusePrograms = refuse;
}

// The number is entered before the message is shown, so a request arriving meanwhile finds the
// instance already told.
void ProgramPolicy::TellOnce(Instance &instance, const std::string &what) {
    if (!told_.insert(instance.number()).second || instance.closed())
        return;
    instance.Report("This help file asked to " + what +
                    ", which was refused: this viewer starts no program and loads no library "
                    "but its own (--no-programs). Further requests are refused without a word.");
}

bool ProgramPolicy::MayStartProgram(Instance &instance, const std::string &function, const std::string &program,
                                    const std::string &args) {
    if (!refuse_)
        return true;
    // Each refusal is logged, also those the person no longer hears of.
    log_.Add("refused", {TextField("request", "program"), TextField("function", function),
                         TextField("file", program), TextField("args", args)});
    TellOnce(instance, "start the program \"" + program + "\"");
    return false;
}

void ProgramPolicy::RefuseLibrary(Instance &instance, const std::string &name) {
    TellOnce(instance, "load the library \"" + name + "\"");
}

void ProgramPolicy::TellShellRefusals(Instance &instance) {
    const auto &requests = win16::ShellRequests();
    // seenShell_ counts the requests already looked at: with 3 seen and 5 in the list, entries 3
    // and 4 are examined. A shorter list than that must be a new one.
    if (seenShell_ > requests.size())
        seenShell_ = 0; // the stand-in was reset
    std::string first;
    for (; seenShell_ < requests.size(); ++seenShell_)
        if (requests[seenShell_].refused && first.empty())
            first = requests[seenShell_].file;
    if (!first.empty())
        TellOnce(instance, "start the program \"" + first + "\"");
}

} // namespace viewer
