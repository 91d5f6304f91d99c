// The browse sequences of a help project's topic files: the topics that carry a "+" footnote
// (TopicEntry::browseSequence), linked through TopicEntry::browsePrevious and browseNext (a
// compiled file keeps these links itself). The topic files' source links them when its scan
// is done (topic_files.cpp): a sequence may run through them all.
//
// The footnote's text is "name:order" or "order": the topics of one name (the text before the
// last ":", without the blanks around it; none when there is no ":") form one sequence, in
// the order of the text after it (compared without regard to case, so "005" before "010";
// "auto" or nothing for all of them keeps the order of the topic files), topics of the same
// order in the order of the topic files. A topic's first "+" footnote counts. The first topic
// of a sequence has no previous one, the last no next one; a topic without a "+" footnote is
// in no sequence.
#pragma once

#include "help_project.h"

#include <vector>

namespace helpproject {

void LinkBrowseSequences(TopicEntries &topics);

} // namespace helpproject
