// The pictures a project's topics name ({bmc file}, {bml file}, {bmr file}): files beside the
// project, found without regard to case, read when a topic that shows them is shown (and by
// the checker).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace compiledhelp {
struct Picture;
}

namespace helpproject {

// A picture file is read up to this size.
constexpr std::uintmax_t MaxPictureFileBytes = std::uintmax_t{80} << 20;

// The picture file name names in folder, decoded (a bitmap file, .SHG or .MRB); null with
// problem set to what follows the file's name in a message ("is not there", "is a metafile,
// which the viewer does not draw", "cannot be opened: ...") when there is none to draw.
std::shared_ptr<const compiledhelp::Picture> ReadPictureFile(const std::filesystem::path &folder,
                                                             const std::string &name, std::string &problem);

} // namespace helpproject
