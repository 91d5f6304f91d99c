// What the topics themselves hold: embedded windows whose library, class or author data is
// wrong, keywords without a title, and topics that nothing reaches.
#include "checker.h"
#include "library_exports.h"

#include <path_case.h>

namespace qvcheck {
// Three separate checks over the main project's topics. Embedded windows are judged by their
// library, then its class, then the author data, each step resting on the one before; a button's
// macro goes on to CheckMacroText and can mark topics as reached. CheckReach therefore has to run
// after the checks that follow jumps, contents entries and macros, since it only reads what they
// left in reached_.
void Checker::CheckEmbeddedWindows() {
    for (const helpproject::Topic &t : main_.project.topics)
        for (const helpproject::EmbeddedWindowRef &w : t.windows) {
            // A window without a line of its own is reported at its topic's line.
            Place place{t.file, w.line > 0 ? w.line : t.line};
            const KnownLibrary *library = FindKnownLibrary(w.library);
            // Outside the table nothing is known of the classes or the author data, so only the
            // file's presence is checked.
            if (library == nullptr) {
                std::filesystem::path found = helpproject::FindNoCase(main_.dir, helpproject::DosName(w.library));
                std::error_code ec;
                if (found.empty() || !std::filesystem::is_regular_file(found, ec))
                    report_.Error(place, "the embedded window's library " + w.library + " is not beside the help file");
                continue; // another library: its classes are its own
            }
            if (!helpproject::EqualNoCase(w.className, library->className)) {
                report_.Error(place, w.library + " has no window class " + Quoted(w.className) + " (it has " +
                                         library->className + ")");
                continue;
            }
            // The first bar parts the caption from the rest; later ones belong to the second half.
            const size_t bar = w.authorData.find('|');
            if (bar == std::string::npos) {
                report_.Error(place, std::string("the ") + library->className + " window's author data " +
                                         Quoted(w.authorData) + " has no '|'" +
                                         (std::string(library->className) == "QVBTN"
                                              ? ": the button shows \"error!\" and does nothing"
                                              : ": the media window opens a file named \"error!\""));
                continue;
            }
            // Trimmed before the "!" is looked for, which is expected at the very start.
            std::string second = TrimBlanks(w.authorData.substr(bar + 1));
            if (std::string(library->className) == "QVBTN") {
                // The button's macro: a "!" in front dropped, further bars standing for commas.
                if (!second.empty() && second[0] == '!')
                    second.erase(0, 1);
                // "Print|!Run(1|2)" is split at its first bar, loses the "!" and becomes
                // "Run(1,2)", which is then parsed like other macros.
                for (char &c : second)
                    if (c == '|')
                        c = ',';
                if (second.empty())
                    report_.Error(place, "the QVBTN button " + Quoted(TrimBlanks(w.authorData.substr(0, bar))) +
                                             " has no macro to run");
                else
                    CheckMacroText(second, place);
            } else {
                std::filesystem::path media = helpproject::FindNoCase(main_.dir, helpproject::DosName(second));
                std::error_code ec;
                // An empty name counts as missing, and so does a directory of that name.
                if (second.empty() || media.empty() || !std::filesystem::is_regular_file(media, ec))
                    report_.Error(place, "the QVMCI window's media file " + Quoted(second) +
                                             " is not there (looked for beside the help file)");
            }
        }
}

void Checker::CheckTitles() {
    for (const helpproject::Topic &t : main_.project.topics)
        if (TrimBlanks(t.title).empty() && (!t.keywords.empty() || !t.associativeKeywords.empty()))
            report_.Warning("no-title", {t.file, t.line},
                            "the topic " + Quoted(t.contexts.empty() ? std::to_string(t.number) : t.contexts.front()) +
                                " carries keywords but has no title: it is a blank row in the Topics Found list");
}

void Checker::CheckReach() {
    const helpproject::HelpProject &p = main_.project;
    // The first screen needs no link to it. The test keeps ContentsTopic from being asked in a
    // project without topics.
    if (!p.topics.empty())
        MarkReached(p.ContentsTopic());
    // A keyword is enough to be reached, whether or not a link in the project uses it.
    for (const helpproject::Topic &t : p.topics) {
        if (!t.keywords.empty() || !t.associativeKeywords.empty())
            MarkReached(t.number);
    }
    // A separate loop, after the marks are complete. Jumps count wherever they stand, so two
    // topics that lead only to each other both pass as reached.
    for (const helpproject::Topic &t : p.topics)
        if (!reached_[t.number])
            report_.Warning("unreachable", {t.file, t.line},
                            "nothing reaches the topic " +
                                Quoted(t.contexts.empty() ? std::to_string(t.number) : t.contexts.front()) +
                                ": no contents entry, keyword or jump leads to it");
}

} // namespace qvcheck
