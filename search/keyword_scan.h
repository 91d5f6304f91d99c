// The keyword matching of keyword links (KLINK, ALINK) over a keyword section of the index
// file: which lines carry one of the requested keywords.
//
// A keyword list holds keywords each followed by ";" (the lookup appends one to the last).
// Spaces in front of a keyword are dropped; a space in front of its ";" belongs to it. A
// line's keyword field (the text after its second tab) carries the keyword when "keyword;"
// stands in it right after a ";" or the second tab, or after a ";" or the second tab and
// one space. Comparison is case-sensitive, byte by byte.
#pragma once

#include "search/found_entry.h"
#include "search/index_format.h"

#include <windows.h>

#include <string_view>

// Takes the next keyword of the list: its text up to and including the next ";", without
// leading spaces (the pattern "keyword;"). False when no ";" is left.
bool NextKeywordPattern(std::string_view &list, std::string_view &pattern);

// The keyword field, given from the second tab on (that tab included), carries the
// pattern ("keyword;").
bool FieldCarriesPattern(std::string_view field, std::string_view pattern);

// The number of keywords of the list that the de-scrambled line carries; 0 for a line
// with fewer than two tabs.
int CountLineKeywords(std::string_view line, std::string_view keywords);

// The found-list entry of a line, title TAB topicId, into entry (FoundEntrySize bytes,
// search/found_entry.h). The context string is cut to MaxTopicIdLength characters, the title
// so that the entry fits.
void BuildKeywordEntry(std::string_view topicId, std::string_view title, char *entry);

// Called for each keyword of the list that a line carries, except on the current topic's
// line: the line's entry. The same line may be reported once per matching keyword.
typedef void (*KeywordTopicSink)(const char *entry, void *context);

// Reads the keyword section from the file's position up to its end marker (or the end of
// the file), numbering the lines that hold a tab from 0, and reports every match of a line
// other than line currentTopic and other than a line whose context string the readers
// refuse (IsRefusedTopicId: it holds '"' or '\\'; the line still has its number).
void ScanKeywordSection(win16::dos::File *file, std::string_view keywords, long currentTopic,
                        KeywordTopicSink sink, void *context);
