// Reading and changing profile files line by line.
#include "ini_file.h"

#include "reset.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win16::internal {
namespace {

constexpr size_t npos = std::string::npos;

std::string Trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool Same(const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// "[name]" gives name; other lines give nullopt.
std::optional<std::string> SectionName(const std::string &line) {
    std::string t = Trim(line);
    if (t.size() < 2 || t[0] != '[')
        return std::nullopt;
    size_t close = t.find(']');
    if (close == npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// "key = value" gives key; comments and lines without '=' give nullopt.
std::optional<std::string> KeyName(const std::string &line) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return std::nullopt;
    size_t eq = t.find('=');
    if (eq == npos)
        return std::nullopt;
    return Trim(t.substr(0, eq));
}

} // namespace

namespace {

// At most kLargestProfile bytes of a regular file, opened without blocking; *whole says
// whether that is all of it. Anything else reads as nothing.
std::string ReadProfileText(const std::string &path, bool &whole) {
    whole = true;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {};
    }
    // Room for the file as it stands and one byte more, which tells a file that grew; a file
    // that did gets room up to one byte past the most that is read, which tells a larger one.
    const size_t size = static_cast<size_t>(st.st_size);
    std::string text((size < kLargestProfile ? size : kLargestProfile) + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (text.size() > kLargestProfile)
                break;
            text.resize(kLargestProfile + 1);
        }
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    if (got > kLargestProfile) {
        // Only whole lines of the part read count: a line cut at the limit is not seen.
        whole = false;
        text.resize(kLargestProfile);
        size_t lastEnd = text.rfind('\n');
        text.resize(lastEnd == npos ? 0 : lastEnd + 1);
    }
    return text;
}

// What tells whether a file changed: the file itself, its size and change times.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0, changed = 0; // nanoseconds
    bool operator==(const FileStamp &) const = default;
};

std::optional<FileStamp> StampOf(const std::string &path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                     st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

struct ReadCopy {
    FileStamp stamp;
    std::shared_ptr<const IniFile> file;
};

// The kept copies, by path; a few files are read over and over (WIN.INI, qvnav.ini).
constexpr size_t kKeptCopies = 16;
std::map<std::string, ReadCopy> &ReadCopies() {
    static std::map<std::string, ReadCopy> copies;
    return copies;
}

ResetHook resetReadCopies{[] { IniFile::ForgetReadCopies(); }};

} // namespace

IniFile IniFile::Load(const std::string &path, bool *whole) {
    IniFile f;
    bool all = true;
    const std::string text = ReadProfileText(path, all);
    if (whole)
        *whole = all;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == npos ? npos : nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        f.lines_.push_back(line);
        if (nl == npos)
            break;
        start = nl + 1;
    }
    return f;
}

std::shared_ptr<const IniFile> IniFile::Read(const std::string &path) {
    auto &copies = ReadCopies();
    std::optional<FileStamp> before = StampOf(path);
    if (!before) {
        copies.erase(path);
        return std::make_shared<const IniFile>(); // missing, or no regular file: empty
    }
    auto kept = copies.find(path);
    if (kept != copies.end() && kept->second.stamp == *before)
        return kept->second.file;
    auto file = std::make_shared<const IniFile>(Load(path));
    // Kept only when the file did not change while it was read.
    if (std::optional<FileStamp> after = StampOf(path); after && *after == *before) {
        if (copies.size() >= kKeptCopies)
            copies.clear();
        copies[path] = ReadCopy{*before, file};
    } else {
        copies.erase(path);
    }
    return file;
}

void IniFile::ForgetReadCopies() { ReadCopies().clear(); }

