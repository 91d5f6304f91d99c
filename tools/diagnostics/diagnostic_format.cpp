/*
 * Turns a command-line argument into a colour mode, that mode and a file descriptor into a yes or
 * no, and the answer into the layout of one diagnostic.
 */
#include "diagnostic_format.h"

#include <cstdlib>
#include <unistd.h>

namespace qvdiag {
namespace {

constexpr const char *kBold = "\033[1m";
constexpr const char *kRed = "\033[1;31m";
constexpr const char *kMagenta = "\033[1;35m";
constexpr const char *kReset = "\033[0m";

} // namespace

// mode is written only on a match, so after false the caller's earlier value stands.
bool ParseColorOption(std::string_view argument, ColorMode &mode) {
    if (argument == "--color" || argument == "--color=always")
        mode = ColorMode::Always;
    else if (argument == "--color=auto")
        mode = ColorMode::Auto;
    else if (argument == "--color=never")
        mode = ColorMode::Never;
    else
        return false;
    return true;
}

bool UseColor(ColorMode mode, int fd) {
    if (mode != ColorMode::Auto)
        return mode == ColorMode::Always;
    const char *noColor = std::getenv("NO_COLOR");
    return (noColor == nullptr || *noColor == '\0') && isatty(fd) != 0;
}

std::string FormatDiagnostic(const std::string &file, int line, bool error, const std::string &text, bool color) {
    std::string place = file;
    if (line > 0)
        place += "(" + std::to_string(line) + ")";
    place += ":";
    const char *severity = error ? "error:" : "warning:";
    if (!color)
        return place + " " + severity + " " + text;
    // Each coloured piece ends with kReset, so its attributes do not run on into the text.
    return kBold + place + kReset + " " + (error ? kRed : kMagenta) + severity + kReset + " " + text;
}

} // namespace qvdiag
