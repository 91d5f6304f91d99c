// The project file itself: its sections and the options of [OPTIONS] must be ones the help
// compiler knows, or nothing reads what stands under a misspelt name ([CONFIGS] and its
// CreateButton lines, TITEL=...).
#include "checker.h"

#include <algorithm>
#include <iterator>

namespace qvcheck {
namespace {

// The sections of a help project (those the viewer reads and those it passes over).
constexpr const char *kSections[] = {"OPTIONS", "FILES",   "CONFIG",  "WINDOWS", "MAP",   "ALIAS",
                                     "BITMAPS", "BAGGAGE", "BUILDTAGS", "EXCLUDE", "INCLUDE", "MACROS"};

// The options of [OPTIONS] that the help compilers take (the viewer reads TITLE and CONTENTS).
constexpr const char *kOptions[] = {
    "BMROOT",  "BUILD",    "CHARSET",  "CITATION", "CNT",       "COMPRESS",   "CONTENTS",     "COPYRIGHT",
    "DBCS",    "DEFFONT",  "ERRORLOG", "FORCEFONT", "FTS",      "HCW",        "HLP",          "ICON",
    "IGNORE",  "INDEX_SEPARATORS", "LANGUAGE", "LCID", "MAPFONTSIZE", "MULTIKEY", "NOTES",   "OLDKEYPHRASE",
    "OPTCDROM", "PREFIX",  "REPLACE",  "REPORT",   "REVISIONS", "ROOT",       "TITLE",        "TMPDIR",
    "WARNING",
};

bool Listed(const char *const *begin, const char *const *end, const std::string &upper) {
    return std::any_of(begin, end, [&](const char *name) { return upper == name; });
}

} // namespace

void Checker::CheckProjectNames() {
    const helpproject::HelpProject &p = main_.project;
    for (const helpproject::NamedLine &s : p.sections)
        if (!Listed(std::begin(kSections), std::end(kSections), UpperAscii(s.name)))
            report_.Warning("unknown-section", {s.file, s.line},
                            "the help compiler knows no section [" + s.name + "]: nothing reads the lines under it");
    for (const helpproject::NamedLine &o : p.options)
        if (!Listed(std::begin(kOptions), std::end(kOptions), UpperAscii(o.name)))
            report_.Warning("unknown-option", {o.file, o.line},
                            "the help compiler knows no option " + o.name + " in [OPTIONS]: nothing reads it");
}

} // namespace qvcheck
