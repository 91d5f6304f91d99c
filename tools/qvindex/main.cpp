// qvindex: builds the index file (.xqv) of a help project, which the keyword links and the
// full-text search read beside the help file. The options, messages and exit status are
// those of the help text below (qvindex --help).
#include "diagnostic_format.h"
#include "progress_line.h"
#include "project_index.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The options, each with the value it takes (or none) and what it does; the parser and the
// help text both read this table.
struct Option {
    // Compared whole with the argument, so it holds the dashes too.
    const char *name;
    // A value beginning with "=" is joined to the name in the help text, any other follows a
    // space.
    const char *value; // nullptr: a switch
    const char *help;
};

// An entry here makes an option known and lists it in the help, but main needs a branch for it as
// well: a switch without one would run on to the code that takes the next argument as a value.
constexpr Option kOptions[] = {
    {"-o", "FILE",
     "write the index to FILE instead of beside the help file (the name\n"
     "                given with the extension .xqv: PRINTER.HPJ and PRINTER.HLP give\n"
     "                PRINTER.xqv); FILE must not be one of the files read"},
    {"-Werror", nullptr, "warnings count as errors: with one, nothing is written"},
    {"--color", "=WHEN",
     "colour the diagnostics: auto (the default: on a terminal, unless\n"
     "                NO_COLOR is set), always or never; --color alone is always"},
    {"--help", nullptr, "print this help and exit"},
    {"--version", nullptr, "print the version and exit"},
};

const char kUsage[] = "usage: qvindex PROJECT.HPJ|HELPFILE.HLP [-o FILE] [-Werror] [--color=WHEN]\n"
                      "       qvindex --help | --version\n";

// Returns the exit status for wrong usage, so that main can return the call itself.
int Usage() {
    std::fputs(kUsage, stderr);
    std::fputs("Try 'qvindex --help' for more.\n", stderr);
    return 2;
}

void Help() {
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "Builds the index file that keyword links (KLINK, ALINK) and the full-text\n"
               "search read beside a help file, from the help project PROJECT.HPJ and the\n"
               "topic files its [FILES] section lists, or from a compiled help file\n"
               "HELPFILE.HLP (a .HLP that is not compiled is read from the project beside it).\n"
               "\n"
               "Options:\n",
               stdout);
    // The left column is padded to 13 characters; with the two spaces before it and the one after,
    // the help starts at column 16, which is the indent of the continuation lines in kOptions.
    // "--color=WHEN", at 12 characters, still fits.
    for (const Option &o : kOptions) {
        std::string left = std::string(o.name) + (o.value ? (o.value[0] == '=' ? "" : " ") + std::string(o.value) : "");
        std::printf("  %-13s %s\n", left.c_str(), o.help);
    }
    std::fputs("\n"
               "Every error and warning goes to the standard error as\n"
               "  FILE(LINE): error: PROBLEM    or    FILE(LINE): warning: PROBLEM\n"
               "(FILE is the project file or a topic file as [FILES] lists it, or the compiled\n"
               "help file, whose problems have no line; in the order of the files and their\n"
               "lines), and the count of errors and warnings follows; the standard error holds\n"
               "nothing else. With an error nothing is written; with warnings the index is\n"
               "written (not with -Werror). The index replaces the old one only when it is\n"
               "complete (it is written to a temporary file beside it and renamed). On a\n"
               "terminal, a project that takes more than a second shows a progress line there,\n"
               "erased before the diagnostics.\n"
               "\n"
               "Exit status: 0 the index is written (warnings or not), 1 errors (or warnings\n"
               "with -Werror), 2 wrong usage.\n",
               stdout);
}

// Takes whole names only, without abbreviations; nullptr for an unknown one, which main answers
// with the usage.
const Option *FindOption(const char *name) {
    for (const Option &o : kOptions)
        if (std::strcmp(o.name, name) == 0)
            return &o;
    return nullptr;
}

