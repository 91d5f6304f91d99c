#include "file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace helpproject {
namespace {

// Closes the descriptor when the read is over, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// read(2), or pread(2) from offset when it is not negative, started again when a signal
// interrupts it.
ssize_t ReadSome(int fd, char *into, size_t size, off_t offset = -1) {
    for (;;) {
        ssize_t n = offset < 0 ? ::read(fd, into, size) : ::pread(fd, into, size, offset);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

std::string TooLong(std::uintmax_t size, std::uintmax_t maxBytes, bool atLeast) {
    return std::string("is ") + (atLeast ? "more than " : "") + std::to_string(size) +
           " bytes long; at most " + std::to_string(maxBytes) + " are read";
}

// What failed and the system's text for why: "cannot be opened: No such file or directory".
std::string Failed(const char *what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Opens path for reading when it is a regular file, without blocking on a FIFO or a device;
// -1 with problem set otherwise. st gets the file's status.
int OpenRegular(const std::filesystem::path &path, struct stat &st, std::string &problem) {
    // O_NONBLOCK: opening a FIFO that has no writer must not wait for one.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            problem = "is not a regular file (a folder, a device or a pipe)";
        else
            problem = Failed("cannot be opened", error);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        problem = Failed("cannot be read", errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        problem = "is not a regular file (a folder, a device or a pipe)";
        return -1;
    }
    // A regular file never blocks; the flag is dropped so that reads are ordinary ones.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Reads up to count bytes into bytes, fewer when the file ends first (it may be shorter than
// it was a moment ago): from where the file stands, or from offset when it is not negative.
bool ReadUpTo(int fd, size_t count, std::string &bytes, std::string &problem, off_t offset = -1) {
    bytes.resize(count);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ReadSome(fd, bytes.data() + done, count - done,
                             offset < 0 ? offset : offset + static_cast<off_t>(done));
        if (n == 0)
            break;
        if (n < 0) {
            problem = Failed("cannot be read", errno);
            bytes.clear();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return true;
}

// Leaves bytes empty unless the read it stands for succeeds. Until then bytes keep what they
// held, so that a buffer read into again (a topic file's window) is not filled with zeros
// first: ReadUpTo's resize fills only what it grows by.
struct EmptyUnlessRead {
    std::string &bytes;
    bool read = false;
    ~EmptyUnlessRead() {
        if (!read)
            bytes.clear();
    }
};

FileStamp StampOf(const struct stat &st, std::uintmax_t size) {
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = size;
    stamp.modifiedSeconds = st.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = st.st_mtim.tv_nsec;
    return stamp;
}

} // namespace

FileReader::~FileReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileReader::Open(const std::filesystem::path &path, std::uintmax_t maxBytes, std::string &problem) {
    struct stat st {};
    fd_ = OpenRegular(path, st, problem);
    if (fd_ < 0)
        return false;
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        problem = TooLong(static_cast<std::uintmax_t>(st.st_size), maxBytes, false);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

bool FileReader::Read(size_t count, std::string &bytes, std::string &problem) {
    if (fd_ < 0) {
        bytes.clear();
        return true;
    }
    return ReadUpTo(fd_, count, bytes, problem);
}

bool ReadFileStart(const std::filesystem::path &path, size_t count, std::string &bytes, std::string &problem) {
    bytes.clear();
    struct stat st {};
    Descriptor fd(OpenRegular(path, st, problem));
    if (fd.get() < 0)
        return false;
    return ReadUpTo(fd.get(), count, bytes, problem);
}

bool ReadFileRange(const std::filesystem::path &path, const FileStamp &stamp, std::uintmax_t offset, size_t count,
                   std::string &bytes, std::string &problem) {
    EmptyUnlessRead result{bytes};
    struct stat st {};
    Descriptor fd(OpenRegular(path, st, problem));
    if (fd.get() < 0)
        return false;
    if (StampOf(st, static_cast<std::uintmax_t>(st.st_size)) != stamp) {
        problem = "has changed since it was read";
        return false;
    }
    if (offset >= stamp.size) {
        bytes.clear();
        return result.read = true;
    }
    count = static_cast<size_t>(std::min<std::uintmax_t>(count, stamp.size - offset));
    return result.read = ReadUpTo(fd.get(), count, bytes, problem, static_cast<off_t>(offset));
}

bool ReadRegularFile(const std::filesystem::path &path, std::uintmax_t maxBytes, std::string &bytes,
                     std::string &problem, FileStamp *stamp) {
    EmptyUnlessRead result{bytes};
    struct stat st {};
    Descriptor fd(OpenRegular(path, st, problem));
    if (fd.get() < 0)
        return false;
    std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
    if (size > maxBytes) {
        problem = TooLong(size, maxBytes, false);
        return false;
    }
    if (!ReadUpTo(fd.get(), static_cast<size_t>(size), bytes, problem))
        return false;
    // What a file that grew since fstat holds beyond its size then, within the cap.
    char more[65536];
    for (;;) {
        ssize_t n = ReadSome(fd.get(), more, sizeof more);
        if (n == 0)
            break;
        if (n < 0) {
            problem = Failed("cannot be read", errno);
            bytes.clear();
            return false;
        }
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            bytes.clear();
            problem = TooLong(maxBytes, maxBytes, true);
            return false;
        }
        bytes.append(more, static_cast<size_t>(n));
    }
    if (stamp) {
        // A file that grew or shrank while it was read has a stamp that no later look at it
        // matches unless it is the length read.
        struct stat now {};
        *stamp = StampOf(::fstat(fd.get(), &now) == 0 ? now : st, bytes.size());
    }
    return result.read = true;
}

} // namespace helpproject
