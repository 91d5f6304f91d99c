// The whole compiled file: its internal files read in the order their dependencies need.
#include "readers.h"

#include <cctype>

namespace compiledhelp {
namespace {

// N of a picture's internal file name: "|bm3" (or "bm3" in 3.0 files); -1 for other names.
int PictureNumber(const std::string &name) {
    std::string_view n = name;
    if (!n.empty() && n[0] == '|')
        n.remove_prefix(1);
    // At most five digits pass, so the value ends at 99999 and cannot overflow; "bm" alone has no
    // number and is turned away.
    if (n.size() < 3 || n.size() > 7 || n.substr(0, 2) != "bm")
        return -1;
    int value = 0;
    for (char c : n.substr(2)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

void ReadPictures(const FileSystem &fs, CompiledHelp &help) {
    for (const InternalFile &f : fs.files()) {
        const int number = PictureNumber(f.name);
        if (number < 0)
            continue;
        auto picture = std::make_shared<Picture>();
        std::string problem;
        uint64_t at = 0;
        // One picture that cannot be decoded refuses the whole help file. The place in the picture
        // is added to where its internal file starts, which gives the place in the whole.
        if (!DecodePicture(f.bytes, *picture, problem, at))
            Refuse(f.offset + at, "the internal file " + f.name + ": " + problem);
        help.pictures.emplace(number, std::move(picture));
    }
}

const InternalFile &Required(const FileSystem &fs, const char *name) {
    const InternalFile *f = fs.Find(name);
    if (f == nullptr)
        Refuse(0, std::string("the file has no internal file ") + name + ", which every help file has");
    return *f;
}

// 3.0 files: browse sequences, jumps and the contents topic by |TOMAP's topic numbers.
void ResolveByNumber(const FileSystem &fs, const TopicPlaces &places, const std::vector<int64_t> &browse,
                     const std::vector<PendingJump> &jumps, CompiledHelp &help) {
    // Without a |TOMAP the map stays empty, so every lookup gives -1 and contentsTopic keeps the
    // value it had.
    std::vector<uint32_t> map;
    if (const InternalFile *tomap = fs.Find("|TOMAP"))
        map = ReadTopicMap(*tomap);
    auto topicOf = [&](int64_t number) {
        if (number < 0 || number == 0xFFFF || static_cast<uint64_t>(number) >= map.size())
            return -1;
        return places.TopicAtPosition(map[static_cast<size_t>(number)]);
    };
    // Gives a topic the lowest number, from 16 on, that leads to it. As n is never 0 here, an
    // offset of 0 can mean that none was given yet: if 20 and 25 lead to the same topic, it keeps
    // 20.
    for (size_t n = 16; n < map.size(); ++n) {
        const int topic = places.TopicAtPosition(map[n]);
        if (topic >= 0 && help.topics[static_cast<size_t>(topic)].offset == 0)
            help.topics[static_cast<size_t>(topic)].offset = static_cast<uint32_t>(n);
    }
    // browse holds two entries a topic, previous then next, so topic 3 has entries 6 and 7.
    for (size_t i = 0; i < help.topics.size(); ++i) {
        help.topics[i].browsePrevious = topicOf(browse[2 * i]);
        help.topics[i].browseNext = topicOf(browse[2 * i + 1]);
    }
    // Pending jumps name their hotspot by index, so topics and hotspots must not be reordered
    // between ReadTopics and here.
    for (const PendingJump &j : jumps)
        help.topics[j.topic].hotspots[j.hotspot].topicNumber = topicOf(j.target);
    if (!map.empty())
        help.contentsTopic = topicOf(0);
}

// 3.1 and later: by TOPICOFFSET.
void ResolveByOffset(const TopicPlaces &places, const std::vector<int64_t> &browse,
                     const std::vector<PendingJump> &jumps, std::optional<uint32_t> contents,
                     CompiledHelp &help) {
    auto topicOf = [&](int64_t offset) {
        if (offset < 0 || offset == 0xFFFFFFFF)
            return -1;
        return places.TopicAt(static_cast<uint32_t>(offset));
    };
    for (size_t i = 0; i < help.topics.size(); ++i) {
        // The cast turns a -1 in browse into 0xFFFFFFFF, which topicOf answers with -1, no topic.
        help.topics[i].browsePrevious = topicOf(static_cast<uint32_t>(browse[2 * i]));
        help.topics[i].browseNext = topicOf(static_cast<uint32_t>(browse[2 * i + 1]));
    }
    for (const PendingJump &j : jumps)
        help.topics[j.topic].hotspots[j.hotspot].topicNumber = topicOf(j.target);
    if (contents)
        help.contentsTopic = topicOf(*contents);
}

} // namespace

// An unknown hash gives -1, the same mark for no topic that browse links and jumps use.
int CompiledHelp::TopicOfHash(uint32_t hash) const {
    auto found = contexts.find(hash);
    return found == contexts.end() ? -1 : found->second;
}

std::string ReadError::Text() const {
    return file + ": " + problem + " at offset " + std::to_string(offset);
}

// Looks only at the four opening bytes; a file that passes can still be refused by
// ReadCompiledHelp.
bool LooksCompiled(std::string_view bytes) {
    return bytes.size() >= 4 && static_cast<uint8_t>(bytes[0]) == 0x3F && static_cast<uint8_t>(bytes[1]) == 0x5F &&
           static_cast<uint8_t>(bytes[2]) == 0x03 && static_cast<uint8_t>(bytes[3]) == 0x00;
}

// |SYSTEM comes first, because help->layout decides how phrases are read and which way links are
// resolved. Phrases must be there before the topics, and the topics before the later tables, which
// are looked up through places. A Fault on the way ends the reading and fills in the error; help
// is handed over as the last step, so a half-read file is not given out.
ReadResult ReadCompiledHelp(std::string_view bytes, const std::string &displayName) {
    ReadResult result;
    try {
        const FileSystem fs(bytes);
        auto help = std::make_shared<CompiledHelp>();
        for (const InternalFile &f : fs.files())
            help->internalFiles.push_back(f.name);
        std::optional<uint32_t> contents;
        ReadSystem(Required(fs, "|SYSTEM"), *help, contents);
        if (const InternalFile *font = fs.Find("|FONT")) {
            help->fonts = ReadFonts(*font);
            // Bytes 4 and 5 make a little-endian number, and 12 or more means twips; a |FONT of
            // fewer than 6 bytes gives false.
            help->fontsInTwips = font->bytes.size() >= 6 &&
                                 (static_cast<uint8_t>(font->bytes[4]) | (static_cast<uint8_t>(font->bytes[5]) << 8)) >= 12;
        }
        PhraseTable phrases;
        // The two are used only when both are there; otherwise |Phrases is tried, and with neither
        // the phrase kind stays as PhraseTable sets it.
        const InternalFile *phraseIndex = fs.Find("|PhrIndex");
        const InternalFile *phraseImage = fs.Find("|PhrImage");
        if (phraseIndex != nullptr && phraseImage != nullptr) {
            help->phrases = ReadHallPhrases(*phraseIndex, *phraseImage);
            phrases.kind = PhraseTable::Kind::Hall;
        } else if (const InternalFile *old = fs.Find("|Phrases")) {
            help->phrases = ReadPhrases(*old, help->layout != Layout::Windows30);
            phrases.kind = PhraseTable::Kind::Old;
        }
        // This points into help and copies nothing, so help->phrases must stay in place while
        // ReadTopics uses it.
        phrases.phrases = &help->phrases;
        ReadPictures(fs, *help);

        const InternalFile &topicFile = Required(fs, "|TOPIC");
        TopicPlaces places;
        std::vector<int64_t> browse;
        std::vector<PendingJump> jumps;
        ReadTopics(topicFile, *help, phrases, help->topics, places, browse, jumps);
        if (help->topics.empty())
            Refuse(topicFile.offset, "the file holds no topics in its |TOPIC file");
        if (help->layout == Layout::Windows30)
            ResolveByNumber(fs, places, browse, jumps, *help);
        else
            ResolveByOffset(places, browse, jumps, contents, *help);

        if (const InternalFile *context = fs.Find("|CONTEXT"))
            ReadContexts(*context, places, *help);
        // Turns the map round, so that a topic also lists the hashes that lead to it. The topic
        // numbers serve as indexes here and so must lie within help->topics.
        for (const auto &[hash, topic] : help->contexts)
            help->topics[static_cast<size_t>(topic)].contextHashes.push_back(hash);
        if (const InternalFile *map = fs.Find("|CTXOMAP"))
            ReadMapIds(*map, places, *help);
        if (const InternalFile *titles = fs.Find("|TTLBTREE"))
            ReadTitles(*titles, places, help->topics);
        if (const InternalFile *ids = fs.Find("|TopicId"))
            ReadTopicNames(*ids, places, *help);
        // Tree and data are of use only together, so one without the other is passed over. The
        // last argument tells ReadKeywords which of the two keyword sets it is reading.
        const InternalFile *kTree = fs.Find("|KWBTREE"), *kData = fs.Find("|KWDATA");
        if (kTree != nullptr && kData != nullptr)
            ReadKeywords(*kTree, *kData, places, help->topics, false);
        const InternalFile *aTree = fs.Find("|AWBTREE"), *aData = fs.Find("|AWDATA");
        if (aTree != nullptr && aData != nullptr)
            ReadKeywords(*aTree, *aData, places, help->topics, true);
        result.help = std::move(help);
    } catch (const Fault &f) {
        result.error = {displayName, f.offset, f.problem};
    }
    return result;
}

} // namespace compiledhelp
