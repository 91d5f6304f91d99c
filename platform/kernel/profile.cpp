// GetProfileString and the rest of the profile calls, on WIN.INI and private profile files
// in the Windows directory (a file name holding '/' is taken as a path). Names of files,
// sections and keys are matched without regard to case.
//
// Reading: a missing key (or file) gives the default (NULL: the empty text). The answer is
// the number of characters copied, without the terminating zero; at most nSize - 1 are
// copied. A NULL key lists the section's keys, a NULL section the file's sections, each
// zero-terminated with one more zero at the end; names that do not fit whole are left out.
// GetProfileInt and GetPrivateProfileInt read the leading digits of the value (after
// blanks) as an unsigned 16-bit number; no digits give the default.
//
// Files: only a regular file is read, opened without blocking (a FIFO, a device, a folder
// reads as an empty file and holds nothing up), and only its first 64 KB (as Windows reads
// at most that much); a file is parsed once and its copy kept while it does not change.
//
// Writing: a NULL value deletes the key, a NULL key deletes the section; the file is
// written whole to a temporary file in the same folder and renamed over the original,
// keeping the file's mode; a link is written through, to its target. A read-only file is
// not written (the answer is FALSE, as Windows answers), nor one that is not a regular file
// or is larger than 64 KB (its unread rest would be lost). Writers in several processes take
// turns (IniFile::Update), so none loses another's key.
#include "ini_file.h"
#include "settings_internal.h"

#include <win16/kernel.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace {

using win16::internal::IniFile;

std::string ProfilePath(LPCSTR fileName) {
    std::string name = fileName;
    std::string path = name.find('/') != std::string::npos
                           ? name
                           : win16::internal::WindowsDirectory() + "/" + name;
    char resolved[PATH_MAX];
    win16::dos::ResolvePathCase(path.c_str(), resolved, sizeof resolved);
    return resolved;
}

int CopyCut(const std::string &text, LPSTR buffer, int size) {
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Names one after another, each zero-terminated, and a final zero.
int CopyList(const std::vector<std::string> &names, LPSTR buffer, int size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    size_t used = 0, room = static_cast<size_t>(size) - 1; // keep one byte for the last zero
    for (const std::string &name : names) {
        if (used + name.size() + 1 > room)
            break;
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
    }
    buffer[used] = '\0';
    if (used == 0)
        buffer[1] = '\0';
    return static_cast<int>(used);
}

int ReadString(LPCSTR app, LPCSTR key, LPCSTR def, LPSTR buffer, int size, LPCSTR file) {
    if (buffer == nullptr || size <= 0)
        return 0;
    if (file == nullptr || file[0] == '\0') {
        buffer[0] = '\0';
        return 0;
    }
    std::shared_ptr<const IniFile> read = IniFile::Read(ProfilePath(file));
    const IniFile &ini = *read;
    if (app == nullptr)
        return CopyList(ini.Sections(), buffer, size);
    if (key == nullptr) {
        auto keys = ini.Keys(app);
        return CopyList(keys ? *keys : std::vector<std::string>{}, buffer, size);
    }
    std::optional<std::string> value = ini.Value(app, key);
    return CopyCut(value ? *value : std::string(def ? def : ""), buffer, size);
}

// The value's leading digits (after blanks), as Windows 3.1's unsigned 16-bit result.
bool ReadNumber(LPCSTR app, LPCSTR key, LPCSTR file, UINT &number) {
    if (app == nullptr || key == nullptr || file == nullptr || file[0] == '\0')
        return false;
    std::optional<std::string> value = IniFile::Read(ProfilePath(file))->Value(app, key);
    if (!value)
        return false;
    size_t i = value->find_first_not_of(" \t");
    if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>((*value)[i])))
        return false;
    unsigned n = 0;
    for (; i < value->size() && std::isdigit(static_cast<unsigned char>((*value)[i])); ++i)
        n = (n * 10 + static_cast<unsigned>((*value)[i] - '0')) & 0xFFFFu;
    number = static_cast<UINT>(n);
    return true;
}

BOOL Write(LPCSTR app, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (file == nullptr || file[0] == '\0')
        return FALSE;
    if (app == nullptr)
        return key == nullptr && value == nullptr; // a flush: nothing is cached
    bool written = IniFile::Update(ProfilePath(file), [&](IniFile &ini) {
        if (key == nullptr)
            ini.RemoveSection(app);
        else if (value == nullptr)
            ini.RemoveKey(app, key);
        else
            ini.Set(app, key, value);
    });
    return written ? TRUE : FALSE;
}

constexpr const char *kWinIni = "WIN.INI";

} // namespace

extern "C" {

int GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault) {
    UINT n = 0;
    return ReadNumber(lpAppName, lpKeyName, kWinIni, n) ? static_cast<int>(n) : nDefault;
}

int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize) {
    return ReadString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, kWinIni);
}

BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString) {
    return Write(lpAppName, lpKeyName, lpString, kWinIni);
}

UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName) {
    UINT n = 0;
    return ReadNumber(lpAppName, lpKeyName, lpFileName, n) ? n : static_cast<UINT>(nDefault);
}

int GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                            LPSTR lpReturnedString, int nSize, LPCSTR lpFileName) {
    return ReadString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, lpFileName);
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                               LPCSTR lpFileName) {
    return Write(lpAppName, lpKeyName, lpString, lpFileName);
}

} // extern "C"
