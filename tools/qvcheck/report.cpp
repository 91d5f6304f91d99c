#include "report.h"

namespace qvcheck {

const WarningKind kWarningKinds[] = {
    {"unreachable", "a topic that no contents entry, keyword or jump reaches"},
    {"ambiguous-link", "a keyword link of type 1 whose keywords find more than one topic"},
    {"link-fallback", "a keyword link that finds no topic and jumps to its topic argument instead"},
    {"windows95-only", "a macro that only the Windows 95 viewer knows"},
    {"not-for-topics", "a RegisterRoutine of a routine that the viewer, Windows or the library calls itself"},
    {"unchecked-file", "a jump into a help file whose project is not beside it, so it cannot be checked"},
    {"empty-book", "a contents book with no entries under it"},
    {"level-skip", "a contents entry more than one level below the entry before it"},
    {"hidden-entry", "a contents entry of level 0 or above 16, which never shows"},
    {"cut-title", "a contents title that the dialog shows cut"},
    {"dropped-window", "a window named in the contents file that the Contents dialog drops"},
    {"no-title", "a topic that carries keywords but has no title"},
    {"outside-file", "a topic file of [FILES] that lies outside the project's folder"},
    {"entry-loop", "entry or [CONFIG] macros whose jumps lead back to where they started"},
};
const size_t kWarningKindCount = sizeof kWarningKinds / sizeof kWarningKinds[0];

bool IsWarningKind(const std::string &name) {
    for (const WarningKind &k : kWarningKinds)
        if (name == k.name)
            return true;
    return false;
}

void Report::Error(const Place &place, const std::string &text) {
    findings_.push_back({place, true, "", text});
    ++errors_;
}

void Report::Warning(const char *kind, const Place &place, const std::string &text) {
    if (silenced_.count(kind))
        return;
    findings_.push_back({place, false, kind, text});
    ++warnings_;
}

std::string FormatFinding(const Finding &f) {
    std::string s = f.place.file;
    if (f.place.line > 0)
        s += "(" + std::to_string(f.place.line) + ")";
    s += f.error ? ": error: " : ": warning: ";
    s += f.text;
    if (!f.error)
        s += " [" + f.kind + "]";
    return s;
}

void Report::Print(std::ostream &out) const {
    for (const Finding &f : findings_)
        out << FormatFinding(f) << "\n";
    out << "qvcheck: " << errors_ << (errors_ == 1 ? " error, " : " errors, ") << warnings_
        << (warnings_ == 1 ? " warning" : " warnings") << "\n";
}

} // namespace qvcheck
