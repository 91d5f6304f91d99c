/*
 * Scans the path backwards for the last dot of the file name, then joins the part before it to the
 * extension.
 */
#include "host/controls/sibling_file.h"

#include <cstring>

namespace {

bool IsPathSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

} // namespace

bool SiblingFilePath(const char *helpPath, const char *extension, char *path, int size) {
    if (size <= 0)
        return false;
    path[0] = '\0';
    if (helpPath == nullptr || extension == nullptr)
        return false;
    size_t length = std::strlen(helpPath);
    size_t base = length;
    for (size_t i = length; i > 0; --i) {
        if (IsPathSeparator(helpPath[i - 1]))
            break; // the last "." would lie in a folder name
        if (helpPath[i - 1] == '.') {
            base = i - 1;
            break;
        }
    }
    size_t tail = std::strlen(extension) + 1;
    // tail counts the terminating zero: C:\HELP.HLP with .cnt has base 7 and tail 5, so size must
    // be at least 12.
    if (base + tail > static_cast<size_t>(size))
        return false;
    std::memcpy(path, helpPath, base);
    std::memcpy(path + base, extension, tail);
    return true;
}
