// A topic file in the help-topic subset of RTF, read alone. Invariants on a file read:
// topics numbered from 0 as they come; context strings that are not empty and hold no quote
// or backslash; embedded windows and hotspots that name a library and class, or a target;
// an error names the file; each control word the reader does not know is given once, with
// a line within the file.
#include "topic_checks.h"

#include "rtf_topics.h"

#include <algorithm>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<helpproject::Topic> topics;
    helpproject::ProjectError error;
    const std::string bytes(qvfuzz::AsText(data, size));
    std::vector<helpproject::NamedLine> unknown, undrawn;
    std::vector<helpproject::FontFace> fonts;
    helpproject::TopicFileNotes notes;
    notes.fonts = &fonts;
    notes.unknownWords = &unknown;
    notes.undrawnWords = &undrawn;
    const bool read = helpproject::ReadTopics(bytes, "topics.rtf", topics, error, {}, notes);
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
    if (!read) {
        FUZZ_CHECK(error.file == "topics.rtf" && !error.message.empty(), error.Text());
        FUZZ_CHECK(error.line >= 0 && error.line <= lines, error.Text());
        return 0;
    }
    for (size_t i = 0; i < topics.size(); ++i) {
        qvfuzz::CheckTopic(topics[i], i);
        // Every run's font is one of the file's faces, or the viewer's default.
        for (const helpproject::Paragraph &p : topics[i].paragraphs)
            for (const helpproject::Run &r : p.runs)
                FUZZ_CHECK(r.format.font >= -1 && r.format.font < static_cast<int>(fonts.size()), "a font past the table");
    }
    return 0;
}
