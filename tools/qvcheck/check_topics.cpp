// What the topics themselves hold: embedded windows whose library, class or author data is
// wrong, pictures that are not there or that the viewer does not draw, keywords without a
// title, RTF control words the viewer does not know or does not draw, and topics that nothing
// reaches.
#include "checker.h"
#include "library_exports.h"

#include <path_case.h>
#include <picture_file.h>
#include <rtf_topics.h>

#include <algorithm>
#include <iterator>

namespace qvcheck {
// Each window passes a series of gates: known library, matching class, a '|' in the author data,
// then the checks of the two halves. A failed gate ends the work on that window, so a wrong class
// does not also bring complaints about author data meant for another class.
void Checker::CheckEmbeddedWindows() {
    for (const helpproject::Topic &t : main_.project.topics)
        for (const helpproject::EmbeddedWindowRef &w : t.windows) {
            // A window without a line of its own (0) is reported at its topic's line, so the
            // finding still points into the right file.
            Place place{t.file, w.line > 0 ? w.line : t.line, t.number};
            const KnownLibrary *library = FindKnownLibrary(w.library);
            if (library == nullptr) {
                std::filesystem::path found = helpproject::FindNoCase(main_.dir, helpproject::DosName(w.library));
                std::error_code ec;
                // The error_code overload makes a failing file system query count as "not a file"
                // instead of throwing and ending the whole run.
                if (found.empty() || !std::filesystem::is_regular_file(found, ec))
                    report_.Error(place, "the embedded window's library " + w.library + " is not beside the help file");
                continue; // another library: its classes are its own
            }
            if (!helpproject::EqualNoCase(w.className, library->className)) {
                report_.Error(place, w.library + " has no window class " + Quoted(w.className) + " (it has " +
                                         library->className + ")");
                continue;
            }
            // Only the first bar separates the halves; later ones belong to the second half.
            // "Print|!Foo(1|2)" gives the caption "Print" and "!Foo(1|2)", which becomes
            // "Foo(1,2)" below.
            const size_t bar = w.authorData.find('|');
            if (bar == std::string::npos) {
                report_.Error(place, std::string("the ") + library->className + " window's author data " +
                                         Quoted(w.authorData) + " has no '|'" +
                                         (std::string(library->className) == "QVBTN"
                                              ? ": the button shows \"error!\" and does nothing"
                                              : ": the media window opens a file named \"error!\""));
                continue;
            }
            const std::string first = TrimBlanks(w.authorData.substr(0, bar));
            std::string second = TrimBlanks(w.authorData.substr(bar + 1));
            if (std::string(library->className) == "QVBTN") {
                if (first.empty())
                    report_.Warning("empty-caption", place,
                                    "the QVBTN button has no caption before its '|': it is a blank square of 12 by 12 "
                                    "pixels");
                // The button's macro: a "!" in front dropped, further bars standing for commas.
                if (!second.empty() && second[0] == '!')
                    second.erase(0, 1);
                // The commas must be back before CheckMacroText sees the text, since it is given
                // the macro as it will be run.
                for (char &c : second)
                    if (c == '|')
                        c = ',';
                // Tested after the "!" is gone, so "OK|!" is reported here just like "OK|".
                if (second.empty())
                    report_.Error(place, "the QVBTN button " + Quoted(first) + " has no macro to run");
                else
                    CheckMacroText(second, place);
            } else {
                // For the media window the half before the bar holds the options and the half
                // after it the file name. The options are checked even when the file turns out to
                // be missing.
                CheckMediaOptions(first, place);
                std::filesystem::path media = helpproject::FindNoCase(main_.dir, helpproject::DosName(second));
                std::error_code ec;
                // An empty name counts as missing whatever the look-up returned for it.
                if (second.empty() || media.empty() || !std::filesystem::is_regular_file(media, ec))
                    report_.Error(place, "the QVMCI window's media file " + Quoted(second) +
                                             " is not there (looked for beside the help file)");
            }
        }
}

// The media window looks for each of its option words anywhere in the options (upper-cased):
// a word of the options that holds none of them does nothing.
void Checker::CheckMediaOptions(const std::string &options, const Place &place) {
    static const char *const known[] = {"PLAY", "REPEAT", "NOPLAYBAR", "NOMENU"};
    // Upper-casing changes bytes in place and keeps the length, so offsets found in upper also cut
    // the author's own spelling out of options for the message.
    const std::string upper = UpperAscii(options);
    size_t start = 0;
    // Words are runs of the letters A to Z; anything else separates them. "play, loop" gives PLAY
    // at 0 to 4, an empty word at the comma and another at the blank, then LOOP at 6 to 10, which
    // is reported as "loop".
    while (start < upper.size()) {
        size_t end = start;
        while (end < upper.size() && upper[end] >= 'A' && upper[end] <= 'Z')
            ++end;
        const std::string word = upper.substr(start, end - start);
        // The test is containment, not equality: AUTOPLAY passes because PLAY stands inside it,
        // while PLA is reported.
        if (!word.empty() && std::none_of(std::begin(known), std::end(known), [&](const char *option) {
                return word.find(option) != std::string::npos;
            }))
            report_.Warning("unknown-option", place,
                            "the QVMCI option " + Quoted(options.substr(start, end - start)) +
                                " is none of PLAY, REPEAT, NOPLAYBAR and NOMENU: the media window does nothing for it");
        // When no letter stands at start, end has not moved; stepping one past it is what keeps
        // the loop from running forever.
        start = end == start ? end + 1 : end;
    }
}

// A title of nothing but spaces counts as none. The message names the topic by its first context
// string, or by its number when it has no context.
void Checker::CheckTitles() {
    for (const helpproject::Topic &t : main_.project.topics)
        if (TrimBlanks(t.title).empty() && (!t.keywords.empty() || !t.associativeKeywords.empty()))
            report_.Warning("no-title", {t.file, t.line},
                            "the topic " + Quoted(t.contexts.empty() ? std::to_string(t.number) : t.contexts.front()) +
                                " carries keywords but has no title: it is a blank row in the Topics Found list");
}

// Nothing is parsed here: both lists were gathered when the project was read, and each entry
// becomes one warning at the place it carries.
void Checker::CheckControlWords() {
    for (const helpproject::NamedLine &w : main_.project.unknownControlWords)
        report_.Warning("unknown-rtf", {w.file, w.line},
                        "the viewer does not know the RTF control word \\" + w.name +
                            " and ignores it, here and wherever else this file uses it");
    for (const helpproject::NamedLine &w : main_.project.undrawnControlWords)
        report_.Warning("undrawn-rtf", {w.file, w.line},
                        "the viewer does not draw \\" + w.name + " (" +
                            std::string(helpproject::UndrawnControlWordMeaning(w.name)) +
                            "): it shows the text without it, here and wherever else this file uses it");
}

// A project's pictures are files beside it, read as the viewer reads them when it shows the
// topic; a compiled file holds its own.
void Checker::CheckPictures() {
    if (main_.project.IsCompiled())
        return;
    for (const helpproject::Topic &t : main_.project.topics)
        for (const helpproject::PictureRef &picture : t.pictures) {
            Place place{t.file, picture.line > 0 ? picture.line : t.line, t.number};
            std::string problem;
            // A picture that can be read returns something other than null and needs no finding;
            // otherwise problem holds the reason, worded to follow the file name in a sentence.
            if (helpproject::ReadPictureFile(main_.dir, picture.file, problem) != nullptr)
                continue;
            // The reader's wording decides the severity: exactly this text makes an error, any
            // other reason a warning. Rewording it in ReadPictureFile without changing it here
            // would turn missing files into "undrawn-picture" warnings.
            if (problem == "is not there")
                report_.Error(place, "the picture file " + Quoted(picture.file) +
                                         " is not there (looked for beside the help file)");
            else
                report_.Warning("undrawn-picture", place,
                                "the picture file " + Quoted(picture.file) + " " + problem +
                                    ": the viewer shows nothing in its place");
        }
}

// Judges the marks gathered in reached_, so it has to come after every check that calls
// MarkReached; run earlier, it would report topics whose jumps had not been followed yet.
void Checker::CheckReach() {
    const helpproject::HelpProject &p = main_.project;
    // The contents topic needs no link. With no topics there is none to ask for, and MarkReached
    // ignores a number out of range.
    if (!p.topics.empty())
        MarkReached(p.ContentsTopic());
    for (const helpproject::Topic &t : p.topics) {
        if (!t.keywords.empty() || !t.associativeKeywords.empty())
            MarkReached(t.number);
    }
    // The index is not checked here as it is in MarkReached: topic numbers must lie below
    // topics.size(), the size reached_ was given in the constructor.
    for (const helpproject::Topic &t : p.topics)
        if (!reached_[t.number])
            report_.Warning("unreachable", {t.file, t.line},
                            "nothing reaches the topic " +
                                Quoted(t.contexts.empty() ? std::to_string(t.number) : t.contexts.front()) +
                                ": no contents entry, keyword or jump leads to it");
}

} // namespace qvcheck
