// qvview --watch's look at the files of the help files shown: which of them changed on disk.
//
// A file's state is whether it is there, which file it is (device and inode: an editor that
// saves a new file and renames it over the old one makes another), its size and its times of
// change; a name that is not there as written is looked for in its folder without regard to
// case, as the viewer finds files. A file has changed when its state differs from the state
// the watch measures it against (its state when it was first watched, or when the last change
// was accepted) and has then stayed the same for SettleMs: an editor or a build that writes a
// file in several steps is seen once, when it is done.
//
// How the watch learns that it is time to look: inotify on the folders of the files (the
// folder of a link's target too), whose descriptor (fd) is readable when something in one of
// them changed; where inotify cannot be had (no more watches, a folder that cannot be watched)
// or is not wanted (Mode::Poll, QV_WATCH=poll), by looking at every file every PollMs
// milliseconds. Either way a change is seen well within a second.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qvview {

struct FileStamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modified = 0, changed = 0; // nanoseconds
    bool operator==(const FileStamp &) const = default;
};
FileStamp StampOf(const std::filesystem::path &path);

class FileWatch {
public:
    enum class Mode { Notify, Poll };
    static constexpr long SettleMs = 100;
    static constexpr long PollMs = 250;

    explicit FileWatch(Mode mode = Mode::Notify);
    ~FileWatch();
    FileWatch(const FileWatch &) = delete;
    FileWatch &operator=(const FileWatch &) = delete;

    // Poll when inotify is not used (asked for, or not to be had).
    Mode mode() const { return mode_; }
    // The files watched from now on. A file watched already keeps the state it is measured
    // against; a new one is measured against its state now.
    void Watch(const std::vector<std::filesystem::path> &files);
    // The changes seen are taken: each file is measured from now on against its state as last
    // seen.
    void Accept();
    // The files that have changed (see above), in the order they were given; empty while none
    // has, or while a change has not yet stayed the same for SettleMs.
    std::vector<std::filesystem::path> Changed();
    // Readable when something changed in a folder of the files; -1 when polling. Changed()
    // reads it empty.
    int fd() const { return fd_; }
    // The milliseconds after which Changed() has something to look at without fd: a change
    // that settles, the next poll; -1 for none.
    long MillisecondsToNextLook() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        FileStamp measured; // what a change is measured against
        FileStamp seen;     // the state last seen
    };
    void StartPolling();
    void WatchFolders();
    bool DrainNotifications(); // true when something happened

    Mode mode_;
    int fd_ = -1;
    std::vector<std::filesystem::path> order_;
    std::map<std::filesystem::path, Entry> files_;
    std::map<std::filesystem::path, int> folders_; // watched folder -> inotify watch
    bool pending_ = false;       // a file's state differs from what it is measured against
    Clock::time_point lastChange_{};
    Clock::time_point nextPoll_{};
};

} // namespace qvview
