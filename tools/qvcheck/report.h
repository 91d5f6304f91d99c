// What qvcheck found, as compilers print it (tools/diagnostics): "FILE(LINE): error: text"
// or "FILE(LINE): warning: text [kind]", in the order of the files and, within each, of their
// lines, then a summary line; all of it on the standard error.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace qvcheck {

// Where something stands: the file as the author knows it (no folder), its line (0 when the
// finding is about the whole file), and the topic it stands in (-1 outside any topic: the
// project file, the contents file, the button bar), which a keyword link leaves out.
struct Place {
    std::string file;
    int line = 0;
    int topic = -1;
};

struct Finding {
    Place place;
    bool error = false;
    std::string kind; // the name a warning is silenced by (-Wno-KIND); empty for errors
    std::string text;
};

// The kinds of warning, each with what it means (qvcheck --help lists them).
struct WarningKind {
    const char *name;
    const char *meaning;
};
extern const WarningKind kWarningKinds[];
extern const size_t kWarningKindCount;
bool IsWarningKind(const std::string &name);

class Report {
public:
    void Silence(const std::string &kind) { silenced_.insert(kind); }
    // -Werror: the warnings count as errors for the exit status.
    void SetWarningsAreErrors(bool on) { warningsAreErrors_ = on; }
    // The order of the files in the printout (the project file, its topic files, the
    // contents and index files); the findings of other files follow, in the order they came.
    void SetFileOrder(std::vector<std::string> files) { fileOrder_ = std::move(files); }
    void Error(const Place &place, const std::string &text);
    void Warning(const char *kind, const Place &place, const std::string &text);

    // Every finding, in the order they were made.
    const std::vector<Finding> &findings() const { return findings_; }
    // Every finding in the order of the printout: by file, then by line.
    std::vector<Finding> InSourceOrder() const;
    int errors() const { return errors_; }
    int warnings() const { return warnings_; }
    bool Failed() const { return errors_ > 0 || (warningsAreErrors_ && warnings_ > 0); }
    // Every finding, a line each, in source order, then "qvcheck: N errors, M warnings".
    void Print(std::ostream &out, bool color = false) const;

private:
    std::set<std::string> silenced_;
    std::vector<std::string> fileOrder_;
    std::vector<Finding> findings_;
    int errors_ = 0;
    int warnings_ = 0;
    bool warningsAreErrors_ = false;
};

std::string FormatFinding(const Finding &f, bool color = false);

} // namespace qvcheck
