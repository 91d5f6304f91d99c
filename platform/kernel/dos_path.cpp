// File names matched without regard to case, as DOS matches them.
#include <win16/kernel.h>

#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace win16::dos {
namespace {

bool Exists(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of directory dir whose name equals name without regard to case, or "".
std::string FindEntry(const std::string &dir, const std::string &name) {
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr)
        return {};
    std::string found;
    while (struct dirent *e = ::readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// The existing path that equals path without regard to case, or "" when there is none.
std::string MatchPath(const std::string &path) {
    if (Exists(path))
        return path;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    std::string result = !path.empty() && path[0] == '/' ? "/" : "";
    for (const std::string &part : parts) {
        std::string dir = result;
        std::string candidate = result + part;
        if (part != "." && part != ".." && !Exists(candidate)) {
            std::string entry = FindEntry(dir, part);
            if (entry.empty())
                return {};
            candidate = result + entry;
        }
        result = candidate + "/";
    }
    if (!result.empty() && result.back() == '/' && (path.empty() || path.back() != '/'))
        result.pop_back();
    return result;
}

void CopyCut(const std::string &text, char *out, size_t size) {
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

} // namespace

// Answers true when resolved holds an existing file's path (as written or matched without
// regard to case); false when there is no such file, resolved then holds the name itself.
// The result is cut to size - 1 characters; a cut result answers false.
bool ResolvePathCase(const char *path, char *resolved, size_t size) {
    if (resolved == nullptr || size == 0)
        return false;
    if (path == nullptr) {
        resolved[0] = '\0';
        return false;
    }
    std::string match = MatchPath(path);
    if (match.empty() || match.size() >= size) {
        CopyCut(path, resolved, size);
        return false;
    }
    CopyCut(match, resolved, size);
    return true;
}

} // namespace win16::dos
