/*
 * Turns a picture's file name into a decoded picture by three steps in a row: finding the file,
 * reading its bytes, decoding them. The first step that fails sets problem and ends with null.
 */
#include "picture_file.h"

#include "compiled_help.h"
#include "file_read.h"
#include "path_case.h"

namespace helpproject {

std::shared_ptr<const compiledhelp::Picture> ReadPictureFile(const std::filesystem::path &folder,
                                                             const std::string &name, std::string &problem) {
    // An empty name skips the search, so it gets the same message as a file not found.
    const std::filesystem::path found = name.empty() ? std::filesystem::path() : FindNoCase(folder, DosName(name));
    if (found.empty()) {
        problem = "is not there";
        return nullptr;
    }
    std::string bytes;
    if (!ReadRegularFile(found, MaxPictureFileBytes, bytes, problem))
        return nullptr;
    auto picture = std::make_shared<compiledhelp::Picture>();
    std::string why;
    if (!compiledhelp::DecodePictureFile(bytes, *picture, why)) {
        // "the picture is ..." reads as "is ..." after the file's name.
        const std::string lead = "the picture ";
        problem = why.rfind(lead, 0) == 0 ? why.substr(lead.size()) : why;
        return nullptr;
    }
    return picture;
}

} // namespace helpproject
