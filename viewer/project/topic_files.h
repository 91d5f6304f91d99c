// A help project's topic files as the source of its topics (topic_table.h). The files are
// scanned one after the other, each as a whole when the table needs its topics: the scan
// (rtf_topics.h ScanTopics) reads every topic's entry and where it stands, and finds every
// problem the file holds, as reading the whole file would; the topics before a problem stay
// in the table. A topic's content is read when it is asked for: its bytes from its file, in a
// window of at least kTopicWindowBytes from the topic on (so that topics asked for in order are
// read in few pieces), interpreted from where it starts. What is read is always what the scan
// read: a topic within the window kept is read from it; one past it is read from the file
// again only while the file is unchanged (the same file, length and time of its last change),
// and otherwise the read fails with "FILE: the topic file has changed since it was read; open
// the help file again" (or says why the file cannot be read).
#pragma once

#include "file_read.h"
#include "rtf_topics.h"
#include "topic_table.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace helpproject {

constexpr size_t kTopicWindowBytes = size_t{1} << 20;

class TopicFiles : public TopicSource {
public:
    // A topic file as [FILES] lists it.
    struct Listed {
        std::filesystem::path path; // found
        std::string name;           // as listed
        int line = 0;               // of the project file
    };
    // projectName: the project file's name, which problems with a listed file name.
    TopicFiles(std::string projectName, std::vector<Listed> files, std::uintmax_t bytesTotal);

    bool More() const override { return scanned_ < files_.size(); }
    bool ScanNext(TopicTable &table, ProjectError &error) override;
    bool Read(TopicTable &table, const TopicEntry &entry, Topic &topic, ProjectError &error) override;
    std::uintmax_t BytesLeft() const override {
        return read_.bytesTotal > read_.bytesRead ? read_.bytesTotal - read_.bytesRead : 0;
    }

    // Called after each topic scanned while it is set (ReadOptions::progress, during the read).
    const std::function<void(const ReadProgress &)> *progress = nullptr;

private:
    bool ScanFile(TopicTable &table, ProjectError &error);

    struct File {
        Listed listed;
        FileStamp stamp;     // as scanned
        TopicStarts starts;  // where its topics start
    };
    // Where a topic stands: its file (an index into files_) and its place there.
    struct Place {
        uint32_t file = 0;
        TopicPlace place;
    };

    std::string projectName_;
    std::vector<File> files_;
    size_t scanned_ = 0;
    std::vector<Place> places_; // by topic number
    ReadProgress read_;         // how far the scan has come
    std::string scanBytes_; // the file being scanned (its room kept for the next file)

    // The bytes last read for a topic: of files_[windowFile_], from windowBegin_ on.
    size_t windowFile_ = SIZE_MAX;
    std::uintmax_t windowBegin_ = 0;
    std::string window_;
};

} // namespace helpproject
