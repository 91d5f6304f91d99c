/*
 * Resolves DOS-style names on disk: backslashes become slashes, then each part is matched in the
 * folder the previous part led to. A separate check compares resolved paths to tell whether one
 * lies within another.
 */
#include "path_case.h"

#include "help_project.h"

#include <system_error>

namespace helpproject {

std::filesystem::path DosName(std::string_view name) {
    std::string s(name);
    for (char &c : s)
        if (c == '\\')
            c = '/';
    return std::filesystem::path(s);
}

static std::filesystem::path FindPart(const std::filesystem::path &dir, const std::string &part) {
    std::error_code ec;
    // An exact match wins; otherwise the first entry differing only in case is taken, in the
    // directory's unspecified order.
    if (std::filesystem::exists(dir / part, ec))
        return dir / part;
    // With ec, a folder that cannot be opened yields no entries instead of throwing.
    for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
        if (EqualNoCase(entry.path().filename().string(), part))
            return entry.path();
    }
    return {};
}

std::filesystem::path FindNoCase(const std::filesystem::path &dir, const std::filesystem::path &name) {
    std::filesystem::path current = name.is_absolute() ? name.root_path() : dir;
    for (const auto &part : name.relative_path()) {
        std::string p = part.string();
        if (p.empty() || p == ".")
            continue;
        // Taken without a lookup, so the result can leave dir.
        if (p == "..") {
            current = current / "..";
            continue;
        }
        current = FindPart(current.empty() ? "." : current, p);
        if (current.empty())
            return {};
    }
    return current;
}

// Whether path lies in folder or below it, links followed.
bool LiesInFolder(const std::filesystem::path &path, const std::filesystem::path &folder) {
    std::error_code pathError, folderError;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, pathError);
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, folderError);
    if (pathError || folderError)
        return false;
    auto p = real.begin();
    // Compares whole parts: /a/bc is outside /a/b, while /a/b itself counts as inside.
    for (auto r = root.begin(); r != root.end(); ++r, ++p)
        if (p == real.end() || *p != *r)
            return false;
    return true;
}

} // namespace helpproject
