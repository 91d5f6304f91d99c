/*
 * Answers HelpProject's questions about a help file's topics, scanning no further than a question
 * needs. TopicTable asks its source for the next part through ScanOnce, and the source calls back
 * TopicTable::Add, which numbers each entry and indexes its context strings. The first problem is
 * kept and ends the table's scanning, while the topics added before it can still be read. Scanning
 * changes the table even under HelpProject's const methods.
 */
#include "topic_table.h"

#include "compiled_help.h"

namespace helpproject {
namespace {

// Topics made in memory: their entries are the table's at the first question, their contents
// copies of them.
class MemoryTopics : public TopicSource {
public:
    explicit MemoryTopics(std::vector<Topic> topics) : topics_(std::move(topics)) {}

    bool More() const override { return !scanned_; }
    // Numbers the kept topics too, so that the contents Read copies carry the same number as their
    // entries. Add is called without refuseClash: each topic gets in, and in a table that starts
    // empty index i is the topic's number.
    bool ScanNext(TopicTable &table, ProjectError &) override {
        scanned_ = true;
        for (size_t i = 0; i < topics_.size(); ++i) {
            TopicEntry entry = topics_[i];
            entry.number = static_cast<int>(i);
            topics_[i].number = entry.number;
            table.Add(std::move(entry));
        }
        return true;
    }
    bool Read(TopicTable &, const TopicEntry &entry, Topic &topic, ProjectError &) override {
        topic = topics_[static_cast<size_t>(entry.number)];
        return true;
    }

private:
    std::vector<Topic> topics_;
    bool scanned_ = false;
};

} // namespace

namespace {

char Lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// FNV-1a over the lower-cased bytes, its bits mixed so that the low ones, which pick the
// slot, depend on every byte.
uint32_t HashOf(std::string_view context) {
    uint64_t h = 14695981039346656037ULL;
    for (char c : context)
        h = (h ^ static_cast<unsigned char>(Lowered(c))) * 1099511628211ULL;
    // Multiplication carries upwards only: unmixed, the low six bits would depend on just the low
    // six bits of each byte, and "a" (0x61) and "!" (0x21) would start at the same slot of 64.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    return static_cast<uint32_t>(h ^ (h >> 33));
}

} // namespace

int ContextIndex::Find(std::string_view context, const TopicEntries &entries) const {
    if (slots_.empty())
        return -1;
    const uint32_t hash = HashOf(context);
    const size_t mask = slots_.size() - 1;
    // Probing ends at an empty slot, and there is one because Add keeps at least half of them
    // empty. The mask wraps round: slot 63 of 64 is followed by slot 0.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots_[i];
        if (slot.topic == 0)
            return -1;
        if (slot.hash == hash && EqualNoCase(entries[slot.topic - 1].contexts[slot.which], context))
            return static_cast<int>(slot.topic - 1);
    }
}

void ContextIndex::Insert(Slot slot) {
    const size_t mask = slots_.size() - 1;
    size_t i = slot.hash & mask;
    while (slots_[i].topic != 0)
        i = (i + 1) & mask;
    slots_[i] = slot;
}

void ContextIndex::Add(int topic, uint32_t which, const TopicEntries &entries) {
    // With 64 slots the 32nd string still fits (2 * 32 = 64) and the 33rd doubles them to 128. The
    // old slots are inserted anew because the mask, and with it their position, changes; their
    // stored hashes spare reading the strings.
    if (2 * (used_ + 1) > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
        for (const Slot &s : old)
            if (s.topic != 0)
                Insert(s);
    }
    const std::string &context = entries[static_cast<size_t>(topic)].contexts[which];
    Insert(Slot{HashOf(context), static_cast<uint32_t>(topic) + 1, which});
    ++used_;
}

// Callers first check that there is a source with more to scan. Keeping the problem makes Done()
// true, so no later question scans on.
bool TopicTable::ScanOnce() {
    ProjectError error;
    if (source_->ScanNext(*this, error))
        return true;
    problem_ = std::move(error);
    return false;
}

// One part may add many topics: for number 4, with three topics in each file, two files are
// scanned. The result tells only whether a problem has been met, so FindTopic and Read go by the
// entry count instead.
bool TopicTable::ScanTo(int number) {
    while (number >= static_cast<int>(entries_.size()) && !problem_ && source_ && source_->More())
        if (!ScanOnce())
            return false;
    return !problem_;
}

// False also after the step that finished the scan, so true means that another step has work to
// do.
bool TopicTable::ScanStep() {
    if (Done())
        return false;
    return ScanOnce() && !Done();
}

bool TopicTable::ScanAll() {
    while (!problem_ && source_ && source_->More())
        if (!ScanOnce())
            return false;
    return !problem_;
}

