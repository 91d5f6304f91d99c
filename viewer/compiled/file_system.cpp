/*
 * Locates the parts of a help file and hands them out as views into the caller's bytes, which must
 * outlive the FileSystem and the InternalFiles. The constructor checks the header, resolves the
 * directory through InternalFileAt and has ForEachLeafEntry walk its B+ tree; the callback
 * resolves the file each entry names through InternalFileAt too. Offsets, sizes and page numbers
 * are checked before they place a view, and a failed check leaves through Refuse or Fail. Find
 * works on the finished index.
 */
#include "file_system.h"

#include <vector>

namespace compiledhelp {
namespace {

constexpr uint16_t kBTreeMagic = 0x293B;
constexpr size_t kBTreeHeaderSize = 38;
constexpr size_t kFileHeaderSize = 9;

} // namespace

InternalFile InternalFileAt(std::string_view file, uint64_t offset, std::string name, uint64_t placedAt) {
    const bool directory = name.empty();
    const std::string what = directory ? "the directory" : "the internal file " + name;
    // The offset is compared first because the sizes are unsigned: past the end, the subtraction
    // would wrap to a huge number. In a file of 100 bytes, offset 95 leaves 5, fewer than a file
    // header's 9, and is refused.
    if (offset > file.size() || file.size() - offset < kFileHeaderSize)
        Refuse(placedAt, std::string(directory ? "the header" : "the directory") + " places " + what +
                                           " at " + std::to_string(offset) +
                           ", outside the file (" + std::to_string(file.size()) + " bytes)");
    ByteReader header(file.substr(offset, kFileHeaderSize), offset, what + "'s header");
    header.U32(); // the space reserved for it
    uint32_t used = header.U32();
    if (used > file.size() - offset - kFileHeaderSize)
        Refuse(offset + 4, what + " says it holds " + std::to_string(used) + " bytes, past the end of the file");
    InternalFile f;
    f.name = std::move(name);
    f.offset = offset + kFileHeaderSize;
    f.bytes = file.substr(offset + kFileHeaderSize, used);
    return f;
}

void ForEachLeafEntry(ByteReader tree, const std::function<void(ByteReader &page)> &entry) {
    const std::string what = tree.what();
    if (tree.U16() != kBTreeMagic)
        tree.Fail("is not a B+ tree (its magic number is wrong)");
    tree.U16(); // flags
    const uint16_t pageSize = tree.U16();
    tree.Skip(16); // the entries' structure
    tree.I16();    // must be zero
    tree.I16();    // page splits
    const int16_t root = tree.I16();
    tree.I16(); // must be -1
    const int16_t totalPages = tree.I16();
    const int16_t levels = tree.I16();
    tree.I32(); // entries in all
    if (totalPages <= 0)
        return; // an empty tree
    // A leaf page opens with four 16-bit words, so a page under 8 bytes could not hold its own
    // header.
    if (pageSize < 8)
        Refuse(tree.fileOffsetOf(4), what + " has pages of " + std::to_string(pageSize) + " bytes, too small for a page");
    const size_t pagesBytes = static_cast<size_t>(totalPages) * pageSize;
    if (pagesBytes > tree.size() - kBTreeHeaderSize)
        Refuse(tree.fileOffsetOf(kBTreeHeaderSize),
               what + "'s " + std::to_string(totalPages) + " pages of " + std::to_string(pageSize) +
                   " bytes run past its end");
    // Page numbers come from the file and are signed, so the range is checked before the cast.
    // With pages of 1024 bytes, page 2 starts at 38 + 2 * 1024 = 2086 in the tree.
    auto page = [&](int number, const char *kind) {
        if (number < 0 || number >= totalPages)
            Refuse(tree.fileOffsetOf(kBTreeHeaderSize), what + " leads to its " + kind + " page " +
                                                            std::to_string(number) + ", which is not one of its " +
                                                            std::to_string(totalPages) + " pages");
        return tree.Sub(kBTreeHeaderSize + static_cast<size_t>(number) * pageSize, pageSize,
                        what + "'s page " + std::to_string(number));
    };
    if (levels < 1 || levels > totalPages)
        Refuse(tree.fileOffsetOf(32), what + " says it has " + std::to_string(levels) + " levels in " +
                                          std::to_string(totalPages) + " pages");
    // Down the first entries of the index pages to the first leaf.
    int current = root;
    // With one level the root is itself a leaf and the loop does not run. Otherwise the third word
    // of an index page is its first child, which leads towards the leaf with the lowest keys.
    for (int level = 1; level < levels; ++level) {
        ByteReader index = page(current, "index");
        index.U16(); // free bytes
        index.I16(); // entries
        current = index.I16();
    }
    // Along the leaves.
    std::vector<bool> seen(static_cast<size_t>(totalPages), false);
    // Each leaf names its successor, -1 after the last. A bad link is caught by page, and seen
    // bounds the walk to totalPages leaves.
    while (current != -1) {
        ByteReader leaf = page(current, "leaf");
        if (seen[static_cast<size_t>(current)])
            Refuse(leaf.fileOffset(), what + " loops: its leaf page " + std::to_string(current) + " comes again");
        seen[static_cast<size_t>(current)] = true;
        leaf.U16(); // free bytes
        const int16_t entries = leaf.I16();
        leaf.I16(); // the previous leaf
        const int16_t next = leaf.I16();
        if (entries < 0)
            leaf.Fail("has a negative number of entries");
        // entry advances this same reader, so a callback that reads too little or too much shifts
        // the entries after it.
        for (int i = 0; i < entries; ++i)
            entry(leaf);
        current = next;
    }
}

FileSystem::FileSystem(std::string_view file) : file_(file) {
    ByteReader header(file, 0, "the file");
    if (file.size() < 16)
        Refuse(0, "the file is not a compiled help file: it is shorter than the 16 bytes of a help file's header");
    if (header.U32() != kHelpFileMagic)
        Refuse(0, "the file is not a compiled help file (its first four bytes are not a help file's)");
    const uint32_t directory = header.U32();
    header.U32(); // the first free block
    const uint32_t size = header.U32();
    if (size > file.size())
        Refuse(12, "the file is cut short: its header says " + std::to_string(size) + " bytes, and it has " +
                       std::to_string(file.size()));
    InternalFile dir = InternalFileAt(file, directory, "", 4);
    ForEachLeafEntry(ByteReader(dir.bytes, dir.offset, "the directory"), [&](ByteReader &page) {
        std::string name = page.CString();
        // Taken between the name and the offset, so that a refusal points at the offset field
        // itself.
        const uint64_t placedAt = page.fileOffset();
        uint32_t offset = page.U32();
        files_.push_back(InternalFileAt(file, offset, std::move(name), placedAt));
    });
    // emplace keeps the first index when a name comes twice. Indices stay right if the FileSystem
    // is copied, where pointers would still lead into the original.
    for (size_t i = 0; i < files_.size(); ++i)
        byName_.emplace(files_[i].name, i);
}

const InternalFile *FileSystem::Find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : &files_[found->second];
}

} // namespace compiledhelp