// Adds an "s" for every count but 1: "0 errors", "1 error", "2 errors".
std::string Plural(size_t n, const char *word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// While reading, the share is of bytes, as the number of topics is not known yet: 150 of 200 bytes
// give 75%, and a total of 0 gives 0% instead of a division by zero. While writing, the topics are
// counted against their total.
std::string ProgressText(const BuildProgress &p) {
    if (p.writing)
        return "qvindex: writing the index: " + std::to_string(p.topics) + " of " +
               std::to_string(p.topicsTotal) + " topics";
    // A file that grew since the reading began may pass its size: at most 100 %.
    int percent = p.bytesTotal ? static_cast<int>(std::min<std::uintmax_t>(p.bytesRead, p.bytesTotal) * 100 /
                                                  p.bytesTotal)
                               : 0;
    return "qvindex: reading the topic files: " + std::to_string(p.topics) + " topics (" +
           std::to_string(percent) + "%)";
}

} // namespace

// Parses the arguments, builds the index, then reports. Nothing is read or written until the whole
// command line has been accepted.
int main(int argc, char **argv) {
    std::string project, output;
    qvdiag::ColorMode color = qvdiag::ColorMode::Auto;
    BuildOptions options;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // Caught before the table is searched, since FindOption compares whole names and would not
        // find "--color=always".
        if (std::strncmp(arg, "--color", 7) == 0) {
            if (!qvdiag::ParseColorOption(arg, color))
                return Usage();
            continue;
        }
        // A lone "-" is no option but a project name, as is an argument without a dash.
        const Option *option = arg[0] == '-' && arg[1] != '\0' ? FindOption(arg) : nullptr;
        if (arg[0] == '-' && arg[1] != '\0' && !option)
            return Usage();
        if (!option) {
            // Only one project is taken; a second name is wrong usage.
            if (!project.empty())
                return Usage();
            project = arg;
            continue;
        }
        std::string name = option->name;
        // Acts at once, so arguments after it are not looked at, while a wrong one before it has
        // already ended in the usage.
        if (name == "--help") {
            Help();
            return 0;
        }
        if (name == "--version") {
            std::printf("qvindex %s\n", QV_VERSION);
            return 0;
        }
        if (name == "-Werror") {
            options.warningsAreErrors = true;
            continue;
        }
        // Only options with a value get this far. The next argument is taken as it stands, even if
        // it begins with a dash: "-o -Werror" names a file.
        if (i + 1 >= argc)
            return Usage();
        const char *value = argv[++i];
        if (name == "-o") {
            if (!output.empty())
                return Usage();
            output = value;
        }
    }
    if (project.empty())
        return Usage();
    // Waits until the loop is done, because -o may stand before or after the project.
    if (output.empty())
        output = DefaultIndexPath(project).string();

    // The delay before the line first shows runs from here; when the standard error is no terminal
    // the line stays off.
    ProgressLine line(stderr, isatty(STDERR_FILENO) != 0, ProgressLine::Clock::now());
    // Called often during the build, so it asks Due first and makes the text only when it would be
    // drawn. The same time goes to both calls, so they agree.
    options.progress = [&](const BuildProgress &p) {
        auto now = ProgressLine::Clock::now();
        if (line.Due(now))
            line.Show(ProgressText(p), now);
    };
    BuildResult result = BuildProjectIndex(project, output, options);
    // Has to come before the messages, or the first of them would be printed onto the progress
    // line.
    line.Clear();
    const bool colored = qvdiag::UseColor(color, STDERR_FILENO);
    for (const IndexMessage &message : result.messages)
        std::fprintf(stderr, "%s\n", message.Text(colored).c_str());
    size_t errors = result.Count(true), warnings = result.Count(false);
    // Covers errors, warnings under -Werror and a failed write alike. A failed write comes with an
    // error message of its own, so it is counted and does not get the -Werror note.
    if (!result.written) {
        std::fprintf(stderr, "qvindex: %s, %s; no index written%s\n", Plural(errors, "error").c_str(),
                     Plural(warnings, "warning").c_str(),
                     errors == 0 ? " (-Werror: the warnings count as errors)" : "");
        return 1;
    }
    if (warnings > 0)
        std::fprintf(stderr, "qvindex: %s\n", Plural(warnings, "warning").c_str());
    // The one line of a successful build that goes to the standard output, which keeps the
    // standard error to diagnostics and their count.
    std::printf("qvindex: wrote %s (%s)\n", output.c_str(), Plural(result.topics, "topic").c_str());
    return 0;
}
