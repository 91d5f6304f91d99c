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
    bool Read(const TopicTable &, const TopicEntry &entry, Topic &topic, ProjectError &) override {
        topic = topics_[static_cast<size_t>(entry.number)];
        return true;
    }

private:
    std::vector<Topic> topics_;
    bool scanned_ = false;
};

} // namespace

std::string LoweredContext(std::string_view context) {
    std::string out(context);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool TopicTable::ScanOnce() {
    ProjectError error;
    if (source_->ScanNext(*this, error))
        return true;
    problem_ = std::move(error);
    return false;
}

bool TopicTable::ScanTo(int number) {
    while (number >= static_cast<int>(entries_.size()) && !problem_ && source_ && source_->More())
        if (!ScanOnce())
            return false;
    return !problem_;
}

bool TopicTable::ScanAll() {
    while (!problem_ && source_ && source_->More())
        if (!ScanOnce())
            return false;
    return !problem_;
}

int TopicTable::FindLowered(const std::string &lowered) {
    for (;;) {
        if (auto found = contexts_.find(lowered); found != contexts_.end())
            return found->second;
        if (problem_ || !source_ || !source_->More() || !ScanOnce())
            return -1;
    }
}

bool TopicTable::Read(int number, Topic &topic, ProjectError &error) {
    if (!ScanTo(number) || number < 0 || number >= static_cast<int>(entries_.size())) {
        if (problem_)
            error = *problem_;
        else
            error = {"", 0, "there is no topic " + std::to_string(number)};
        return false;
    }
    return source_->Read(*this, entries_[static_cast<size_t>(number)], topic, error);
}

std::pair<int, std::string> TopicTable::Clash(const TopicEntry &entry) const {
    for (const std::string &c : entry.contexts)
        if (auto at = contexts_.find(LoweredContext(c)); at != contexts_.end())
            return {at->second, c};
    return {-1, ""};
}

void TopicTable::Add(TopicEntry entry) {
    const int number = static_cast<int>(entries_.size());
    entry.number = number;
    for (const std::string &c : entry.contexts)
        contexts_.emplace(LoweredContext(c), number);
    entries_.push_back(std::move(entry));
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
    int found = context.empty() ? -1 : table_->FindLowered(LoweredContext(context));
    if (found >= 0 || contextHashes.empty())
        return found;
    auto hashed = contextHashes.find(compiledhelp::ContextHash(context));
    return hashed == contextHashes.end() ? -1 : hashed->second;
}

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

const std::vector<NamedLine> &HelpProject::UnknownControlWords() const {
    table_->ScanAll();
    return table_->unknownControlWords;
}

void HelpProject::SetTopics(std::vector<Topic> topics) { SetTopicSource(std::make_unique<MemoryTopics>(std::move(topics))); }

void HelpProject::SetTopicSource(std::unique_ptr<TopicSource> source) {
    table_ = std::make_shared<TopicTable>(std::move(source));
}

} // namespace helpproject
