// Reading and changing profile files line by line.
#include "ini_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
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

IniFile IniFile::Load(const std::string &path) {
    IniFile f;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return f;
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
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

} // namespace

bool IniFile::Update(const std::string &path, const std::function<void(IniFile &)> &change) {
    FolderLock lock(FolderOf(path));
    if (!lock.held())
        return false;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && ReadOnly(path, st))
        return false;
    IniFile ini = Load(path);
    change(ini);
    return ini.Save(path);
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
