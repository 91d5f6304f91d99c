/*
 * Collects the findings of a run and prints them in the manner of a compiler. Error and Warning
 * append to one list and raise the counts, with silenced warnings dropped on the way in. Print has
 * InSourceOrder sort a copy of the list, passes each finding through FormatFinding and ends with
 * the summary line. Kinds have to be silenced before the warnings are made, while the file order
 * matters only once the findings are sorted.
 */
#include "report.h"

#include <diagnostic_format.h>

#include <algorithm>

namespace qvcheck {

const WarningKind kWarningKinds[] = {
    {"unreachable", "a topic that no contents entry, keyword or jump reaches"},
    {"ambiguous-link", "a keyword link of type 1 whose keywords find more than one topic"},
    {"link-fallback", "a keyword link that finds no topic and jumps to its topic argument instead"},
    {"keyword-not-found", "a keyword of a keyword link's list that no topic carries, where others do"},
    {"windows95-only", "a macro that only the Windows 95 viewer knows"},
    {"not-for-topics", "a RegisterRoutine of a routine that the viewer, Windows or the library calls itself"},
    {"unchecked-file", "a jump into a help file whose project is not beside it, so it cannot be checked"},
    {"empty-book", "a contents book with no entries under it"},
    {"level-skip", "a contents entry more than one level below the entry before it"},
    {"hidden-entry", "a contents entry of level 0 or above 16, which never shows"},
    {"cut-title", "a contents title that the dialog shows cut"},
    {"dropped-window", "a window named in the contents file that the Contents dialog drops"},
    {"no-title", "a topic that carries keywords but has no title"},
    {"empty-caption", "a QVBTN button without a caption, a blank square"},
    {"unknown-section", "a section of the project file that the help compiler does not know"},
    {"unknown-option", "an option that nothing reads, in [OPTIONS] or in a QVMCI window's author data"},
    {"unknown-rtf", "an RTF control word that the viewer does not know (once a word and file)"},
    {"undrawn-rtf", "an RTF control word whose look the viewer does not draw (once a word and file)"},
    {"undrawn-picture", "a picture file that the viewer does not draw (a metafile, a compressed bitmap)"},
    {"outside-file", "a topic file of [FILES] that lies outside the project's folder"},
    {"entry-loop", "entry or [CONFIG] macros whose jumps lead back to where they started"},
};
// Counted here because the header declares the array without its size, so other sources cannot
// take sizeof of it.
const size_t kWarningKindCount = sizeof kWarningKinds / sizeof kWarningKinds[0];

// The name must match a table entry exactly, case included.
bool IsWarningKind(const std::string &name) {
    for (const WarningKind &k : kWarningKinds)
        if (name == k.name)
            return true;
    return false;
}

// Errors carry no kind, so no silencing holds them back.
void Report::Error(const Place &place, const std::string &text) {
    findings_.push_back({place, true, "", text});
    ++errors_;
}

void Report::Warning(const char *kind, const Place &place, const std::string &text) {
    // A silenced warning is neither stored nor counted, so it cannot make Failed() true under
    // -Werror either.
    if (silenced_.count(kind))
        return;
    findings_.push_back({place, false, kind, text});
    ++warnings_;
}

std::vector<Finding> Report::InSourceOrder() const {
    // A file's rank: its place in the file order, else after those, in the order it came.
    std::vector<std::string> ranks = fileOrder_;
    // Gives a file's index in ranks, appending a file not met before: with the order {A, B}, a
    // finding in C gets 2.
    auto rank = [&ranks](const std::string &file) {
        auto at = std::find(ranks.begin(), ranks.end(), file);
        if (at == ranks.end())
            at = ranks.insert(ranks.end(), file);
        return at - ranks.begin();
    };
    // Ranks every file before the sort. Otherwise the comparisons would hand out the ranks, in
    // whatever order the sort makes them, and the comparator could change its answers midway.
    for (const Finding &f : findings_)
        rank(f.place.file);
    std::vector<Finding> sorted = findings_;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Finding &a, const Finding &b) {
        auto ra = rank(a.place.file), rb = rank(b.place.file);
        return ra != rb ? ra < rb : a.place.line < b.place.line;
    });
    return sorted;
}

std::string FormatFinding(const Finding &f, bool color) {
    return qvdiag::FormatDiagnostic(f.place.file, f.place.line, f.error, f.error ? f.text : f.text + " [" + f.kind + "]",
                                    color);
}

void Report::Print(std::ostream &out, bool color) const {
    for (const Finding &f : InSourceOrder())
        out << FormatFinding(f, color) << "\n";
    out << "qvcheck: " << errors_ << (errors_ == 1 ? " error, " : " errors, ") << warnings_
        << (warnings_ == 1 ? " warning" : " warnings");
    // Said only when no error is there to explain the failure.
    if (errors_ == 0 && warningsAreErrors_ && warnings_ > 0)
        out << " (-Werror: the warnings count as errors)";
    out << "\n";
}

} // namespace qvcheck
