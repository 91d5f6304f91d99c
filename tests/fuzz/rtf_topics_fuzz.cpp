// A topic file in the help-topic subset of RTF, read alone. Invariants on a file read:
// topics numbered from 0 as they come; context strings that are not empty and hold no quote
// or backslash; embedded windows and hotspots that name a library and class, or a target;
// an error names the file; each control word the reader does not know is given once, with
// a line within the file. And the scan of the file agrees with reading it whole: the same
// problem at the same line, or the same topics' entries, in places that follow one another
// within the file, the same faces joined, each topic read by itself from its place the whole
// file's topic (its fonts the same faces, none joined anew).
#include "topic_checks.h"

#include "rtf_topics.h"

#include <algorithm>
#include <set>

namespace {

// What a read of the file notes beside its topics.
struct Notes {
    std::vector<helpproject::NamedLine> unknown, undrawn;
    std::vector<helpproject::FontFace> fonts;
    helpproject::TopicFileNotes Given() { return {&fonts, &unknown, &undrawn}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<helpproject::Topic> topics;
    helpproject::ProjectError error;
    const std::string bytes(qvfuzz::AsText(data, size));
    Notes whole;
    const bool read = helpproject::ReadTopics(bytes, "topics.rtf", topics, error, {}, whole.Given());
    const std::vector<helpproject::NamedLine> &unknown = whole.unknown, &undrawn = whole.undrawn;
    const std::vector<helpproject::FontFace> &fonts = whole.fonts;
    const long lines = 1 + std::count(bytes.begin(), bytes.end(), '\n');
    std::set<std::string> seen;
    for (const helpproject::NamedLine &word : unknown) {
        FUZZ_CHECK(word.file == "topics.rtf" && !word.name.empty() && !helpproject::IsKnownControlWord(word.name) &&
                       word.line >= 1 && word.line <= lines,
                   word.name);
        FUZZ_CHECK(seen.insert(word.name).second, word.name);
    }
    for (const helpproject::NamedLine &word : undrawn) {
        FUZZ_CHECK(word.file == "topics.rtf" && helpproject::IsUndrawnControlWord(word.name) && word.line >= 1 &&
                       word.line <= lines && !seen.count(word.name),
                   word.name);
        FUZZ_CHECK(seen.insert(word.name).second, word.name);
    }

    std::vector<std::pair<helpproject::TopicEntry, helpproject::TopicPlace>> scanned;
    helpproject::TopicStarts starts;
    helpproject::ProjectError scanError;
    Notes scanNotes;
    const bool scan = helpproject::ScanTopics(
        bytes, "topics.rtf", 0,
        [&scanned](helpproject::TopicEntry &&entry, const helpproject::TopicPlace &place) {
            scanned.emplace_back(std::move(entry), place);
        },
        starts, scanError, {}, scanNotes.Given());
    FUZZ_CHECK(scan == read, "the scan and the whole read disagree on whether the file reads");
    FUZZ_CHECK(scanNotes.unknown == unknown, "the scan meets other unknown control words");
    FUZZ_CHECK(scanNotes.undrawn == undrawn, "the scan meets other control words not drawn");
    FUZZ_CHECK(scanNotes.fonts == fonts, "the scan joins other faces");
    if (!read) {
        FUZZ_CHECK(error.file == "topics.rtf" && !error.message.empty(), error.Text());
        FUZZ_CHECK(error.line >= 0 && error.line <= lines, error.Text());
        FUZZ_CHECK(scanError.Text() == error.Text(), "the scan meets another problem: " + scanError.Text());
        return 0;
    }
    FUZZ_CHECK(scanned.size() == topics.size(), "the scan finds another number of topics");
    size_t end = 0;
    for (size_t i = 0; i < topics.size(); ++i) {
        qvfuzz::CheckTopic(topics[i], i);
        // Every run's font is one of the file's faces, or the viewer's default.
        for (const helpproject::Paragraph &p : topics[i].paragraphs)
            for (const helpproject::Run &r : p.runs)
                FUZZ_CHECK(r.format.font >= -1 && r.format.font < static_cast<int>(fonts.size()), "a font past the table");
        const auto &[entry, place] = scanned[i];
        FUZZ_CHECK(entry == static_cast<const helpproject::TopicEntry &>(topics[i]), "the scan's entry differs");
        FUZZ_CHECK(end <= place.begin && place.begin <= place.end && place.end <= bytes.size() &&
                       place.start < starts.size(),
                   "a place out of order or outside the file");
        end = place.end;
        helpproject::Topic again;
        helpproject::ProjectError againError;
        FUZZ_CHECK(helpproject::ReadTopicAt(std::string_view(bytes).substr(place.begin, place.end - place.begin),
                                            "topics.rtf", place, starts, &scanNotes.fonts, static_cast<int>(i), again, againError),
                   "a topic that does not read from its place: " + againError.Text());
        FUZZ_CHECK(again == topics[i], "a topic read from its place differs from the whole file's");
    }
    FUZZ_CHECK(scanNotes.fonts == fonts, "a topic read from its place joins faces the scan did not");
    return 0;
}
