// The readers of the internal files, each refusing what it cannot read with a Fault; the
// whole file is put together by ReadCompiledHelp (compiled_help.cpp).
#pragma once

#include "compiled_help.h"
#include "file_system.h"

#include <map>
#include <string>
#include <vector>

namespace compiledhelp {

// |SYSTEM: the version, compression, title, copyright, startup macros, windows, icon. The
// CONTENTS record's TOPICOFFSET goes to contentsOffset (untouched when there is none).
void ReadSystem(const InternalFile &system, CompiledHelp &help, std::optional<uint32_t> &contentsOffset);

// |FONT's descriptors, with their face names.
std::vector<Font> ReadFonts(const InternalFile &font);

// The phrase table of the old phrase compression (|Phrases); compressed: the phrase text is
// LZ77-compressed (3.1 and later).
std::vector<std::string> ReadPhrases(const InternalFile &phrases, bool compressed);
// The phrase table of the 4.0 compression: |PhrIndex's lengths and |PhrImage's text.
std::vector<std::string> ReadHallPhrases(const InternalFile &index, const InternalFile &image);

// How the text of topics is phrase-compressed.
struct PhraseTable {
    enum class Kind { None, Old, Hall };
    Kind kind = Kind::None;
    const std::vector<std::string> *phrases = nullptr;
};

// Where the topics of |TOPIC begin: each topic's TOPICOFFSET (3.1 and later), for turning
// the offsets that |CONTEXT, keywords and titles hold into topic numbers.
struct TopicPlaces {
    std::vector<uint32_t> offsets; // per topic, ascending
    std::vector<uint32_t> positions; // per topic, the TOPICPOS of its header (3.0: the |TOPIC offset)
    // The topic that holds offset: the last one that begins at or before it; -1 before the first.
    int TopicAt(uint32_t offset) const;
    int TopicAtPosition(uint32_t position) const; // a topic header exactly there, or -1
};

// A jump by topic (0xE0/0xE1) whose target is resolved once every topic is read: a topic
// number as |TOMAP counts them (3.0), or a TOPICOFFSET.
struct PendingJump {
    size_t topic = 0, hotspot = 0;
    uint32_t target = 0;
};

// |TOPIC: every topic with its paragraphs, hotspots, pictures and windows. Browse sequences
// and jumps by topic are left for the caller to resolve: browsePrevious/Next hold -1, the
// values the headers hold go to browseOffsets (two a topic), the jumps to jumps.
void ReadTopics(const InternalFile &topic, const CompiledHelp &help, const PhraseTable &phrases,
                std::vector<Topic> &topics, TopicPlaces &places, std::vector<int64_t> &browseOffsets,
                std::vector<PendingJump> &jumps);

// The B+ trees and arrays that point into the topics.
void ReadContexts(const InternalFile &context, const TopicPlaces &places, CompiledHelp &help);
void ReadMapIds(const InternalFile &ctxomap, const TopicPlaces &places, CompiledHelp &help);
void ReadTitles(const InternalFile &titles, const TopicPlaces &places, std::vector<Topic> &topics);
void ReadTopicNames(const InternalFile &topicIds, const TopicPlaces &places, CompiledHelp &help);
// Keywords: tree |xWBTREE, data |xWDATA; each keyword goes to the topics its offsets name.
void ReadKeywords(const InternalFile &tree, const InternalFile &data, const TopicPlaces &places,
                  std::vector<Topic> &topics, bool associative);
// |TOMAP of 3.0 files: topic numbers (from 16) to the TOPICPOS of their headers.
std::vector<uint32_t> ReadTopicMap(const InternalFile &tomap);

} // namespace compiledhelp
