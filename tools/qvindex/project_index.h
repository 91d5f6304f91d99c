// From a help project to its index file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The index file beside the project's help file: the project path with the extension
// ".xqv" (PRINTER.HPJ gives PRINTER.xqv).
std::filesystem::path DefaultIndexPath(const std::filesystem::path &project);

// Reads the project, builds its index and writes it to output. Every problem is added to
// messages ("PRINTER.HPJ(12): ...", "warning: topic 3 (IDH_X): ..."). False when nothing
// was written.
bool BuildProjectIndex(const std::filesystem::path &project, const std::filesystem::path &output,
                       std::vector<std::string> &messages);
