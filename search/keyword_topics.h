// The keyword link lookup: fills the Topics Found dialog's list with the topics that carry
// one of the keywords of the last KLINK (K keywords) or ALINK (A keywords).
#pragma once

#include <windows.h>

constexpr WORD IDC_TOPICS_LIST = 103;

// Appends ";" to the keyword list (a buffer of size bytes; when it is full the last,
// unterminated keyword is not searched), reads the keyword section that
// KeywordRequest.associative names and puts an entry title TAB topicId for every topic
// found, other than the current one (HelpContext.lTopicNo), into list box 103 of the
// dialog, each entry once. Selects the first entry. Shows the wait cursor for the scan.
// A missing index file or section shows "Error: Unable to open index file." and leaves
// the list empty. Answers 0; the caller counts the list.
int FindKeywordTopics(HWND dialog, char *keywords, int size);
