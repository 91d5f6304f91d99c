// Finding files the way DOS names them: backslashes as separators and no regard to case.
#pragma once

#include <filesystem>
#include <string_view>

namespace helpproject {

// Turns a DOS-style name ("TOPICS\\INTRO.RTF") into a path with '/' separators.
std::filesystem::path DosName(std::string_view name);
// The existing entry of dir that equals name without regard to case (each part of a
// relative name matched in turn); empty when there is none.
std::filesystem::path FindNoCase(const std::filesystem::path &dir, const std::filesystem::path &name);
// Whether path lies in folder or in a folder below it, links followed (a link out of the
// folder lies outside it).
bool LiesInFolder(const std::filesystem::path &path, const std::filesystem::path &folder);

} // namespace helpproject
