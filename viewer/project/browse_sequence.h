// The browse sequences of a help project's topic files: the topics that carry a "+" footnote,
// linked through Topic::browsePrevious and Topic::browseNext (a compiled file keeps these
// links itself).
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

void LinkBrowseSequences(std::vector<Topic> &topics);

} // namespace helpproject
