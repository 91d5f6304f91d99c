// The built-in macros of a Windows 95 viewer that do more than a line of the macro table
// (viewer/macros.cpp calls them): the keyword links, Help Topics, and the programs
// (programs.h).
//
// KLink(keywords, type, topic, window) and ALink(...): the topics whose K (KLink) or A (ALink)
// keywords hold one of the keywords (keywords.h). Type is a sum of 1 (one topic found: show
// it at once), 2 (the help files' titles beside the topics', which adds nothing while the
// keywords come from the one help file shown) and 4 (a test whether any topic is found: nothing
// is shown). None found: a jump to the topic named, else the message "There is no topic
// with the keyword "paper"."; otherwise the Topics Found dialog (topics_found.h), and the topic
// chosen is shown in the window named (the jump names it; "" for the main window).
#pragma once

#include "help_topics.h"

#include <string>

namespace viewer {
class Instance;
}

namespace viewer::win95 {

enum class LinkKind { KLink, ALink };

bool KeywordLink(Instance &instance, LinkKind kind, const std::string &keywords, long type, const std::string &topic,
                 const std::string &window);

// Contents() on a Windows 95 viewer: Help Topics on its Contents tab when the help file has a
// contents file; false (nothing done) when it has none, and the caller shows the contents topic.
bool OpenContentsTab(Instance &instance);

} // namespace viewer::win95
