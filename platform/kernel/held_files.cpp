// Files held in memory (win16/host.h): each one's bytes in a memory file (memfd) of its own,
// so that the DOS file reading opens it as it opens a regular file (fstat, pread and a
// mapping behave alike) and nothing is written anywhere on disk. The table is keyed by the
// path made lexically normal and upper case, so a reader that names the file in another
// case (PRINTER.XQV for PRINTER.xqv) reads the bytes held, as DOS would find the file.
#include "held_files.h"
#include "reset.h"

#include <win16/host.h>

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace win16 {
namespace {

std::map<std::string, int> &Held() {
    static std::map<std::string, int> held;
    return held;
}

std::string Key(const std::string &path) {
    std::string key = std::filesystem::path(path).lexically_normal().string();
    for (char &c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

bool WriteAll(int fd, const std::string &bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void ForgetAll() {
    for (auto &[key, fd] : Held())
        ::close(fd);
    Held().clear();
}

internal::ResetHook resetHeld{ForgetAll};

} // namespace

bool HoldFileInMemory(const std::string &path, const std::string &bytes) {
    ForgetFileInMemory(path);
    int fd = ::memfd_create("qv-held-file", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    if (!WriteAll(fd, bytes)) {
        ::close(fd);
        return false;
    }
    Held()[Key(path)] = fd;
    return true;
}

void ForgetFileInMemory(const std::string &path) {
    auto found = Held().find(Key(path));
    if (found == Held().end())
        return;
    ::close(found->second);
    Held().erase(found);
}

bool FileHeldInMemory(const std::string &path) { return Held().count(Key(path)) != 0; }

namespace internal {
int OpenHeldFile(const char *path) {
    if (path == nullptr || Held().empty())
        return -1;
    auto found = Held().find(Key(path));
    if (found == Held().end())
        return -1;
    // A descriptor of its own: the reader closes it, the bytes stay held.
    return ::fcntl(found->second, F_DUPFD_CLOEXEC, 0);
}
} // namespace internal

} // namespace win16
