#include "file_read.h"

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

// read(2), started again when a signal interrupts it.
ssize_t ReadSome(int fd, char *into, size_t size) {
    for (;;) {
        ssize_t n = ::read(fd, into, size);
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

} // namespace

bool ReadRegularFile(const std::filesystem::path &path, std::uintmax_t maxBytes, std::string &bytes,
                     std::string &problem) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO that has no writer must not wait for one.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            problem = "is not a regular file (a folder, a device or a pipe)";
        else
            problem = Failed("cannot be opened", error);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        problem = Failed("cannot be read", errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file (a folder, a device or a pipe)";
        return false;
    }
    std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
    if (size > maxBytes) {
        problem = TooLong(size, maxBytes, false);
        return false;
    }
    // A regular file never blocks; the flag is dropped so that reads are ordinary ones.
    int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ReadSome(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n == 0)
            break; // shorter than it was a moment ago
        if (n < 0) {
            problem = Failed("cannot be read", errno);
            bytes.clear();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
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
    return true;
}

} // namespace helpproject
