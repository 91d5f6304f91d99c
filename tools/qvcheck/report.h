// What qvcheck found, as help compilers print it: "FILE(LINE): error: text" or
// "FILE(LINE): warning: text [kind]", on standard output, then a summary line.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace qvcheck {

// Where something stands: the file as the author knows it (no folder) and its line (0 when
// the finding is about the whole file).
struct Place {
    std::string file;
    int line = 0;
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
    void Error(const Place &place, const std::string &text);
    void Warning(const char *kind, const Place &place, const std::string &text);

    const std::vector<Finding> &findings() const { return findings_; }
    int errors() const { return errors_; }
    int warnings() const { return warnings_; }
    // Every finding, a line each, then "qvcheck: N errors, M warnings".
    void Print(std::ostream &out) const;

private:
    std::set<std::string> silenced_;
    std::vector<Finding> findings_;
    int errors_ = 0;
    int warnings_ = 0;
};

std::string FormatFinding(const Finding &f);

} // namespace qvcheck
