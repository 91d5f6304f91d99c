// The full-text search: one query of the Full Text Search dialog (dialog 1000) over the
// full-text section of the index file. Every topic whose line satisfies the query becomes an
// entry of the dialog's found list (103): title TAB topicId TAB percentage, in the order of
// the section's lines; the percentage tells where in the topic the first hit lies.
//
// A query has up to three terms joined by two operators (combo boxes 106 and 107). Words are
// runs of the letters A to Z and a to z; every other byte separates words. A term matches a
// word start; it matches the whole word unless it is a prefix term:
// - a term with "**" is plain, each "**" read as a "*" that is an ordinary character
//   (5** searches the word 5*);
// - otherwise a term with "*" is a prefix term, cut at its last "*" (pr*nt searches the
//   prefix pr, and a lone "*" matches every topic).
//
// Decisions on values outside the dialog's ranges:
// - an operator combo box without a selection (or any code other than 0 to 3) joins as AND;
// - a topic that does not fit PreviouslyFound any more stays in the list and is counted,
//   but a later search with Previously does not find it;
// - a percentage is at most 99, also for a hit at the very end of an empty searched text.
#pragma once

#include <windows.h>

// The controls of dialog 1000 that the search reads and fills.
constexpr int IDC_FULLTEXT_TERM1 = 102;
constexpr int IDC_FULLTEXT_LIST = 103;
constexpr int IDC_FULLTEXT_TERM2 = 104;
constexpr int IDC_FULLTEXT_TERM3 = 105;
constexpr int IDC_FULLTEXT_OP1 = 106;
constexpr int IDC_FULLTEXT_OP2 = 107;
constexpr int IDC_FULLTEXT_MATCH_CASE = 109;
constexpr int IDC_FULLTEXT_ALL_TOPICS = 110;
constexpr int IDC_FULLTEXT_PREVIOUSLY = 111;
constexpr int IDC_FULLTEXT_INDICATE = 112;
constexpr int IDC_FULLTEXT_ALL_TEXT = 114;
constexpr int IDC_FULLTEXT_TITLES_ONLY = 115;
constexpr int IDC_FULLTEXT_NEAR_WORDS = 117;
constexpr int IDC_FULLTEXT_GROUP_LEFT = 160;
constexpr int IDC_FULLTEXT_GROUP_RIGHT = 161;

// The operators, as the combo boxes list them (strings 100 to 103).
constexpr int OperatorAnd = 0;
constexpr int OperatorOr = 1;
constexpr int OperatorNear = 2;
constexpr int OperatorButNot = 3;

// The most topics the 16-bit count of a search holds.
constexpr WORD FoundCountLimit = 0xFFFF;

// Runs the query that the dialog's controls hold: fills list 103 and selects its first
// entry, sets FoundPosition to -1, IndicatePosition from check box 112, and PreviouslyFound
// (search/full_text_values.h). Answers the number of topics found; a count past what 16 bits
// hold never wraps: the answer stops at FoundCountLimit, and *found (when given) holds the
// whole count. A missing index file shows "Error: Unable to open index file." and answers 0
// with the list empty.
WORD FindFullText(HWND dialog, DWORD *found = nullptr);

// What the dialog's count (175) says of found topics: "No Topics Found", "1 Topic Found",
// "N Topics Found", and past what the 16-bit count holds "More than 65535 Topics Found".
void FoundCountText(DWORD found, char *text, size_t size);

// The word rule: A to Z and a to z are letters, every other byte is not.
bool IsWordLetter(unsigned char c);

// The hit accepted last on a line: start up to, not including, end; start null when none.
struct PreviousHit {
    const char *start = nullptr;
    const char *end = nullptr;
};

// A candidate hit starting at candidate is near the previous hit on the same text: at most
// nearWords non-letters lie from the candidate up to the previous hit, or at most
// nearWords - 1 from the character after the character right after the previous hit up to
// and including the candidate's first one. False without a previous hit, for a candidate
// that starts within it, and always for nearWords 0. The text is read combined with mask
// (IndexMask for a scrambled line). Counting stops once it passes nearWords.
bool IsNear(const char *candidate, const PreviousHit &previous, WORD nearWords,
            unsigned char mask = 0);
