// The C run-time's buffered file reading of DOS: "r" text mode and "rb" binary mode.
//
// Text mode: CR LF reads as LF, a lone CR reads as itself, a byte 0x1A ends the file (it
// is not read). Offsets (fseek, ftell) are byte offsets into the file in both modes; a seek
// clears the end-of-file state. Files are read in 64 KB blocks. Only reading is offered:
// any other mode answers nullptr.
#include <win16/kernel.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win16::dos {

struct File {
    int fd = -1;
    bool text = true;
    bool eof = false;
    long blockStart = 0; // file offset of block[0]
    size_t blockLength = 0;
    size_t pos = 0;      // read position within block
    unsigned char block[64 * 1024];
};

namespace {

constexpr unsigned char kCtrlZ = 0x1A;

// Makes sure a byte is available at f->pos; false at the end of the file.
bool Fill(File *f) {
    if (f->pos < f->blockLength)
        return true;
    f->blockStart += static_cast<long>(f->blockLength);
    f->blockLength = 0;
    f->pos = 0;
    for (;;) {
        ssize_t n = ::pread(f->fd, f->block, sizeof f->block, f->blockStart);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        f->blockLength = static_cast<size_t>(n);
        return true;
    }
}

// The next character with text-mode translation, or EOF.
int GetChar(File *f) {
    if (f->eof || !Fill(f)) {
        f->eof = true;
        return EOF;
    }
    unsigned char c = f->block[f->pos];
    if (!f->text) {
        ++f->pos;
        return c;
    }
    if (c == kCtrlZ) {
        f->eof = true;
        return EOF;
    }
    ++f->pos;
    if (c == '\r' && Fill(f) && f->block[f->pos] == '\n') {
        ++f->pos;
        return '\n';
    }
    return c;
}

} // namespace

File *fopen(const char *path, const char *mode) {
    if (path == nullptr || mode == nullptr)
        return nullptr;
    bool text;
    if (std::strcmp(mode, "r") == 0 || std::strcmp(mode, "rt") == 0)
        text = true;
    else if (std::strcmp(mode, "rb") == 0)
        text = false;
    else
        return nullptr;
    char resolved[PATH_MAX];
    ResolvePathCase(path, resolved, sizeof resolved);
    int fd = ::open(resolved, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    File *f = new File;
    f->fd = fd;
    f->text = text;
    return f;
}

int fclose(File *f) {
    if (f == nullptr)
        return EOF;
    int rc = ::close(f->fd);
    delete f;
    return rc == 0 ? 0 : EOF;
}

int fgetc(File *f) { return f == nullptr ? EOF : GetChar(f); }

char *fgets(char *buffer, int n, File *f) {
    if (buffer == nullptr || f == nullptr || n <= 0)
        return nullptr;
    int count = 0;
    while (count < n - 1) {
        // Fast path: copy plain bytes straight out of the block.
        if (f->text && !f->eof && f->pos < f->blockLength) {
            const unsigned char *p = f->block + f->pos;
            size_t avail = f->blockLength - f->pos;
            size_t room = static_cast<size_t>(n - 1 - count);
            size_t take = 0;
            size_t limit = avail < room ? avail : room;
            while (take < limit && p[take] != '\r' && p[take] != '\n' && p[take] != kCtrlZ)
                ++take;
            std::memcpy(buffer + count, p, take);
            count += static_cast<int>(take);
            f->pos += take;
            if (take == limit)
                continue;
        }
        if (count >= n - 1)
            break;
        int c = GetChar(f);
        if (c == EOF)
            break;
        buffer[count++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    if (count == 0 && n > 1)
        return nullptr;
    buffer[count] = '\0';
    return buffer;
}

size_t fread(void *buffer, size_t size, size_t count, File *f) {
    if (buffer == nullptr || f == nullptr || size == 0 || count == 0)
        return 0;
    if (count > SIZE_MAX / size)
        count = SIZE_MAX / size;
    unsigned char *out = static_cast<unsigned char *>(buffer);
    size_t total = size * count, got = 0;
    while (got < total) {
        if (!f->text) {
            if (f->eof || !Fill(f)) {
                f->eof = true;
                break;
            }
            size_t take = f->blockLength - f->pos;
            if (take > total - got)
                take = total - got;
            std::memcpy(out + got, f->block + f->pos, take);
            f->pos += take;
            got += take;
            continue;
        }
        int c = GetChar(f);
        if (c == EOF)
            break;
        out[got++] = static_cast<unsigned char>(c);
    }
    return got / size;
}

int fseek(File *f, long offset, int origin) {
    if (f == nullptr)
        return -1;
    long base;
    switch (origin) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = ftell(f);
        break;
    case SEEK_END: {
        struct stat st;
        if (::fstat(f->fd, &st) != 0)
            return -1;
        base = static_cast<long>(st.st_size);
        break;
    }
    default:
        return -1;
    }
    if ((offset > 0 && base > LONG_MAX - offset) || base + offset < 0)
        return -1;
    long target = base + offset;
    if (target >= f->blockStart && target <= f->blockStart + static_cast<long>(f->blockLength)) {
        f->pos = static_cast<size_t>(target - f->blockStart);
    } else {
        f->blockStart = target;
        f->blockLength = 0;
        f->pos = 0;
    }
    f->eof = false;
    return 0;
}

long ftell(File *f) {
    if (f == nullptr)
        return -1;
    return f->blockStart + static_cast<long>(f->pos);
}

int feof(File *f) { return f != nullptr && f->eof ? 1 : 0; }

} // namespace win16::dos