namespace {

// The folder of a path ("." for a bare name).
std::string FolderOf(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An exclusive flock on the profile file's folder, held while one writer reads, changes and
// renames: the lock lives on the folder, which the rename does not replace, and leaves no
// file behind. Released when the descriptor closes, also when the writer is killed.
class FolderLock {
public:
    explicit FolderLock(const std::string &folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// A file that is there and may not be written: no write permission bit at all (the
// read-only attribute; root too is refused), or no write access for this process.
bool ReadOnly(const std::string &path, const struct stat &st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}


// The file a write replaces: the path itself, or the file its links lead to (also one that
// is not there yet). Links that lead round in a circle, or on for too long, give "".
std::string WrittenFile(const std::string &path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        char target[PATH_MAX];
        ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
        if (n <= 0)
            return "";
        target[n] = '\0';
        at = target[0] == '/' ? std::string(target) : FolderOf(at) + "/" + target;
    }
    return "";
}

} // namespace

bool IniFile::Update(const std::string &path, const std::function<void(IniFile &)> &change) {
    const std::string file = WrittenFile(path);
    if (file.empty())
        return false;
    FolderLock lock(FolderOf(file));
    if (!lock.held())
        return false;
    struct stat st;
    if (::stat(file.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || ReadOnly(file, st)))
        return false;
    bool whole = true;
    IniFile ini = Load(file, &whole);
    if (!whole)
        return false;
    change(ini);
    ReadCopies().erase(path);
    return ini.Save(file);
}

bool IniFile::Save(const std::string &path) const {
    std::string text;
    for (const std::string &line : lines_)
        text += line + "\r\n";
    // The file's own mode is kept; a new file gets 0666 less the umask.
    struct stat st;
    bool existing = ::stat(path.c_str(), &st) == 0;
    // Only one writer is here (the lock), so a temporary file that is there was left by a
    // writer that died: it is removed, and the new one made afresh (never through a link).
    std::string temp = path + ".tmp";
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = !existing || ::fchmod(fd, st.st_mode & 07777) == 0;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

size_t IniFile::FindSection(const std::string &section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::optional<std::string> name = SectionName(lines_[i]);
        if (name && Same(*name, section))
            return i;
    }
    return npos;
}

size_t IniFile::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !SectionName(lines_[i]))
        ++i;
    return i;
}

size_t IniFile::FindKey(size_t header, const std::string &key) const {
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        std::optional<std::string> name = KeyName(lines_[i]);
        if (name && Same(*name, key))
            return i;
    }
    return npos;
}

std::optional<std::string> IniFile::Value(const std::string &section, const std::string &key) const {
    size_t header = FindSection(section);
    if (header == npos)
        return std::nullopt;
    size_t line = FindKey(header, key);
    if (line == npos)
        return std::nullopt;
    const std::string &l = lines_[line];
    return Trim(l.substr(l.find('=') + 1));
}

std::optional<std::vector<std::string>> IniFile::Keys(const std::string &section) const {
    size_t header = FindSection(section);
    if (header == npos)
        return std::nullopt;
    std::vector<std::string> keys;
    for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
        if (std::optional<std::string> name = KeyName(lines_[i]))
            keys.push_back(*name);
    return keys;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const std::string &line : lines_)
        if (std::optional<std::string> name = SectionName(line))
            names.push_back(*name);
    return names;
}

void IniFile::Set(const std::string &section, const std::string &key, const std::string &value) {
    std::string entry = key + "=" + value;
    size_t header = FindSection(section);
    if (header == npos) {
        if (!lines_.empty() && !Trim(lines_.back()).empty())
            lines_.push_back("");
        lines_.push_back("[" + section + "]");
        lines_.push_back(entry);
        return;
    }
    size_t line = FindKey(header, key);
    if (line != npos) {
        lines_[line] = entry;
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay.
    size_t at = SectionEnd(header);
    while (at > header + 1 && Trim(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<long>(at), entry);
}

void IniFile::RemoveKey(const std::string &section, const std::string &key) {
    size_t header = FindSection(section);
    if (header == npos)
        return;
    size_t line = FindKey(header, key);
    if (line != npos)
        lines_.erase(lines_.begin() + static_cast<long>(line));
}

void IniFile::RemoveSection(const std::string &section) {
    size_t header = FindSection(section);
    if (header == npos)
        return;
    lines_.erase(lines_.begin() + static_cast<long>(header),
                 lines_.begin() + static_cast<long>(SectionEnd(header)));
}

} // namespace win16::internal
