// qvindex: builds the index file (.xqv) of a help project, which the keyword links and the
// full-text search read beside the help file.
//
//   qvindex PROJECT.HPJ [-o FILE]
//
// Reads the project with the viewer's project reader and writes FILE, by default the index
// file beside the help file (PRINTER.xqv for PRINTER.HPJ, whose help file is PRINTER.HLP).
// Warnings (a replaced character) go to the error output and the file is written; errors
// (a broken project, a context string over 39 characters, a line over the readers' limits)
// go there too, and no file is written. Exit status: 0 written, 1 errors, 2 wrong usage.
#include "project_index.h"

#include "search/writer/index_writer.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: qvindex PROJECT.HPJ [-o FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    std::string project, output;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0) {
            if (i + 1 >= argc || !output.empty())
                return Usage();
            output = argv[++i];
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return Usage();
        } else {
            if (!project.empty())
                return Usage();
            project = argv[i];
        }
    }
    if (project.empty())
        return Usage();
    if (output.empty())
        output = DefaultIndexPath(project).string();

    std::vector<std::string> messages;
    bool ok = BuildProjectIndex(project, output, messages);
    for (const std::string &message : messages)
        std::fprintf(stderr, "qvindex: %s\n", message.c_str());
    if (!ok)
        return 1;
    std::printf("qvindex: wrote %s\n", output.c_str());
    return 0;
}
