// A found list's entry, the one format the keyword links' Topics Found dialog and the
// full-text search's dialog and browser list: title TAB topicId, and for the full-text search
// TAB percentage (where in the topic its first hit lies). An entry holds at most
// MaxFoundEntryLength characters (search/index_format.h): the title is cut so that it fits.
#pragma once

#include "search/index_format.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int FoundEntrySize = MaxFoundEntryLength + 1;
// What a list row is read into: more than an entry holds, so that a row is read whole.
constexpr int FoundRowSize = 500;

// Writes the entry into entry (FoundEntrySize bytes); a percentage below 0 adds none. The
// topicId must leave room for a title (the callers cut it first).
void BuildFoundEntry(std::string_view title, std::string_view topicId, int percentage, char *entry);
// The length of the entry BuildFoundEntry writes for a title and topicId of these lengths,
// known before it is built.
size_t FoundEntryLength(size_t titleLength, size_t topicIdLength, int percentage);

// The topicId of an entry, cut in place: the text after its first TAB, up to the next TAB,
// without trailing blanks. position gets the number after that second TAB when there is
// one (else it is left alone). Null for an entry without a TAB.
char *FoundEntryTopicId(char *entry, int16_t &position);