int TopicTable::FindContext(std::string_view context) {
    for (;;) {
        if (int found = contexts_.Find(context, entries_); found >= 0)
            return found;
        if (problem_ || !source_ || !source_->More() || !ScanOnce())
            return -1;
    }
}

bool TopicTable::Read(int number, Topic &topic, ProjectError &error) {
    // The result is ignored because a topic added before a problem can still be read.
    ScanTo(number);
    if (number < 0 || number >= static_cast<int>(entries_.size())) {
        if (problem_)
            error = *problem_;
        else
            error = {"", 0, "there is no topic " + std::to_string(number)};
        return false;
    }
    return source_->Read(*this, entries_[static_cast<size_t>(number)], topic, error);
}

std::pair<int, std::string> TopicTable::Add(TopicEntry &&entry, bool refuseClash) {
    const int number = static_cast<int>(entries_.size());
    std::pair<int, std::string> clash{-1, ""};
    for (const std::string &c : entry.contexts)
        if (int other = contexts_.Find(c, entries_); other >= 0) {
            clash = {other, c};
            break;
        }
    if (clash.first >= 0 && refuseClash)
        return clash;
    entry.number = number;
    // The entry goes in before its strings are indexed, as the index reads them from entries_.
    entries_.push_back(std::move(entry));
    // Each context string no topic has yet: the first one surely (there is no clash when
    // it is added), the others unless this topic repeats a name or another has it.
    const std::vector<std::string> &contexts = entries_.back().contexts;
    // A topic with "intro" and "Intro" gets one slot: the second finds the first, just added.
    for (uint32_t i = 0; i < contexts.size(); ++i)
        if ((i == 0 && clash.first < 0) || contexts_.Find(contexts[i], entries_) < 0)
            contexts_.Add(number, i, entries_);
    return clash;
}

HelpProject::HelpProject() : table_(std::make_shared<TopicTable>()) {}

size_t HelpProject::TopicCount() const { return Topics().size(); }

const TopicEntries &HelpProject::Topics() const {
    table_->ScanAll();
    return table_->entries();
}

const TopicEntry *HelpProject::FindTopic(int number) const {
    if (number < 0)
        return nullptr;
    table_->ScanTo(number);
    const TopicEntries &entries = table_->entries();
    return number < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(number)] : nullptr;
}

int HelpProject::FindContext(std::string_view context) const {
    // No topic has an empty context string: nothing is scanned for one.
    int found = context.empty() ? -1 : table_->FindContext(context);
    if (found >= 0 || contextHashes.empty())
        return found;
    // The number found by hash is not checked against the table, so a caller makes sure with
    // FindTopic that there is such a topic.
    auto hashed = contextHashes.find(compiledhelp::ContextHash(context));
    return hashed == contextHashes.end() ? -1 : hashed->second;
}

// The topic given by number goes first, then the one given by context string, then topic 0, which
// is the answer even when there are no topics.
int HelpProject::ContentsTopic() const {
    if (contentsTopic >= 0 && FindTopic(contentsTopic) != nullptr)
        return contentsTopic;
    int n = contents.empty() ? -1 : FindContext(contents);
    return n >= 0 ? n : 0;
}

std::shared_ptr<const Topic> HelpProject::ReadTopic(int number, ProjectError &error) const {
    auto topic = std::make_shared<Topic>();
    if (!table_->Read(number, *topic, error))
        return nullptr;
    return topic;
}

bool HelpProject::ReadTopic(int number, Topic &topic, ProjectError &error) const {
    return table_->Read(number, topic, error);
}

const ProjectError *HelpProject::ScanProblem() const { return table_->problem(); }

bool HelpProject::ScanDone() const { return table_->Done(); }

bool HelpProject::ScanStep() const { return table_->ScanStep(); }

const TopicEntries &HelpProject::TopicsSoFar() const { return table_->entries(); }

std::uintmax_t HelpProject::ScanBytesLeft() const { return table_->BytesLeft(); }

const std::vector<NamedLine> &HelpProject::UnknownControlWords() const {
    table_->ScanAll();
    return table_->unknownControlWords;
}

const std::vector<NamedLine> &HelpProject::UndrawnControlWords() const {
    table_->ScanAll();
    return table_->undrawnControlWords;
}

const std::vector<FontFace> &HelpProject::Fonts() const { return table_->fonts; }

void HelpProject::SetTopics(std::vector<Topic> topics) { SetTopicSource(std::make_unique<MemoryTopics>(std::move(topics))); }

// The new table drops the old entries, index and problem together; nothing is scanned until the
// first question.
void HelpProject::SetTopicSource(std::unique_ptr<TopicSource> source, std::vector<FontFace> fonts) {
    table_ = std::make_shared<TopicTable>(std::move(source));
    table_->fonts = std::move(fonts);
}

} // namespace helpproject
