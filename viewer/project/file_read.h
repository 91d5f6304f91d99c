// Reading a project's files from disk without trusting what the name stands for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace helpproject {

// Reads a whole file into bytes when it is a regular file of at most maxBytes bytes. A
// device, a FIFO or a folder is refused without blocking and without being read; a file
// that grows past maxBytes while it is read is refused too. On failure answers false with
// problem set to what follows the file's name in a message: "is not a regular file (a
// folder, a device or a pipe)", "is 300000000 bytes long; at most 268435456 are read",
// "cannot be opened: No such file or directory" or "cannot be read: Input/output error"
// (after the colon the system's own text for why).
bool ReadRegularFile(const std::filesystem::path &path, std::uintmax_t maxBytes, std::string &bytes,
                     std::string &problem);
// Reads at most count bytes from the start of a regular file (fewer when it is shorter), with
// the same refusals and problems as ReadRegularFile.
bool ReadFileStart(const std::filesystem::path &path, size_t count, std::string &bytes, std::string &problem);

} // namespace helpproject
