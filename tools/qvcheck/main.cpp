// qvcheck: finds what a help author broke in a help project before a reader does.
//
//   qvcheck [-Wno-KIND]... [-Werror] [--color=WHEN] [--build] PROJECT.HPJ|HELPFILE.HLP
//
// Reads the project and its topic files (or the compiled help file), the contents file and
// the index file beside the help file and prints each problem as "FILE(LINE): error: text" or
// "FILE(LINE): warning: text [KIND]" on the standard error, in the order of the files and
// their lines, then "qvcheck: N errors, M warnings" there too. With --build it first writes
// the index file beside the project as qvindex does (and says so on the standard output).
// Exit status: 0 without errors, 1 with errors (or warnings, with -Werror), 2 for a wrong
// command line.
#include "checker.h"

#include <diagnostic_format.h>
#include <project_index.h>

#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

const char kUsage[] =
    "usage: qvcheck [-Wno-KIND]... [-Werror] [--color=WHEN] [--build] PROJECT.HPJ|HELPFILE.HLP\n";

void Help(std::ostream &out) {
    out << kUsage
        << "       qvcheck --help | --version\n"
           "Checks a help project, or a compiled help file, for what the navigation and media\n"
           "libraries would meet broken: jumps and JumpID macros to missing topics, macros that\n"
           "do not parse or call unknown routines, RegisterRoutine lines that do not fit the\n"
           "libraries, keyword links that find nothing, contents entries that go nowhere,\n"
           "embedded windows with wrong author data, an index file that does not match the\n"
           "project, and topics nothing reaches. A .HLP that is not compiled is checked through\n"
           "the project beside it.\n"
           "  -Wno-KIND       do not report warnings of that kind\n"
           "  -Werror         warnings count as errors for the exit status\n"
           "  --color=WHEN    colour the findings: auto (the default: on a terminal, unless\n"
           "                  NO_COLOR is set), always or never; --color alone is always\n"
           "  --build         first build the index file beside the project, as qvindex does,\n"
           "                  then check: one command for the whole project\n"
           "  --help          this text\n"
           "  --version       the version\n"
           "Each finding is a line on the standard error, FILE(LINE): error: text or\n"
           "FILE(LINE): warning: text [KIND], in the order of the files and their lines, and\n"
           "the summary \"qvcheck: N errors, M warnings\" follows; nothing else goes there.\n"
           "Warning kinds:\n";
    for (size_t i = 0; i < qvcheck::kWarningKindCount; ++i)
        out << "  " << qvcheck::kWarningKinds[i].name << std::string(19 - std::strlen(qvcheck::kWarningKinds[i].name), ' ')
            << qvcheck::kWarningKinds[i].meaning << "\n";
    out << "Exit status: 0 without errors, 1 with errors (or warnings, with -Werror), 2 for a\n"
           "wrong command line.\n";
}

int Usage(const std::string &why) {
    std::cerr << "qvcheck: " << why << "\n";
    std::cerr << kUsage << "(qvcheck --help lists the kinds)\n";
    return 2;
}

// --build: the index qvindex writes beside the project. What keeps it from being built the
// checks report where it stands; a file that cannot be written is reported here.
void BuildIndex(const std::string &project, qvcheck::Report &report) {
    const std::filesystem::path output = DefaultIndexPath(project);
    BuildResult built = BuildProjectIndex(project, output);
    if (built.written)
        std::cout << "qvcheck: wrote " << output.string() << " (" << built.topics
                  << (built.topics == 1 ? " topic)" : " topics)") << "\n";
    else if (!built.writeError.empty())
        report.Error({output.filename().string(), 0}, built.writeError);
}

} // namespace

int main(int argc, char **argv) {
    qvcheck::Report report;
    qvdiag::ColorMode color = qvdiag::ColorMode::Auto;
    bool build = false;
    std::string project;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Help(std::cout);
            return 0;
        }
        if (a == "--version") {
            std::cout << "qvcheck " QV_VERSION "\n";
            return 0;
        }
        if (a.rfind("-Wno-", 0) == 0) {
            std::string kind = a.substr(5);
            if (!qvcheck::IsWarningKind(kind))
                return Usage("no warning kind is called \"" + kind + "\"");
            report.Silence(kind);
        } else if (a == "-Werror") {
            report.SetWarningsAreErrors(true);
        } else if (a.rfind("--color", 0) == 0) {
            if (!qvdiag::ParseColorOption(a, color))
                return Usage("--color takes auto, always or never, as --color=auto");
        } else if (a == "--build") {
            build = true;
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option " + a);
        } else if (project.empty()) {
            project = a;
        } else {
            return Usage("one project at a time");
        }
    }
    if (project.empty())
        return Usage("no help project given");
    if (build)
        BuildIndex(project, report);
    qvcheck::CheckProjectFile(project, report);
    report.Print(std::cerr, qvdiag::UseColor(color, STDERR_FILENO));
    return report.Failed() ? 1 : 0;
}
