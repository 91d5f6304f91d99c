#include "contents/print_macro.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace {

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool SameName(std::string_view name, const char *upper) {
    if (name.size() != std::strlen(upper))
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != upper[i])
            return false;
    return true;
}

bool IsJumpOrPrint(std::string_view name) {
    for (const char *kept : {"JI", "JUMPID", "JC", "JUMPCONTENTS", "PRINT"})
        if (SameName(name, kept))
            return true;
    return false;
}

// Steps over a "double-quoted" (with \" and \\) or `back-quoted' (nesting) string that
// starts at p; nullptr when it is not closed.
const char *AfterString(const char *p) {
    if (*p == '"') {
        for (++p; *p != '\0' && *p != '"'; ++p)
            if (*p == '\\' && p[1] != '\0')
                ++p;
        return *p == '"' ? p + 1 : nullptr;
    }
    int depth = 0;
    for (; *p != '\0'; ++p) {
        if (*p == '`')
            ++depth;
        else if (*p == '\'' && --depth == 0)
            return p + 1;
    }
    return nullptr;
}

} // namespace

bool PrintingMacro(const char *macro, char *out, size_t size) {
    if (size == 0)
        return false;
    out[0] = '\0';
    size_t used = 0;
    bool prints = false, dropped = false;
    const char *p = macro;
    while (*p != '\0') {
        while (*p == ' ' || *p == '\t' || *p == ';' || *p == ':')
            ++p;
        if (*p == '\0')
            break;
        // One call: a name, and its arguments in parentheses when it has any.
        const char *start = p;
        while (IsNameCharacter(*p))
            ++p;
        const std::string_view name(start, static_cast<size_t>(p - start));
        if (name.empty())
            break; // not a call: the viewer refuses it
        const char *end = p;
        while (*end == ' ' || *end == '\t')
            ++end;
        if (*end == '(') {
            int depth = 0;
            for (; *end != '\0'; ++end) {
                if (*end == '"' || *end == '`') {
                    const char *after = AfterString(end);
                    if (after == nullptr)
                        break;
                    end = after - 1;
                } else if (*end == '(') {
                    ++depth;
                } else if (*end == ')' && --depth == 0) {
                    break;
                }
            }
            if (*end != ')')
                break; // unclosed
            ++end;
        } else {
            end = p;
        }
        if (IsJumpOrPrint(name)) {
            const size_t n = static_cast<size_t>(end - start);
            const size_t separator = used > 0 ? 1 : 0;
            if (used + separator + n + 1 > size) {
                out[0] = '\0';
                return false;
            }
            if (separator)
                out[used++] = ';';
            std::memcpy(out + used, start, n);
            used += n;
            out[used] = '\0';
            prints = prints || SameName(name, "PRINT");
        } else {
            dropped = true;
        }
        p = end;
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p != '\0' && *p != ';' && *p != ':')
            break; // something that is no call
    }
    if (*p != '\0' || !prints) {
        out[0] = '\0';
        return false;
    }
    // Nothing left out: the macro goes as the file writes it.
    if (!dropped && std::strlen(macro) < size)
        std::memcpy(out, macro, std::strlen(macro) + 1);
    return true;
}
