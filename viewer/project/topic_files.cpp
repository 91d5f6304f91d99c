/*
 * Serves a help project's topics in two stages. Scanning takes one whole file at a time, gives its
 * topics' entries to the table and keeps, by topic number, the file and byte range each came from.
 * Reading a topic later goes back to that range, using the file stamp and topic starts kept by the
 * scan. So a topic must be scanned before it is read, and places_ must stay in step with the
 * table's entries.
 */
#include "topic_files.h"

#include "browse_sequence.h"

#include <algorithm>

namespace helpproject {

TopicFiles::TopicFiles(std::string projectName, std::vector<Listed> files, std::uintmax_t bytesTotal)
    : projectName_(std::move(projectName)) {
    // The order of the list is the order of the scan, and so decides the topics' numbers.
    for (Listed &listed : files)
        files_.push_back(File{std::move(listed), {}, {}});
    read_.bytesTotal = bytesTotal;
}

bool TopicFiles::ScanNext(TopicTable &table, ProjectError &error) {
    const bool scanned = ScanFile(table, error);
    // Once the scan is done (or stops), the browse sequences through its topics are linked.
    if (!scanned || !More())
        LinkBrowseSequences(table.entries());
    return scanned;
}

bool TopicFiles::ScanFile(TopicTable &table, ProjectError &error) {
    // Counted before anything can fail, so More() in ScanNext already speaks of the files after
    // this one.
    const size_t index = scanned_++;
    File &file = files_[index];
    const std::string &name = file.listed.name;
    std::string &bytes = scanBytes_, problem;
    if (!ReadRegularFile(file.listed.path, MaxTopicFileBytes, bytes, problem, &file.stamp)) {
        error = {projectName_, file.listed.line, "topic file '" + name + "' " + problem};
        return false;
    }
    // Kept apart because topicRead overwrites bytesRead: with 1000 bytes before this file,
    // position 200 reports 1200 and position 500 then reports 1500, not 1700.
    const std::uintmax_t before = read_.bytesRead; // of the files scanned before this one
    if (before + bytes.size() > MaxProjectBytes) {
        error = {projectName_, file.listed.line,
                 "the topic files up to '" + name + "' hold more than " + std::to_string(MaxProjectBytes) +
                     " bytes, more than the reader takes in"};
        return false;
    }
    const int first = static_cast<int>(table.entries().size());
    std::vector<std::pair<TopicEntry, TopicPlace>> found;
    std::function<void(size_t)> topicRead;
    if (progress != nullptr && *progress)
        topicRead = [&](size_t position) {
            read_.bytesRead = before + position;
            read_.topics = static_cast<size_t>(first) + found.size();
            (*progress)(read_);
        };
    const auto scanned = [&found](TopicEntry &&entry, const TopicPlace &place) {
        found.emplace_back(std::move(entry), place);
    };
    TopicFileNotes notes;
    notes.fonts = &table.fonts;
    notes.unknownWords = &table.unknownControlWords;
    notes.undrawnWords = &table.undrawnControlWords;
    const bool read = ScanTopics(bytes, name, first, scanned, file.starts, error, topicRead, notes);
    read_.bytesRead = before + bytes.size();
    if (!More())
        bytes = std::string(); // after the last file no room is kept
    // The topics before a problem stay. A context string names one topic in the whole help
    // file; a problem of the file's text is named before one used twice.
    for (auto &[entry, place] : found) {
        const int line = entry.line;
        if (auto [other, context] = table.Add(std::move(entry), true); other >= 0) {
            const TopicEntry &existing = table.entries()[static_cast<size_t>(other)];
            if (read)
                error = {name, line,
                         "context string \"" + context + "\" is already used by topic " +
                             std::to_string(existing.number) + " (" + existing.file + "(" +
                             std::to_string(existing.line) + "))"};
            return false;
        }
        // An entry gets a place only once the table has taken it, so places_[n] belongs to topic
        // n.
        places_.push_back({static_cast<uint32_t>(index), place});
    }
    return read;
}

bool TopicFiles::Read(TopicTable &table, const TopicEntry &entry, Topic &topic, ProjectError &error) {
    const Place &at = places_[static_cast<size_t>(entry.number)];
    const File &file = files_[at.file];
    const TopicPlace &place = at.place;
    const size_t length = place.end - place.begin;
    // The window serves a topic only when it holds the whole of it. A 4,000-byte topic at byte
    // 3,000,000 asks for 1,048,576 bytes: a topic from 3,004,000 to 3,010,000 then needs no
    // reading, while one ending past 4,048,576 starts a new window.
    if (windowFile_ != at.file || place.begin < windowBegin_ || place.end > windowBegin_ + window_.size()) {
        // The window belongs to no file until the read succeeds, so a failure cannot leave old
        // bounds describing other bytes.
        windowFile_ = SIZE_MAX;
        std::string problem;
        if (!ReadFileRange(file.listed.path, file.stamp, place.begin, std::max(length, kTopicWindowBytes), window_,
                           problem)) {
            window_.clear();
            error = {file.listed.name, 0, "the topic file " + problem + "; open the help file again"};
            return false;
        }
        // Fewer bytes than asked for are fine near the file's end, as long as the topic itself is
        // whole.
        if (window_.size() < length) {
            window_.clear();
            error = {file.listed.name, 0, "the topic file has changed since it was read; open the help file again"};
            return false;
        }
        windowFile_ = at.file;
        windowBegin_ = place.begin;
    }
    const std::string_view bytes = std::string_view(window_).substr(place.begin - windowBegin_, length);
    if (!ReadTopicAt(bytes, file.listed.name, place, file.starts, &table.fonts, entry.number, topic, error))
        return false;
    // The browse links run between topics: the table's.
    topic.browsePrevious = entry.browsePrevious;
    topic.browseNext = entry.browseNext;
    // The links copied just before cannot make the two differ. On a mismatch topic is already
    // filled, so a caller must go by the result.
    if (!(static_cast<const TopicEntry &>(topic) == entry)) {
        error = {file.listed.name, topic.line,
                 "this topic is not the one read here before: the topic file has changed since it was read; open "
                 "the help file again"};
        return false;
    }
    return true;
}

} // namespace helpproject
