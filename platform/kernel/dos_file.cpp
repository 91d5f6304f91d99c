// The C run-time's buffered file reading of DOS: "r" text mode and "rb" binary mode.
//
// Text mode: CR LF reads as LF, a lone CR reads as itself, a byte 0x1A ends the file (it
// is not read). Offsets (fseek, ftell) are byte offsets into the file in both modes; a seek
// clears the end-of-file state. Only reading is offered: any other mode answers nullptr.
//
// Files are read in blocks of 256 KB. A line is found by scanning the block for the first
// byte below 0x1B (line feed, carriage return, 0x1A, and the other control bytes, which the
// scan steps over), 32 to 128 bytes at a time; the byte rules of text mode apply only where a
// carriage return or 0x1A stands. ReadLine hands out a line in place in the block: when a
// line runs past the block's end, the unread rest of the block moves to its start and the
// block is filled after it, so a line shorter than the block is always whole in it.
// PeekBytes and SkipBytes let a reader scan the block itself and pass over lines it does not
// need, so that each byte is looked at once (the full-text search's scan).
//
// The block is either a buffer that pread fills, a copy out of the page cache, or, where that
// pays, a window of BlockSize bytes into a mapping of the file, which moves along it without
// copying (file_mapping.h says when it pays and how a mapped file that is cut while it is read
// stays safe). Both hand out the same lines: a mapped file reads as the file it was when it
// was opened, or as the shorter file it became when another program cut it, never past its
// end; the size is asked again (fstat) when a window reaches the end, when a line holds a zero
// byte (what a mapping shows of a cut page) and when the fault guard found the file cut.
//
// Opening: only a regular file opens. The file is opened without blocking (a FIFO or a
// device never holds the caller up) and then checked with fstat: a directory, a FIFO, a
// device or a socket answers nullptr, as a missing file does. A file the host holds in
// memory (held_files.h) opens in place of the disk's file of that name.
#include <win16/kernel.h>

#include "file_mapping.h"
#include "held_files.h"

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace win16::dos {

struct File {
    int fd = -1;
    bool text = true;
    bool eof = false;
    long blockStart = 0; // file offset of data[0]
    size_t blockLength = 0;
    size_t pos = 0;      // read position within the block
    const unsigned char *data = nullptr; // the block: buffer, or the mapping at blockStart
    int width = 0;       // the vectors of the line scan (VectorWidth)
    internal::FileMapping mapping;       // the file mapped, when it is read so
    size_t size = 0;     // of a mapped file, its size as the reader knows it
    unsigned char buffer[BlockSize];
};

namespace {

constexpr unsigned char kCtrlZ = 0x1A;
// Every byte the line scan stops at is below this one: NUL, LF, CR and 0x1A among them.
constexpr unsigned char kScanStop = 0x1B;

// The first i < n with p[i] < kScanStop, or n. Vector code where the processor has it:
// SSE2 is part of every x86-64 processor, AVX2 and AVX-512 are chosen at run time when present.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) size_t FindControlByteAvx2(const unsigned char *p, size_t n) {
    size_t i = 0;
    const __m256i top = _mm256_set1_epi8(static_cast<char>(kScanStop - 1));
    for (; i + 64 <= n; i += 64) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 32));
        // min(v, top) == v exactly where v <= top.
        uint64_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(a, top), a))) |
                        static_cast<uint64_t>(static_cast<uint32_t>(
                            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(b, top), b)))) << 32;
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctzll(mask));
    }
    for (; i < n; ++i)
        if (p[i] < kScanStop)
            return i;
    return n;
}

size_t FindControlByteSse2(const unsigned char *p, size_t n) {
    size_t i = 0;
    const __m128i top = _mm_set1_epi8(static_cast<char>(kScanStop - 1));
    for (; i + 32 <= n; i += 32) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i + 16));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(a, top), a))) |
                        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(b, top), b))) << 16;
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(mask));
    }
    for (; i < n; ++i)
        if (p[i] < kScanStop)
            return i;
    return n;
}

__attribute__((target("avx512bw,bmi2"))) size_t FindControlByteAvx512(const unsigned char *p, size_t n) {
    size_t i = 0;
    const __m512i top = _mm512_set1_epi8(static_cast<char>(kScanStop - 1));
    for (; i + 128 <= n; i += 128) {
        // A page ahead, asked for early: a mapped file's bytes come from memory.
        _mm_prefetch(reinterpret_cast<const char *>(p + i) + 4096, _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(p + i) + 4096 + 64, _MM_HINT_T0);
        __mmask64 a = _mm512_cmple_epu8_mask(_mm512_loadu_si512(p + i), top);
        __mmask64 b = _mm512_cmple_epu8_mask(_mm512_loadu_si512(p + i + 64), top);
        if ((a | b) == 0)
            continue;
        return a != 0 ? i + static_cast<size_t>(__builtin_ctzll(a))
                      : i + 64 + static_cast<size_t>(__builtin_ctzll(b));
    }
    if (i + 64 <= n) {
        __mmask64 a = _mm512_cmple_epu8_mask(_mm512_loadu_si512(p + i), top);
        if (a != 0)
            return i + static_cast<size_t>(__builtin_ctzll(a));
        i += 64;
    }
    if (i < n) {
        // The rest, fewer than 64 bytes, with a masked load that reads nothing past it.
        __mmask64 rest = _bzhi_u64(~0ULL, static_cast<unsigned>(n - i));
        __mmask64 a = _mm512_mask_cmple_epu8_mask(rest, _mm512_maskz_loadu_epi8(rest, p + i), top);
        return a != 0 ? i + static_cast<size_t>(__builtin_ctzll(a)) : n;
    }
    return n;
}

