/*
 * Turns a help file's name into one full path and loads the project at that path into a HelpFile,
 * which holds it as shared, read-only data.
 */
#include "help_files.h"

#include <help_file.h>
#include <path_case.h>

#include <vector>

namespace viewer {
namespace {

// Normalising works on the text of the path alone, so a file that doesn't exist still gets a full
// path.
std::string FullPath(const std::filesystem::path &p) { return std::filesystem::absolute(p).lexically_normal().string(); }

} // namespace

std::string ResolveHelpFile(const std::string &name, const std::string &relativeTo) {
    const std::filesystem::path given = helpproject::DosName(name);
    std::vector<std::filesystem::path> places;
    if (given.is_relative() && !relativeTo.empty())
        places.push_back(std::filesystem::path(relativeTo).parent_path() / given);
    places.push_back(given);
    for (const auto &p : places)
        if (helpproject::HelpFileExists(p))
            return FullPath(p);
    // The list is never empty here, because the name as given is added in every case.
    return FullPath(places.front());
}

bool ReadHelpFileAt(const std::string &path, HelpFile &file, std::string &error) {
    helpproject::ProjectResult r = helpproject::ReadHelpFile(path);
    if (!r.ok()) {
        error = r.error.Text();
        return false;
    }
    // The caller's HelpFile is written only after a successful read, so a failure leaves its old
    // contents.
    file.path = path;
    file.project = std::make_shared<const helpproject::HelpProject>(std::move(*r.project));
    return true;
}

bool OpenHelpFile(const std::string &name, const std::string &relativeTo, HelpFile &file, std::string &error) {
    return ReadHelpFileAt(ResolveHelpFile(name, relativeTo), file, error);
}

} // namespace viewer
