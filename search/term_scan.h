// Finding a search term in the full-text section as it stands in the file, scrambled: the
// term is scrambled with the mask once per search, and the line's bytes are compared with it
// unchanged. The mask keeps the case bit (0x20) of every byte, so with Match Case off a
// letter of the term matches both cases when that bit is set on the line's byte before
// comparing. A byte equal to the mask (a de-scrambled zero) reads as a space.
//
// The scans look first at two characters of the term, its keys, and compare the whole term
// only where both stand. The keys are the term's two rarest characters by their frequency in
// English text (KeyFrequency), at least two places apart when the term is long enough (two
// neighbouring letters go together too often); spaces are never keys. Vector code where the
// processor has it (win16::VectorWidth: SSE2, AVX2 or AVX-512), plain code elsewhere.
#pragma once

#include <cstddef>

constexpr int TermSize = 255; // a term of at most 254 characters

struct ScanTerm {
    int length = 0;
    unsigned char scrambled[TermSize] = {}; // the text combined with the mask
    unsigned char fold[TermSize] = {};      // the case bit where either case of a letter matches
    int key0 = -1, key1 = -1; // the places of its keys, key0 <= key1; -1: no key (all spaces)
    long long keyScore = 0;   // how often both keys stand together: the lower, the rarer
    // A character of the term reads, scrambled, as a byte that ends a line or the text, or
    // as a zero byte: the term never stands within one line as the reading hands it out,
    // but may across a CR LF pair; FindLineWithTerm refuses it.
    bool holdsLineBytes = false;
    int width = 0; // the vectors the scans use (win16::VectorWidth when it was prepared)
};

// The term's text (length characters, already in lower case when matchCase is off) as the
// scans compare it.
void PrepareScanTerm(ScanTerm &term, const char *text, int length, bool matchCase);

// How often a byte stands in English help text, relative to the others (letters in one case
// only); the keys are the characters that make the product of two of these the smallest.
int KeyFrequency(unsigned char c);

// The term stands at p (the whole term lies before the end of the text).
bool TermAt(const ScanTerm &term, const unsigned char *p);

// The first place from from on where the term stands whole before end, or nullptr.
const unsigned char *FindTerm(const ScanTerm &term, const unsigned char *from,
                              const unsigned char *end);

// The scan of a run of the section's bytes for the first line in which the term stands,
// passing over the lines where it does not stand without finding their ends.
enum class LineScan {
    TermFound, // *lineStart: the start of the first line (from bytes on) in which it stands
    RanOut,    // not among the bytes: *lineStart is where their last line, not ended by a
               // line feed, starts, and *resume where a later scan from there goes on
    TextEnds,  // a byte 0x1A ends the text before any line in which it stands
};

// bytes[0] starts a line; the places before from were looked at by an earlier scan (which
// ran out there). A line is what the text-mode reading hands out between two line feeds; the
// term stands in a line when it stands whole between them (that it matches there as a word,
// after the first tab, is for the caller to see). Lines that the reading cuts in pieces
// contain the pieces' hits. The term must have keys and must not hold line bytes.
LineScan FindLineWithTerm(const ScanTerm &term, const unsigned char *bytes, size_t length,
                          size_t from, size_t *lineStart, size_t *resume);