// The widest of the three the processor has (VectorWidth, asked when the file opened).
size_t FindControlByte(const unsigned char *p, size_t n, int width) {
    return width == 64 ? FindControlByteAvx512(p, n)
           : width == 32 ? FindControlByteAvx2(p, n)
                         : FindControlByteSse2(p, n);
}
#else
size_t FindControlByte(const unsigned char *p, size_t n, int) {
    size_t i = 0;
    while (i < n && p[i] >= kScanStop)
        ++i;
    return i;
}
#endif

// The first line feed, carriage return or 0x1A among p[0..n), or n; *firstZero is set to
// the first NUL before it (left alone when there is none).
size_t FindLineStop(const unsigned char *p, size_t n, size_t *firstZero, int width) {
    size_t i = 0;
    for (;;) {
        i += FindControlByte(p + i, n - i, width);
        if (i == n)
            return n;
        unsigned char c = p[i];
        if (c == '\n' || c == '\r' || c == kCtrlZ)
            return i;
        if (c == 0 && *firstZero == SIZE_MAX)
            *firstZero = i;
        ++i;
    }
}

// ---- a mapped file: the block is a window of the mapping ----

bool Mapped(const File *f) { return f->mapping.bytes != nullptr; }

// Asks the file's size again: a file that was cut is read as the shorter file from now on
// (one that grew reads as it was when it was mapped). True when it was cut.
bool CheckCut(File *f) {
    struct stat st;
    if (::fstat(f->fd, &st) != 0 || static_cast<size_t>(st.st_size) >= f->size)
        return false;
    f->size = static_cast<size_t>(st.st_size);
    size_t start = static_cast<size_t>(f->blockStart);
    size_t end = start < f->size ? f->size : start;
    if (start + f->blockLength > end)
        f->blockLength = end - start;
    if (f->pos > f->blockLength)
        f->pos = f->blockLength;
    return true;
}

// The window at blockStart: up to BlockSize bytes, not past the end of the file.
void SetWindow(File *f) {
    if (MappingWasCut(f->mapping))
        CheckCut(f);
    size_t start = static_cast<size_t>(f->blockStart);
    size_t left = start < f->size ? f->size - start : 0;
    f->data = f->mapping.bytes + (start < f->mapping.length ? start : f->mapping.length);
    f->blockLength = left < BlockSize ? left : BlockSize;
    if (left <= BlockSize && CheckCut(f))
        SetWindow(f);
}

// ---- both ----

