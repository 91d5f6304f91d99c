// qvview --watch's look at files (file_watch.h).
#include "file_watch.h"

#include <path_case.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvview {
namespace {

// The watches are on folders, not files, so a file that is replaced by a rename (IN_MOVED_TO) or
// does not exist yet (IN_CREATE) is noticed too. An event only says that it is time to look; the
// stamps decide what changed.
constexpr uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

long long Nanoseconds(const timespec &t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

// The folders whose changes show a change of path: its own, and its target's when it is a link.
std::vector<std::filesystem::path> FoldersOf(const std::filesystem::path &path) {
    // The path is made absolute first, because a bare file name has an empty parent path, which
    // cannot be watched.
    std::vector<std::filesystem::path> folders{std::filesystem::absolute(path).lexically_normal().parent_path()};
    std::error_code ec;
    // weakly_canonical also resolves a path whose last part is missing; on an error the file's own
    // folder has to do.
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    if (!ec && target.parent_path() != folders.front())
        folders.push_back(target.parent_path());
    return folders;
}

} // namespace

// A file that is not found gives the default stamp, so two looks at a missing file compare equal,
// while its deletion or its coming back counts as a change. stat follows links, so the stamp is
// that of the target.
FileStamp StampOf(const std::filesystem::path &path) {
    struct stat st {};
    FileStamp s;
    bool there = ::stat(path.c_str(), &st) == 0;
    if (!there) {
        std::filesystem::path other = helpproject::FindNoCase(path.parent_path(), path.filename());
        there = !other.empty() && ::stat(other.c_str(), &st) == 0;
    }
    if (!there)
        return s;
    s.exists = true;
    s.device = static_cast<unsigned long long>(st.st_dev);
    s.inode = static_cast<unsigned long long>(st.st_ino);
    s.size = static_cast<unsigned long long>(st.st_size);
    s.modified = Nanoseconds(st.st_mtim);
    s.changed = Nanoseconds(st.st_ctim);
    return s;
}

FileWatch::FileWatch(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Notify) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0)
            StartPolling();
    }
}

FileWatch::~FileWatch() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Closing the descriptor ends its watches too, so the folder map must be emptied with it. The next
// poll is due at once, which makes the following Changed() look at the files. Nothing leads back
// to Notify afterwards.
void FileWatch::StartPolling() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    folders_.clear();
    mode_ = Mode::Poll;
    nextPoll_ = Clock::now();
}

void FileWatch::Watch(const std::vector<std::filesystem::path> &files) {
    std::map<std::filesystem::path, Entry> kept;
    order_.clear();
    for (const std::filesystem::path &f : files) {
        if (kept.count(f))
            continue;
        order_.push_back(f);
        auto old = files_.find(f);
        if (old != files_.end()) {
            kept.emplace(f, old->second);
        } else {
            FileStamp now = StampOf(f);
            kept.emplace(f, Entry{now, now});
        }
    }
    files_ = std::move(kept);
    // Worked out afresh, since the file with the open change may have been dropped from the list,
    // or kept with its change still not accepted.
    pending_ = std::any_of(files_.begin(), files_.end(), [](const auto &e) { return !(e.second.seen == e.second.measured); });
    WatchFolders();
}

void FileWatch::WatchFolders() {
    if (mode_ != Mode::Notify)
        return;
    std::set<std::filesystem::path> wanted;
    for (const std::filesystem::path &f : order_)
        for (const std::filesystem::path &folder : FoldersOf(f))
            wanted.insert(folder);
    // Folders still wanted keep their watch; only those no longer wanted are removed, before new
    // ones are added.
    for (auto it = folders_.begin(); it != folders_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        ::inotify_rm_watch(fd_, it->second);
        it = folders_.erase(it);
    }
    for (const std::filesystem::path &folder : wanted) {
        if (folders_.count(folder))
            continue;
        int wd = ::inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
        if (wd < 0) {
            // No watch for this folder (gone, or no more watches to be had): every file is
            // looked at in turn instead.
            StartPolling();
            // The descriptor is closed and the map empty by now, so the loop must not go on.
            return;
        }
        folders_[folder] = wd;
    }
}

bool FileWatch::DrainNotifications() {
    if (fd_ < 0)
        return false;
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // The descriptor does not block, so an empty queue ends the loop here with an error from
        // read.
        if (n <= 0)
            break;
        any = true;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->mask & IN_IGNORED) {
                // A watched folder went (deleted, or on a file system that went away).
                bool ours = std::any_of(folders_.begin(), folders_.end(),
                                        [&](const auto &f) { return f.second == event->wd; });
                // Removing a watch in WatchFolders also brings IN_IGNORED, but its number has left
                // the map by then and does not start polling.
                if (ours) {
                    StartPolling();
                    return true;
                }
            }
            // Events vary in length, as a file name may follow the fixed part: with 16 bytes of
            // name after the 16 of the structure, the next event starts 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return any;
}

// Takes the state last seen rather than a new look, so a change made since then still differs at
// the next look and is reported.
void FileWatch::Accept() {
    for (auto &[path, e] : files_)
        e.measured = e.seen;
    pending_ = false;
}

std::vector<std::filesystem::path> FileWatch::Changed() {
    bool look = DrainNotifications();
    Clock::time_point now = Clock::now();
    if (mode_ == Mode::Poll && now >= nextPoll_) {
        look = true;
        nextPoll_ = now + std::chrono::milliseconds(PollMs);
    }
    if (pending_)
        look = true; // a change that settles: is it still the same?
    // A file that is back in its measured state no longer counts as changed. The time of the last
    // change is shared: if one file changes at 0 ms and another at 80 ms, both are reported from
    // 180 ms on.
    if (look) {
        pending_ = false;
        for (const std::filesystem::path &f : order_) {
            Entry &e = files_[f];
            FileStamp s = StampOf(f);
            if (!(s == e.seen)) {
                e.seen = s;
                lastChange_ = now;
            }
            pending_ = pending_ || !(e.seen == e.measured);
        }
    }
    std::vector<std::filesystem::path> changed;
    // A settled change is returned by every call until Accept takes it or the file returns to its
    // old state.
    if (!pending_ || now < lastChange_ + std::chrono::milliseconds(SettleMs))
        return changed;
    for (const std::filesystem::path &f : order_)
        if (!(files_[f].seen == files_[f].measured))
            changed.push_back(f);
    return changed;
}

long FileWatch::MillisecondsToNextLook() const {
    Clock::time_point now = Clock::now();
    auto until = [&](Clock::time_point t) {
        // Rounded up, so that 0.4 ms left gives 1 and a caller does not wake early and spin; a
        // time already past gives 0.
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
        return static_cast<long>(std::max<decltype(ms)>(ms, 0));
    };
    long next = -1;
    Clock::time_point settled = lastChange_ + std::chrono::milliseconds(SettleMs);
    if (pending_ && settled > now)
        next = until(settled);
    if (mode_ == Mode::Poll) {
        long poll = until(nextPoll_);
        next = next < 0 ? poll : std::min(next, poll);
    }
    return next;
}

} // namespace qvview
