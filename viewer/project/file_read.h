// Reading a project's files from disk without trusting what the name stands for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace helpproject {

// What a file was when it was read: a file with another stamp has been changed or replaced
// since.
struct FileStamp {
    std::uintmax_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};

// Reads a whole file into bytes when it is a regular file of at most maxBytes bytes. A
// device, a FIFO or a folder is refused without blocking and without being read; a file
// that grows past maxBytes while it is read is refused too. On failure answers false with
// problem set to what follows the file's name in a message: "is not a regular file (a
// folder, a device or a pipe)", "is 300000000 bytes long; at most 268435456 are read",
// "cannot be opened: No such file or directory" or "cannot be read: Input/output error"
// (after the colon the system's own text for why).
// stamp, when given, gets the file's stamp as it was read.
bool ReadRegularFile(const std::filesystem::path &path, std::uintmax_t maxBytes, std::string &bytes,
                     std::string &problem, FileStamp *stamp = nullptr);
// Reads count bytes from offset on of a regular file that must still be what stamp says it
// was (else problem is "has changed since it was read"); fewer bytes only where that file
// ends. The same refusals and problems as ReadRegularFile otherwise.
bool ReadFileRange(const std::filesystem::path &path, const FileStamp &stamp, std::uintmax_t offset, size_t count,
                   std::string &bytes, std::string &problem);
// A regular file read from its start in pieces, with ReadRegularFile's refusals (a file over
// maxBytes included), for files too long to hold at once.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;
    bool Open(const std::filesystem::path &path, std::uintmax_t maxBytes, std::string &problem);
    // Up to count more bytes into bytes: fewer at the file's end, none after it.
    bool Read(size_t count, std::string &bytes, std::string &problem);

private:
    int fd_ = -1;
};

// Reads at most count bytes from the start of a regular file (fewer when it is shorter), with
// the same refusals and problems as ReadRegularFile.
bool ReadFileStart(const std::filesystem::path &path, size_t count, std::string &bytes, std::string &problem);

} // namespace helpproject