// Moves the unread rest of the block to its start and fills the block after it. False
// when nothing more could be read.
bool Refill(File *f) {
    size_t rest = f->blockLength - f->pos;
    if (rest == BlockSize)
        return false;
    if (Mapped(f)) {
        f->blockStart += static_cast<long>(f->pos);
        f->pos = 0;
        SetWindow(f);
        return f->blockLength > rest;
    }
    std::memmove(f->buffer, f->buffer + f->pos, rest);
    f->blockStart += static_cast<long>(f->pos);
    f->pos = 0;
    f->blockLength = rest;
    for (;;) {
        ssize_t n = ::pread(f->fd, f->buffer + rest, BlockSize - rest,
                            f->blockStart + static_cast<long>(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        f->blockLength += static_cast<size_t>(n);
        return true;
    }
}

// Makes sure a byte is available at f->pos; false at the end of the file.
bool Fill(File *f) {
    if (f->pos < f->blockLength)
        return true;
    f->blockStart += static_cast<long>(f->blockLength);
    f->blockLength = 0;
    f->pos = 0;
    if (Mapped(f)) {
        SetWindow(f);
        return f->blockLength > 0;
    }
    for (;;) {
        ssize_t n = ::pread(f->fd, f->buffer, BlockSize, f->blockStart);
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
    unsigned char c = f->data[f->pos];
    if (c == 0 && Mapped(f) && CheckCut(f))
        return GetChar(f); // the zero may lie past the end of a file that was cut
    if (!f->text) {
        ++f->pos;
        return c;
    }
    if (c == kCtrlZ) {
        f->eof = true;
        return EOF;
    }
    ++f->pos;
    if (c == '\r' && Fill(f) && f->data[f->pos] == '\n') {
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
    // A file the host holds in memory reads in place of the disk's (win16/host.h).
    int fd = internal::OpenHeldFile(path);
    if (fd < 0) {
        char resolved[PATH_MAX];
        ResolvePathCase(path, resolved, sizeof resolved);
        fd = ::open(resolved, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    }
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    File *f = new File;
    f->fd = fd;
    f->text = text;
    f->data = f->buffer;
    f->width = VectorWidth();
    if (internal::MapForReading(fd, static_cast<size_t>(st.st_size), f->mapping)) {
        f->size = f->mapping.length;
        SetWindow(f);
    }
    return f;
}

int fclose(File *f) {
    if (f == nullptr)
        return EOF;
    internal::Unmap(f->mapping);
    int rc = ::close(f->fd);
    delete f;
    return rc == 0 ? 0 : EOF;
}

int fgetc(File *f) { return f == nullptr ? EOF : GetChar(f); }

namespace {

// fgets, answering the number of characters read (NULs among them); -1 at the end of the file.
int ReadText(char *buffer, int n, File *f) {
    int count = 0;
    while (count < n - 1) {
        // Fast path: copy plain bytes straight out of the block.
        if (f->text && !f->eof && f->pos < f->blockLength) {
            const unsigned char *p = f->data + f->pos;
            size_t avail = f->blockLength - f->pos;
            size_t room = static_cast<size_t>(n - 1 - count);
            size_t limit = avail < room ? avail : room;
            size_t zero = SIZE_MAX;
            size_t take = FindLineStop(p, limit, &zero, f->width);
            if (zero != SIZE_MAX && Mapped(f) && CheckCut(f))
                continue; // the zeros may lie past the end of a file that was cut
            if (take < limit && p[take] == '\n')
                ++take; // the line feed ends the line
            std::memcpy(buffer + count, p, take);
            count += static_cast<int>(take);
            f->pos += take;
            if (take > 0 && p[take - 1] == '\n')
                break;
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
        return -1;
    buffer[count] = '\0';
    return count;
}

} // namespace

char *fgets(char *buffer, int n, File *f) {
    if (buffer == nullptr || f == nullptr || n <= 0)
        return nullptr;
    return ReadText(buffer, n, f) < 0 ? nullptr : buffer;
}

const char *ReadLine(File *f, char *buffer, int n, size_t *length, size_t *textLength) {
    if (buffer == nullptr || f == nullptr || n <= 0 || length == nullptr)
        return nullptr;
    const size_t room = static_cast<size_t>(n - 1);
    size_t zero = SIZE_MAX;
    if (f->text && room > 0 && !f->eof) {
        for (;;) {
            if (f->pos >= f->blockLength && !Fill(f))
                break; // the end of the file: ReadText answers it
            const unsigned char *p = f->data + f->pos;
            size_t avail = f->blockLength - f->pos;
            size_t limit = avail < room ? avail : room;
            zero = SIZE_MAX;
            size_t stop = FindLineStop(p, limit, &zero, f->width);
            if (zero != SIZE_MAX && Mapped(f) && CheckCut(f))
                continue; // the zeros may lie past the end of a file that was cut
            size_t take = 0;
            if (stop < limit && p[stop] == '\n')
                take = stop + 1;    // a whole line
            else if (stop == room)
                take = room;        // a piece as long as the reading limit
            else if (stop < limit)
                break;              // a CR or 0x1A: the byte rules of ReadText
            else if (f->blockLength == BlockSize && f->pos == 0)
                break;              // a line longer than the block
            else if (!Refill(f))
                take = f->blockLength - f->pos; // the last line, without a line feed
            else
                continue;           // the line ran past the block: look at it again
            if (take == 0)
                break;
            f->pos += take;
            *length = take;
            if (textLength != nullptr)
                *textLength = zero < take ? zero : take;
            return reinterpret_cast<const char *>(f->data + f->pos - take);
        }
    }
    int count = ReadText(buffer, n, f);
    if (count < 0)
        return nullptr;
    *length = static_cast<size_t>(count);
    if (textLength != nullptr) {
        const void *nul = std::memchr(buffer, '\0', static_cast<size_t>(count));
        *textLength = nul != nullptr ? static_cast<size_t>(static_cast<const char *>(nul) - buffer)
                                     : static_cast<size_t>(count);
    }
    return buffer;
}

const char *PeekBytes(File *f, size_t least, size_t *length) {
    if (f == nullptr || length == nullptr || !f->text || f->eof)
        return nullptr;
    if (MappingWasCut(f->mapping))
        CheckCut(f);
    if (least > BlockSize)
        least = BlockSize;
    if (f->pos >= f->blockLength && !Fill(f))
        return nullptr;
    while (f->blockLength - f->pos < least && Refill(f)) {
    }
    *length = f->blockLength - f->pos;
    return reinterpret_cast<const char *>(f->data + f->pos);
}

void SkipBytes(File *f, size_t n) {
    if (f == nullptr)
        return;
    size_t avail = f->blockLength - f->pos;
    f->pos += n < avail ? n : avail;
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
            if (Mapped(f) && std::memchr(f->data + f->pos, 0, take) != nullptr && CheckCut(f))
                continue; // the zeros may lie past the end of a file that was cut
            std::memcpy(out + got, f->data + f->pos, take);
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
