// Reading a help file into the help project model through the reader that fits it. Today
// there is one reader, the help project beside the help file (APP.HLP reads APP.HPJ and its
// topic files); a reader of compiled help files goes into the table of readers before it,
// chosen by the file's first bytes, and fills the same model.
#pragma once

#include "help_project.h"

#include <filesystem>
#include <string_view>

namespace helpproject {

// One way of reading help files.
struct HelpFileReader {
    const char *kind; // what it reads, for the docs and the tests: "help project"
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

// Reads the help file through the first reader that fits. When none fits, the error says
// what failed, naming the file: "OTHER.HLP: cannot open this help file: ..." followed by
// "there is no such file, and no help project beside it (OTHER.HPJ)", by "it cannot be
// opened" (or another problem of ReadRegularFile), or by "it is not a help file the viewer
// reads, and there is no help project beside it (OTHER.HPJ)".
ProjectResult ReadHelpFile(const std::filesystem::path &helpFile, const ReadOptions &options = {});

} // namespace helpproject
