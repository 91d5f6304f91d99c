// Reading a help file into the help project model through the reader that fits it: a table of
// readers, each asked whether it reads the file (with its first bytes), tried in order. A
// compiled help file is read by its header; otherwise the help project beside the help file
// (APP.HLP reads APP.HPJ and its topic files), or the project file named itself. Both fill the
// same model. helpproject::ReadHelpFile (help_project.h) is the entry.
//
// When no reader fits, the error names the file and says what failed:
//   "OTHER.HLP: cannot open this help file: there is no such file, and no help project beside
//    it (OTHER.HPJ)"
//   "OTHER.HLP: cannot open this help file: it is not a regular file (a folder, a device or a
//    pipe)" (or another problem of ReadRegularFile: "it cannot be opened", ...)
//   "OTHER.HLP: cannot open this help file: it is not a compiled help file, and there is no help
//    project beside it (OTHER.HPJ) to read its topics from"
#pragma once

#include "help_project.h"

#include <filesystem>
#include <string_view>

namespace helpproject {

// One way of reading help files.
struct HelpFileReader {
    const char *kind; // what it reads: "compiled help file", "project file", "help project"
    // Whether it reads the help file at path. firstBytes are the first kFirstBytes bytes of
    // the file itself (fewer when it is shorter, none when there is no such regular file).
    bool (*fits)(const std::filesystem::path &helpFile, std::string_view firstBytes);
    ProjectResult (*read)(const std::filesystem::path &helpFile, const ReadOptions &options);
};

// How much of a help file the readers' fits see.
constexpr size_t kFirstBytes = 16;

// Whether anything a reader reads stands at path: the file itself (any case) or the help
// project beside it.
bool HelpFileExists(const std::filesystem::path &helpFile);

} // namespace helpproject
