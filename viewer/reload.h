// Reading a help file again while a viewer instance shows it (qvview --watch): which topic
// the instance shows afterwards, and the instance made afresh in the place of the old one.
//
// The nearest topic to the one shown: the topic that now has the first of its context
// strings that still names a topic (a topic moved elsewhere in its file, or into another
// topic file, is followed); else, when none of them is left (the topic was removed, or had
// none), the topic of the same number, or the last topic when there are fewer now.
//
// Viewer::Reopen closes the instances first, all of them, then starts a fresh instance on
// each one's new reading, in its place among the instances and under its number, so `use N`
// and the order of the instances stay as they were. Closing is what the person's Close does:
// the window place is written, DW_TERM sent, the windows (also the libraries' windows owned
// by the help window) destroyed and the libraries given up, so a library that no instance
// uses any more is freed (its WEP runs) and loaded again, from its file as it is now, by the
// fresh instance. The fresh instance reads the window place back, runs [CONFIG] and then
// shows its topic (with its entry macros) instead of the contents topic. Everything an
// instance kept (the libraries' records of its task, the Windows 95 viewer's Help Topics,
// the buttons) starts afresh, as for a help file opened anew. The caller makes sure that no
// call into a library and no modal loop runs (Viewer::CallOrLoopRunning): their code could
// be on the stack.
#pragma once

#include "help_files.h"

#include <help_project.h>

#include <string>

namespace viewer {

class Instance;

struct NearestTopic {
    int topic = -1;     // -1: the help file has no topics
    bool byContext = false; // found by one of its context strings (else by its number)
    std::string context; // the context string it was found by
};

// The topic of now nearest to topic `shown` of before (-1: none was shown, which gives the
// contents topic of now).
NearestTopic FindNearestTopic(const helpproject::HelpProject &before, int shown, const helpproject::HelpProject &now);

// One instance to be made afresh on a help file read again, showing a topic of it.
struct Reopening {
    Instance *instance = nullptr; // the one shown now; replaced
    HelpFile file;
    int topic = -1;               // -1: its contents topic
    // It is the topic shown (found by its context string): the fresh instance shows it from
    // where the old one had scrolled to, as far as the new text goes.
    bool sameTopic = false;
    Instance *fresh = nullptr;    // set by Reopen: the new one, or nullptr (error says why)
    std::string error;
};

} // namespace viewer
