// What points into the topics: |CONTEXT (context hashes), |CTXOMAP ([MAP] numbers), |TTLBTREE
// (titles), |TopicId (context strings kept by 4.0 compilers), the keyword trees and |TOMAP.
#include "readers.h"

namespace compiledhelp {

void ReadContexts(const InternalFile &context, const TopicPlaces &places, CompiledHelp &help) {
    ForEachLeafEntry(context.Reader(), [&](ByteReader &page) {
        const uint32_t hash = page.U32();
        const uint32_t offset = page.U32();
        const int topic = places.TopicAt(offset);
        // A negative answer from TopicAt means the offset leads to no topic, and the entry is
        // dropped. Both fields are read before this test, so a dropped entry is still consumed
        // whole.
        if (topic >= 0)
            help.contexts.emplace(hash, topic);
    });
}

void ReadMapIds(const InternalFile &ctxomap, const TopicPlaces &places, CompiledHelp &help) {
    ByteReader r = ctxomap.Reader();
    const uint16_t count = r.U16();
    // The offset is read inside the TopicAt call, before the test, so an entry without a topic
    // still moves the reader on by its full eight bytes and the next id is read from the right
    // place.
    for (uint16_t i = 0; i < count; ++i) {
        const int32_t id = r.I32();
        const int topic = places.TopicAt(r.U32());
        if (topic >= 0)
            help.mapIds.emplace(id, topic);
    }
}

void ReadTitles(const InternalFile &titles, const TopicPlaces &places, std::vector<Topic> &topics) {
    ForEachLeafEntry(titles.Reader(), [&](ByteReader &page) {
        const uint32_t offset = page.U32();
        std::string title = page.CString();
        const int topic = places.TopicAt(offset);
        // The first title that isn't empty wins: a later entry for the same topic changes nothing,
        // while an empty one leaves the topic open to a later title.
        if (topic >= 0 && topics[static_cast<size_t>(topic)].title.empty())
            topics[static_cast<size_t>(topic)].title = std::move(title);
    });
}

void ReadTopicNames(const InternalFile &topicIds, const TopicPlaces &places, CompiledHelp &help) {
    ForEachLeafEntry(topicIds.Reader(), [&](ByteReader &page) {
        const uint32_t offset = page.U32();
        std::string name = page.CString();
        // The name is stored under its hash, the kind of key ReadContexts uses. std::move is only
        // a cast here, so the hash is taken from the intact name whichever argument is evaluated
        // first.
        if (places.TopicAt(offset) >= 0 && !name.empty())
            help.contextNames.emplace(ContextHash(name), std::move(name));
    });
}

void ReadKeywords(const InternalFile &tree, const InternalFile &data, const TopicPlaces &places,
                  std::vector<Topic> &topics, bool associative) {
    const ByteReader offsets = data.Reader();
    ForEachLeafEntry(tree.Reader(), [&](ByteReader &page) {
        std::string keyword = page.CString();
        const int16_t count = page.I16();
        const uint32_t at = page.U32();
        // This test has to come before the cast below, where a count of -1 would turn into the
        // largest size_t.
        if (count < 0)
            page.Fail("gives the keyword \"" + keyword + "\" a negative count");
        ByteReader list = offsets.Sub(at, static_cast<size_t>(count) * 4, "the topics of the keyword \"" + keyword + "\"");
        // Only neighbouring repeats are dropped: a list leading to topics 5, 5, 7, 5 adds the
        // keyword to 5, 7 and 5. Skipped offsets leave this value as it is.
        int last = -1;
        for (int16_t i = 0; i < count; ++i) {
            const uint32_t offset = list.U32();
            if (offset == 0xFFFFFFFF)
                continue; // a keyword bound to a macro
            const int topic = places.TopicAt(offset);
            if (topic < 0 || topic == last)
                continue;
            last = topic;
            Topic &t = topics[static_cast<size_t>(topic)];
            (associative ? t.associativeKeywords : t.keywords).push_back(keyword);
        }
    });
}

std::vector<uint32_t> ReadTopicMap(const InternalFile &tomap) {
    ByteReader r = tomap.Reader();
    std::vector<uint32_t> positions;
    positions.reserve(r.size() / 4);
    // One to three bytes left at the end are ignored: ten bytes give two positions.
    while (r.left() >= 4)
        positions.push_back(r.U32());
    return positions;
}

} // namespace compiledhelp
