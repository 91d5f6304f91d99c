// qvview [options] [HELPFILE]
//   --script FILE            run automation steps from FILE, printing a transcript; a failed
//                            step prints why and the program exits with status 1
//   --windows-version V      the Windows version the stand-in reports (3.10, 3.95)
//   --windows-dir DIR        the Windows directory (WIN.INI, qvnav.ini)
// Without a script, qvview opens HELPFILE (default: the sample help project), prints the
// current topic and the window tree, and takes steps from standard input.
#include <script.h>
#include <viewer.h>

#include <win16/host.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::cerr << "usage: qvview [--script FILE] [--windows-version 3.10|3.95] [--windows-dir DIR] [HELPFILE]\n";
    return 2;
}

// The build keeps a copy of the sample project beside the programs, with its index file;
// without it, the project in the source tree.
std::string DefaultHelpFile() {
    std::string built = std::string(QV_OUTPUT_DIR) + "/examples/printer/PRINTER.HLP";
    std::ifstream project(std::string(QV_OUTPUT_DIR) + "/examples/printer/PRINTER.HPJ");
    return project ? built : std::string(QV_SOURCE_DIR) + "/examples/printer/PRINTER.HLP";
}

} // namespace

int main(int argc, char **argv) {
    std::string script, helpFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string &into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--script") {
            if (!value(script))
                return Usage();
        } else if (a == "--windows-version") {
            if (!value(v) || !win16::SetWindowsVersion(v)) {
                std::cerr << "qvview: " << v << " is no Windows version\n";
                return 2;
            }
        } else if (a == "--windows-dir") {
            if (!value(v))
                return Usage();
            win16::SetWindowsDirectory(v);
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else if (helpFile.empty()) {
            helpFile = a;
        } else {
            return Usage();
        }
    }

    viewer::Viewer viewer;
    viewer::ScriptRunner runner(viewer, std::cout);

    if (!script.empty()) {
        std::ifstream in(script);
        if (!in) {
            std::cerr << "qvview: cannot read the script " << script << "\n";
            return 2;
        }
        std::vector<std::string> lines;
        std::string line;
        if (!helpFile.empty()) {
            lines.push_back("open " + helpFile);
            runner.SetLeadingLines(1);
        }
        while (std::getline(in, line))
            lines.push_back(line);
        runner.SetLines(std::move(lines));
        return runner.Run() ? 0 : 1;
    }

    if (helpFile.empty())
        helpFile = DefaultHelpFile();
    // The first steps show what is open; then the person at the terminal goes on.
    std::vector<std::string> first = {"open \"" + helpFile + "\"", "topic", "windows"};
    size_t index = 0;
    runner.SetStopOnFailure(false);
    runner.SetLineSource([&](std::string &l) {
        if (index < first.size()) {
            l = first[index++];
            return true;
        }
        return static_cast<bool>(std::getline(std::cin, l));
    });
    return runner.Run() ? 0 : 1;
}
