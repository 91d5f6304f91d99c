// Bookmarks in WINHELP.BMK (bookmarks.h).
#include "bookmarks.h"

#include "../viewer.h"

#include <cctype>
#include <filesystem>

namespace viewer {

// Keeps only the file name, so help files of the same name in different folders share a section.
// For example, "docs/my[1].hlp" gives "MY_1_.HLP".
std::string BookmarkSection(const std::string &helpFile) {
    std::string name = std::filesystem::path(helpFile).filename().string();
    for (char &c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        // A section name holds no bracket and no control character.
        c = u < 0x20 || c == '[' || c == ']' ? '_' : static_cast<char>(std::toupper(u));
    }
    return name;
}

// Used on typed names, on topic titles and on names read back, so all follow the same rule. A name
// of nothing but blanks and control characters comes back empty, which callers take as no name.
std::string CleanBookmarkName(const std::string &name) {
    std::string out;
    for (char c : name)
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    size_t start = out.find_first_not_of(' ');
    if (start == std::string::npos)
        return "";
    out = out.substr(start, out.find_last_not_of(' ') - start + 1);
    // The cut can itself leave a blank at the end, so the search for the last non-blank starts at
    // index 62. If the 63rd character is a blank after a letter, 62 characters remain.
    if (out.size() > kMaxBookmarkName)
        out = out.substr(0, out.find_last_not_of(' ', kMaxBookmarkName - 1) + 1);
    return out;
}

std::vector<Bookmark> ReadBookmarks(const std::string &helpFile) {
    std::vector<Bookmark> out;
    const std::string section = BookmarkSection(helpFile);
    for (size_t n = 1; n <= kMaxBookmarks; ++n) {
        char name[256] = "", topic[256] = "";
        const std::string number = std::to_string(n);
        GetPrivateProfileString(section.c_str(), ("Name" + number).c_str(), "", name, sizeof name, kBookmarkFile);
        GetPrivateProfileString(section.c_str(), ("Topic" + number).c_str(), "", topic, sizeof topic, kBookmarkFile);
        std::string clean = CleanBookmarkName(name);
        // The numbers must run without a gap: if Topic3 is empty, reading ends with two bookmarks
        // even when Name4 exists.
        if (clean.empty() || topic[0] == '\0')
            break;
        out.push_back(Bookmark{clean, topic});
    }
    return out;
}

bool WriteBookmarks(const std::string &helpFile, const std::vector<Bookmark> &bookmarks) {
    const std::string section = BookmarkSection(helpFile);
    // A null key removes the whole section first. Without this, going from five bookmarks to four
    // would leave Name5 and Topic5 behind, and ReadBookmarks would bring the old fifth one back.
    WritePrivateProfileString(section.c_str(), nullptr, nullptr, kBookmarkFile);
    bool ok = true;
    for (size_t i = 0; i < bookmarks.size() && i < kMaxBookmarks; ++i) {
        const std::string number = std::to_string(i + 1);
        // ok stands last so that one failure does not stop later bookmarks from being tried; the
        // result is still false once any write has failed.
        ok = WritePrivateProfileString(section.c_str(), ("Name" + number).c_str(), bookmarks[i].name.c_str(),
                                       kBookmarkFile) &&
             WritePrivateProfileString(section.c_str(), ("Topic" + number).c_str(), bookmarks[i].topic.c_str(),
                                       kBookmarkFile) &&
             ok;
    }
    return ok;
}

std::string BookmarkTopic(const helpproject::Topic &topic) {
    return topic.contexts.empty() ? "#" + std::to_string(topic.number) : topic.contexts.front();
}

bool GoToBookmark(Instance &instance, const Bookmark &bookmark) {
    // "#12" becomes topic number 12. Digits that do not parse, or a number outside the project's
    // topics, fall through to the jump below, which takes the string as a context; a lone "#" goes
    // there directly.
    if (bookmark.topic.size() > 1 && bookmark.topic[0] == '#') {
        int n = -1;
        try {
            n = std::stoi(bookmark.topic.substr(1));
        } catch (...) {
            n = -1;
        }
        if (n >= 0 && n < static_cast<int>(instance.project().topics.size()))
            return instance.Jump("", "", "", n);
    }
    return instance.Jump("", "", bookmark.topic);
}

} // namespace viewer
