// Profile files. The input's first line is a key, its second a value, the rest a private
// profile file. The key is written into the file's first section (or a section of its own
// when there is none). Oracle: the value reads back, and every other key of every section
// reads as it did before (each name as the NULL-key listing gives it).
#include "fuzz_support.h"

#include <map>
#include <strings.h>

namespace {

constexpr const char *kFile = "fuzz.ini";
constexpr int kListSize = 1 << 16;

// The names of a zero-separated list with a final zero.
std::vector<std::string> Names(const std::vector<char> &list) {
    std::vector<std::string> names;
    for (size_t at = 0; at < list.size() && list[at] != '\0';) {
        names.emplace_back(&list[at]);
        at += names.back().size() + 1;
    }
    return names;
}

std::vector<std::string> List(const char *section) {
    std::vector<char> list(kListSize, '\0');
    GetPrivateProfileString(section, nullptr, "", list.data(), kListSize, kFile);
    return Names(list);
}

std::string Value(const std::string &section, const std::string &key) {
    std::vector<char> value(kListSize, '\0');
    GetPrivateProfileString(section.c_str(), key.c_str(), "\x01missing", value.data(), kListSize, kFile);
    return value.data();
}

bool SameName(const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    qvfuzz::StartStandIn();
    qvfuzz::Parts key = qvfuzz::SplitAt(qvfuzz::AsText(data, size), '\n');
    qvfuzz::Parts value = qvfuzz::SplitAt(key.rest, '\n');
    qvfuzz::WriteScratchFile("windows/fuzz.ini", value.rest);
    // A key or value holding a zero byte ends there, as the API reads it.
    const std::string keyName = std::string(key.first).c_str();
    const std::string keyValue = std::string(value.first).c_str();

    std::vector<std::string> sections = List(nullptr);
    const std::string section = sections.empty() ? "Fuzz" : sections.front();
    std::map<std::pair<std::string, std::string>, std::string> before;
    for (const std::string &s : sections)
        for (const std::string &k : List(s.c_str()))
            before[{s, k}] = Value(s, k);

    // Names the file's reader would not see as a key are not written.
    const std::string trimmed = keyName.substr(0, keyName.find_last_not_of(" \t") + 1);
    if (trimmed.empty() || trimmed != keyName || keyName.find_first_of("=[;\r") != std::string::npos ||
        keyName[0] == ' ' || keyName[0] == '\t' || section.find_first_of("]\r") != std::string::npos)
        return 0;
    FUZZ_CHECK(WritePrivateProfileString(section.c_str(), keyName.c_str(), keyValue.c_str(), kFile),
               "the write failed");

    // Blanks and tabs around a value are not read as part of it.
    size_t b = keyValue.find_first_not_of(" \t");
    const std::string expected =
        b == std::string::npos ? "" : keyValue.substr(b, keyValue.find_last_not_of(" \t") - b + 1);
    FUZZ_CHECK(Value(section, keyName) == expected, "the value written reads " + Value(section, keyName));
    for (const auto &[name, old] : before) {
        if (SameName(name.first, section) && SameName(name.second, keyName))
            continue;
        FUZZ_CHECK(Value(name.first, name.second) == old, "[" + name.first + "] " + name.second + " changed");
    }
    return 0;
}
