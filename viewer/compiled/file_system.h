// The internal file system of a compiled help file: the header, the directory (a B+ tree of
// names and offsets) and the internal files it names (|SYSTEM, |TOPIC, |bm0 ...).
#pragma once

#include "byte_reader.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace compiledhelp {

inline constexpr uint32_t kHelpFileMagic = 0x00035F3F;

struct InternalFile {
    std::string name;
    uint64_t offset = 0;   // of its content in the help file (after its 9-byte file header)
    std::string_view bytes; // its content: UsedSpace bytes
    ByteReader Reader() const { return ByteReader(bytes, offset, "the internal file " + name); }
};

class FileSystem {
public:
    // Reads the header and the directory; refuses a file whose directory or internal files
    // lie outside it.
    explicit FileSystem(std::string_view file);
    // The internal file of that name (exact, as the directory spells it), or nullptr.
    const InternalFile *Find(std::string_view name) const;
    const std::vector<InternalFile> &files() const { return files_; }

private:
    std::string_view file_;
    std::vector<InternalFile> files_;
    std::unordered_map<std::string, size_t> byName_; // the first file of each name
};

// The content of an internal file at offset of the help file (its file header there); an
// empty name stands for the directory, which the header places. placedAt: where the offset
// was read, for the problem when it points outside the file.
InternalFile InternalFileAt(std::string_view file, uint64_t offset, std::string name, uint64_t placedAt);

// Calls entry once for each entry of the leaf pages of the B+ tree that tree holds, in key
// order; entry reads exactly one entry from the reader it is given (its page). The tree's
// header, its pages and the links between them are checked: a page outside the tree, a leaf
// reached twice (a tree that loops) or an entry past its page refuses the file.
void ForEachLeafEntry(ByteReader tree, const std::function<void(ByteReader &page)> &entry);

} // namespace compiledhelp
