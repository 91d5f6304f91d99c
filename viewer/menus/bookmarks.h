// Bookmarks, kept as the Windows 3.1 viewer keeps them: per help file, in one file of the
// Windows directory, WINHELP.BMK (here a profile file: a section for each help file, named
// by the file's name without its folder, in capitals; keys NameN and TopicN from 1 on). A
// bookmark names its topic by the topic's first context string (so it still finds the topic
// when the help file is built again), or by "#N", the topic's number, when it has none.
//
// Names are at most kMaxBookmarkName characters, control characters read as blanks, blanks
// at the ends dropped; a name used already is given to the new topic (no two bookmarks of a
// help file share a name). At most kMaxBookmarks a help file are kept; reading stops at the
// first number missing.
#pragma once

#include <help_project.h>
#include <windows.h>

#include <string>
#include <vector>

namespace viewer {

class Instance;

inline constexpr size_t kMaxBookmarkName = 63;
inline constexpr size_t kMaxBookmarks = 1000;
inline constexpr const char *kBookmarkFile = "WINHELP.BMK";

struct Bookmark {
    std::string name;
    std::string topic; // a context string, or "#N"
};

// The section of WINHELP.BMK for a help file (its path).
std::string BookmarkSection(const std::string &helpFile);
std::vector<Bookmark> ReadBookmarks(const std::string &helpFile);
// False when the file could not be written (read-only).
bool WriteBookmarks(const std::string &helpFile, const std::vector<Bookmark> &bookmarks);
// A name as it is kept (see above).
std::string CleanBookmarkName(const std::string &name);
// How a bookmark names a topic.
std::string BookmarkTopic(const helpproject::Topic &topic);
// Jumps to a bookmark's topic in the help file shown (a topic no longer there is reported
// as a jump to it is).
bool GoToBookmark(Instance &instance, const Bookmark &bookmark);

// The dialogs of the Bookmark menu, owned by the help window: Define... (names a bookmark
// for the topic shown, or deletes one) and More... (goes to one). Each answers whether
// something changed or was chosen.
bool DefineBookmark(Instance &instance);
bool ChooseBookmark(Instance &instance);

} // namespace viewer
