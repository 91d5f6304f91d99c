// qvcheck: finds what a help author broke in a help project before a reader does.
//
//   qvcheck [-Wno-KIND]... PROJECT.HPJ|HELPFILE.HLP
//
// Reads the project and its topic files (or the compiled help file), the contents file and the index file beside the help
// file (building nothing) and prints each problem as "FILE(LINE): error: text" or
// "FILE(LINE): warning: text [KIND]" on standard output, then "qvcheck: N errors, M
// warnings". Exit status: 0 without errors, 1 with errors, 2 for a wrong command line.
#include "checker.h"

#include <cstring>
#include <iostream>


namespace {

void Help(std::ostream &out) {
    out << "usage: qvcheck [-Wno-KIND]... PROJECT.HPJ|HELPFILE.HLP\n"
           "Checks a help project, or a compiled help file, for what the navigation and media libraries would meet broken:\n"
           "jumps and JumpID macros to missing topics, macros that do not parse or call unknown\n"
           "routines, RegisterRoutine lines that do not fit the libraries, keyword links that find\n"
           "nothing, contents entries that go nowhere, embedded windows with wrong author data, an\n"
           "index file that does not match the project, and topics nothing reaches. A .HLP that is\n"
           "not compiled is checked through the project beside it.\n"
           "  -Wno-KIND   do not report warnings of that kind\n"
           "  --help      this text\n"
           "  --version   the version\n"
           "Warning kinds:\n";
    for (size_t i = 0; i < qvcheck::kWarningKindCount; ++i)
        out << "  " << qvcheck::kWarningKinds[i].name << std::string(16 - std::strlen(qvcheck::kWarningKinds[i].name), ' ')
            << qvcheck::kWarningKinds[i].meaning << "\n";
    out << "Exit status: 0 without errors, 1 with errors, 2 for a wrong command line.\n";
}

int Usage(const std::string &why) {
    std::cerr << "qvcheck: " << why << "\n";
    std::cerr << "usage: qvcheck [-Wno-KIND]... PROJECT.HPJ|HELPFILE.HLP (qvcheck --help lists the kinds)\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    qvcheck::Report report;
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
    qvcheck::CheckProjectFile(project, report);
    report.Print(std::cout);
    return report.errors() > 0 ? 1 : 0;
}
