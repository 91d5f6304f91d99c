// A profile (INI) file as lines, read and changed the way Windows changes it: one key or
// section at a time, every other line kept as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win16::internal {

// The most of a profile file that is read, as Windows reads at most 64 KB of one: what lies
// beyond (from the last whole line within it on) is not seen.
constexpr size_t kLargestProfile = 64 * 1024;

class IniFile {
public:
    // Reads the file; a missing file is an empty one, and so is anything that is not a
    // regular file (a FIFO, a device, a folder, also behind a link), which is opened without
    // blocking and never read. At most kLargestProfile bytes are read; *whole (when given)
    // says whether that was the whole file. CR LF and LF line ends are read.
    static IniFile Load(const std::string &path, bool *whole = nullptr);
    // The file as Load reads it, parsed once and kept while the file stays as it was (the
    // same file, size, and change times): the copy the readers of profiles share.
    static std::shared_ptr<const IniFile> Read(const std::string &path);
    // Forgets every kept copy (the stand-in's reset).
    static void ForgetReadCopies();
    // Reads the file, lets change alter it and writes it back, holding the folder's writer
    // lock (flock on the folder) from the read to the rename, so that writers in other
    // processes wait and no update is lost. A link is written through: its target is the
    // file replaced. Refused before anything is written (answer false): a file that is there
    // but read-only (no write permission bit, or no write access), one that is not a regular
    // file (a FIFO, a device), and one larger than kLargestProfile, whose unread rest would be
    // lost. Answers whether the file was written.
    static bool Update(const std::string &path, const std::function<void(IniFile &)> &change);

    // The value of the first key of the first section of that name (both without regard
    // to case): the text after '=' with blanks around it removed.
    std::optional<std::string> Value(const std::string &section, const std::string &key) const;
    // The keys of the first section of that name, in file order; nullopt without the section.
    std::optional<std::vector<std::string>> Keys(const std::string &section) const;
    std::vector<std::string> Sections() const;

    // Replaces the first matching key's line, or adds the key at the end of its section,
    // or adds the section (after a blank line) at the end of the file.
    void Set(const std::string &section, const std::string &key, const std::string &value);
    void RemoveKey(const std::string &section, const std::string &key);
    void RemoveSection(const std::string &section);

private:
    // Writes to the temporary file "<path>.tmp" in the same folder (a stale one, left by a
    // writer that was killed, is removed first), with the mode of the file it replaces, and
    // renames it over the original. The caller holds the writer lock.
    bool Save(const std::string &path) const;

    // Index of the section's header line, or npos.
    size_t FindSection(const std::string &section) const;
    // One past the last line of the section whose header is at index header.
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, const std::string &key) const;

    std::vector<std::string> lines_;
};

} // namespace win16::internal
