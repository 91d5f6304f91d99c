// bench_read_floor FILE.xqv: the floor of a search that reads every line of the full-text
// section: the section read in blocks of 256 KB (pread) with every line end found (memchr).
// Prints the number of lines, for bench/compare.sh.
// bench_read_floor --held FILE: how the page cache holds the file, as the search's reader
// finds it out when it opens the file (platform/kernel/file_mapping.h): "in 2 MB pieces"
// (the reader maps it) or "in small pages" (the reader copies it with pread).
#include "../platform/kernel/file_mapping.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "--held") == 0) {
        int fd = ::open(argv[2], O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0)
            return 1;
        win16::internal::FileMapping mapping;
        bool mapped = win16::internal::MapForReading(fd, static_cast<size_t>(st.st_size), mapping);
        win16::internal::Unmap(mapping);
        std::printf("%s\n", mapped ? "in 2 MB pieces" : "in small pages");
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_read_floor FILE.xqv | --held FILE\n");
        return 2;
    }
    int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    unsigned char header[12];
    if (fd < 0 || ::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
        std::fprintf(stderr, "bench_read_floor: cannot read %s\n", argv[1]);
        return 1;
    }
    off_t offset = static_cast<off_t>(header[8] | header[9] << 8 | header[10] << 16 |
                                      static_cast<uint32_t>(header[11]) << 24);
    constexpr size_t BlockSize = 256 * 1024; // the search reader's block (win16::dos::BlockSize)
    std::unique_ptr<unsigned char[]> block(new unsigned char[BlockSize]);
    long long lines = 0;
    for (ssize_t n; (n = ::pread(fd, block.get(), BlockSize, offset)) > 0; offset += n) {
        const unsigned char *p = block.get(), *end = p + n;
        while ((p = static_cast<const unsigned char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr) {
            ++lines;
            ++p;
        }
    }
    ::close(fd);
    std::printf("%lld\n", lines);
    return 0;
}
