// The compiled help file reader, as the viewer, qvindex and qvcheck read a .HLP: the input is
// the whole file. Invariants: a refusal names a problem at an offset within the file; what is
// read has topics numbered from 0 whose runs, hotspots, objects, browse sequences and
// contexts name what is there; bitmaps hold all their rows; the help project model made of it
// keeps the project reader's topic invariants and finds every context string again.
#include "topic_checks.h"

#include "compiled_help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes = qvfuzz::AsText(data, size);
    compiledhelp::ReadResult r = compiledhelp::ReadCompiledHelp(bytes, "FUZZ.HLP");
    if (!r.ok()) {
        FUZZ_CHECK(!r.error.problem.empty(), "a refusal without a problem");
        FUZZ_CHECK(r.error.offset <= size, "a problem past the end: " + r.error.Text());
        return 0;
    }
    const compiledhelp::CompiledHelp &c = *r.help;
    const int topics = static_cast<int>(c.topics.size());
    FUZZ_CHECK(topics > 0, "a file without topics was read");
    FUZZ_CHECK(c.contentsTopic >= -1 && c.contentsTopic < topics, "contents topic");
    for (const auto &[hash, topic] : c.contexts)
        FUZZ_CHECK(topic >= 0 && topic < topics, "context of no topic");
    for (int i = 0; i < topics; ++i) {
        const compiledhelp::Topic &t = c.topics[static_cast<size_t>(i)];
        FUZZ_CHECK(t.number == i, "topic number");
        FUZZ_CHECK(t.browsePrevious >= -1 && t.browsePrevious < topics && t.browseNext >= -1 && t.browseNext < topics,
                   "browse sequence");
        for (const compiledhelp::Hotspot &h : t.hotspots)
            FUZZ_CHECK(h.topicNumber >= -1 && h.topicNumber < topics, "a jump to no topic");
        for (const compiledhelp::Paragraph &p : t.paragraphs)
            for (const compiledhelp::Run &run : p.runs) {
                FUZZ_CHECK(run.font >= -1 && run.font < static_cast<int>(c.fonts.size()), "font");
                FUZZ_CHECK(run.hotspot >= -1 && run.hotspot < static_cast<int>(t.hotspots.size()), "hotspot");
                if (run.kind == compiledhelp::Run::Kind::Picture)
                    FUZZ_CHECK(run.object >= 0 && run.object < static_cast<int>(t.pictures.size()), "picture");
                if (run.kind == compiledhelp::Run::Kind::Window)
                    FUZZ_CHECK(run.object >= 0 && run.object < static_cast<int>(t.windows.size()), "window");
            }
    }
    for (const auto &[number, picture] : c.pictures)
        for (const compiledhelp::Image &image : picture->images)
            if (image.kind != compiledhelp::Image::Kind::Metafile) {
                FUZZ_CHECK(image.bits.size() >= image.RowBytes() * static_cast<size_t>(image.height),
                           "a bitmap shorter than its rows");
                image.Pixel(image.width - 1, image.height - 1);
            }
    const helpproject::HelpProject p = helpproject::ProjectFromCompiled(r.help, "FUZZ.HLP");
    FUZZ_CHECK(p.TopicCount() == c.topics.size(), "topics lost in the model");
    qvfuzz::CheckEveryTopicReads(p, true);
    return 0;
}
