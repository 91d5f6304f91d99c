// How the viewer's lists name a topic (History, Search, the Windows 95 viewer's Topics Found
// and Help Topics).
#pragma once

#include <help_project.h>

#include <string>

namespace viewer {

// A topic as a list names it: its title, else its first context string, else "Topic N".
std::string TopicName(const helpproject::Topic &topic);

} // namespace viewer
