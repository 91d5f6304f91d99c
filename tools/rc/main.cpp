// qvrc, the resource compiler: turns a resource script into the C++ tables of
// win16::res::ModuleResources.
//
//   qvrc INPUT.rc -o OUTPUT.cpp --symbol NAME [-I DIR]... [--depfile FILE]
//
// Include files are looked for beside the including file, then in the -I folders, then in
// the platform's include folder. The style and control constants of win16/user.h (WS_,
// DS_, BS_, SS_, ES_, LBS_, CBS_, IDOK ...) are known without an #include. A failure prints
// "file:line: error: message" and exits with 1; nothing is written then.
#include "diagnostics.h"
#include "lexer.h"
#include "parser.h"
#include "writer.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <unistd.h>

#ifndef QVRC_INCLUDE_FROM_BIN
// Turns a command line into one pass from script to C++ source. main reads the constants of
// win16/user.h into a Defines table, has LexScript turn the script into tokens, ParseScript turn
// those into a Script and WriteSource turn that into text. The same Defines object goes through
// the header, the script and the parser, so the header has to be read first. Wrong arguments end
// the run before the script is opened, and a qvrc::Error from a later stage is caught in one place
// at the end of main.
#define QVRC_INCLUDE_FROM_BIN "../include/qvnav"
#endif
#ifndef QVRC_PLATFORM_INCLUDE
#define QVRC_PLATFORM_INCLUDE ""
#endif

namespace {

// An empty string stands for an option that was not given; main tests for that after the loop.
struct Arguments {
    std::string input, output, symbol, depfile;
    std::vector<std::string> includeDirs;
};

constexpr const char *kHelp =
    "usage: qvrc INPUT.rc -o OUTPUT.cpp --symbol NAME [-I DIR]... [--depfile FILE]\n"
    "Compiles a resource script (DIALOG, MENU, ACCELERATORS, STRINGTABLE, BITMAP, ICON)\n"
    "into the C++ tables that a module's DialogBox, LoadMenu, LoadAccelerators, LoadString,\n"
    "LoadBitmap and LoadIcon read.\n"
    "  -o FILE          the C++ source to write (written whole or not at all)\n"
    "  --symbol NAME    the name of the generated win16::res::ModuleResources\n"
    "  -I DIR           a folder for #include files (after the including file's own)\n"
    "  --depfile FILE   also write a make-style list of the files read\n"
    "  --help           this text\n"
    "  --version        the version\n"
    "Errors read \"file:line: error: message\"; the exit status is then 1.\n";

int Usage(const std::string &message) {
    std::cerr << "qvrc: error: " << message << "\n"
              << "usage: qvrc INPUT.rc -o OUTPUT.cpp --symbol NAME [-I DIR]... [--depfile FILE]\n";
    return 1;
}

// The platform's headers: installed, include/qvnav beside the program's bin/; in the build,
// the source tree's platform/include.
std::string PlatformIncludeDir() {
    // readlink adds no terminating zero, so one byte of the buffer is held back for it. A failed
    // call gives -1 and falls through to the built-in folder.
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) {
        buffer[n] = '\0';
        std::string program(buffer);
        // The cut keeps the slash, so with the default setting /usr/bin/qvrc looks in
        // /usr/bin/../include/qvnav. The folder counts only if win16/user.h can be opened there.
        std::string installed = program.substr(0, program.find_last_of('/') + 1) + QVRC_INCLUDE_FROM_BIN;
        if (std::ifstream(installed + "/win16/user.h"))
            return installed;
    }
    return QVRC_PLATFORM_INCLUDE;
}

// The casts to unsigned char matter: isalpha and isalnum are undefined for a negative char.
bool IsIdentifier(const std::string &s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// Writes beside the target and renames over it, so a reader sees the old file or the complete new
// one. The inner block closes the stream before the rename, and the flush makes a late write error
// show up while the target is still untouched.
bool WriteAtomically(const std::string &path, const std::string &text) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

std::string EscapeForMake(const std::string &path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value. It moves the loop's own i, so the value
        // is not read again as an option, and it exits directly because a lambda cannot return
        // from main.
        auto value = [&](const char *option) -> std::string {
            if (i + 1 >= argc) {
                Usage(std::string(option) + " needs a value");
                std::exit(1);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        }
        if (a == "--version") {
            std::cout << "qvrc " QV_VERSION "\n";
            return 0;
        }
        if (a == "-o")
            args.output = value("-o");
        else if (a == "--symbol")
            args.symbol = value("--symbol");
        else if (a == "--depfile")
            args.depfile = value("--depfile");
        else if (a == "-I")
            args.includeDirs.push_back(value("-I"));
        else if (a.rfind("-I", 0) == 0 && a.size() > 2)
            args.includeDirs.push_back(a.substr(2));
        else if (!a.empty() && a[0] == '-')
            return Usage("unknown option '" + a + "'");
        else if (args.input.empty())
            args.input = a;
        else
            return Usage("more than one input file");
    }
    if (args.input.empty() || args.output.empty() || args.symbol.empty())
        return Usage("INPUT.rc, -o OUTPUT.cpp and --symbol NAME are needed");
    if (!IsIdentifier(args.symbol))
        return Usage("--symbol must be a C++ identifier");

    qvrc::LexOptions options;
    options.includeDirs = args.includeDirs;
    std::vector<std::string> included;
    // Added last, so a folder given with -I wins over the platform's, both for includes and for
    // the search for win16/user.h below.
    options.includeDirs.push_back(PlatformIncludeDir());

    try {
        qvrc::Defines defines;
        for (const std::string &dir : options.includeDirs) {
            std::string userHeader = dir + "/win16/user.h";
            if (std::ifstream(userHeader)) {
                qvrc::ReadHeader(userHeader, options, defines);
                break;
            }
        }
        // Set only after the header was read, so the dependency list gets what the script includes
        // and not what this first reading opened.
        options.includedFiles = &included;
        std::vector<qvrc::Token> tokens = qvrc::LexScript(args.input, options, defines);
        size_t slash = args.input.find_last_of('/');
        // Keeps the trailing slash because the parser puts it straight before picture names:
        // "res/app.rc" gives "res/" and the name "app.rc", while "app.rc" gives an empty folder.
        std::string baseDir = slash == std::string::npos ? "" : args.input.substr(0, slash + 1);
        qvrc::Script script = qvrc::ParseScript(tokens, defines, baseDir);
        std::string name = args.input.substr(slash == std::string::npos ? 0 : slash + 1);
        // The whole text is built before WriteAtomically is entered, so an Error up to here leaves
        // an earlier output as it was.
        if (!WriteAtomically(args.output, qvrc::WriteSource(script, args.symbol, name))) {
            std::cerr << args.output << ": error: cannot write the output\n";
            return 1;
        }
        // Pictures are opened by the parser and not by the lexer, so their paths come from the
        // script's own list.
        if (!args.depfile.empty()) {
            std::string dep = EscapeForMake(args.output) + ":";
            for (const std::string &d : included)
                dep += " " + EscapeForMake(d);
            for (const std::string &d : script.dependencies)
                dep += " " + EscapeForMake(d);
            if (!WriteAtomically(args.depfile, dep + "\n")) {
                std::cerr << args.depfile << ": error: cannot write the dependency file\n";
                return 1;
            }
        }
    } catch (const qvrc::Error &e) {
        std::cerr << e.Describe() << "\n";
        return 1;
    }
    return 0;
}
