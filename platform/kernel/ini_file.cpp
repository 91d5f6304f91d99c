// Reading and changing profile files line by line.
#include "ini_file.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <strings.h>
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

bool IniFile::Save(const std::string &path) const {
    std::string text;
    for (const std::string &line : lines_)
        text += line + "\r\n";
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::fchmod(fd, 0644);
    if (::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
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
