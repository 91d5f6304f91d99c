// qvview --watch's look at files (tools/qvview/file_watch.h), with inotify and by polling:
// each kind of change a file of a help file goes through is seen once it has settled, a file
// of the same folder that is not watched is not, and a change taken stays taken.
#include <file_watch.h>

#include <test_support.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <thread>

namespace {

using qvview::FileWatch;
using Clock = std::chrono::steady_clock;

// What Changed() answers once something has changed, or after `patience` when nothing does.
std::vector<std::filesystem::path> Seen(FileWatch &watch, std::chrono::milliseconds patience) {
    const Clock::time_point end = Clock::now() + patience;
    for (;;) {
        std::vector<std::filesystem::path> changed = watch.Changed();
        long left = static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count());
        if (!changed.empty() || left <= 0)
            return changed;
        long next = watch.MillisecondsToNextLook();
        int timeout = static_cast<int>(next < 0 ? left : std::min(next, left));
        pollfd p{watch.fd(), POLLIN, 0};
        if (watch.fd() >= 0)
            ::poll(&p, 1, timeout);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
    }
}

struct Case {
    const char *what;
    std::vector<std::string> watched;
    std::function<void(const qvtest::TempDir &)> change;
    std::vector<std::string> changed; // the files seen to change
};

TEST(FileWatch, SeesEachKindOfChangeOnceItHasSettledWithInotifyAndByPolling) {
    const Case cases[] = {
        {"written in place", {"a.rtf", "b.rtf"}, [](const qvtest::TempDir &d) { d.Write("b.rtf", "b, changed"); },
         {"b.rtf"}},
        {"a new file renamed over it", {"a.rtf"},
         [](const qvtest::TempDir &d) {
             d.Write("a.rtf.new", "a, saved anew");
             std::filesystem::rename(d / "a.rtf.new", d / "a.rtf");
         },
         {"a.rtf"}},
        {"removed", {"a.rtf"}, [](const qvtest::TempDir &d) { std::filesystem::remove(d / "a.rtf"); }, {"a.rtf"}},
        {"two files at once", {"a.rtf", "b.rtf"},
         [](const qvtest::TempDir &d) {
             d.Write("a.rtf", "a2");
             d.Write("b.rtf", "b2");
         },
         {"a.rtf", "b.rtf"}},
        {"a file that was not there, made in another case", {"H.cnt"},
         [](const qvtest::TempDir &d) { d.Write("h.CNT", ":Title H"); }, {"H.cnt"}},
        {"the target of a link, in another folder", {"libx.so"},
         [](const qvtest::TempDir &d) {
             d.Write("real/libx.so.1.new", "version 2");
             std::filesystem::rename(d / "real/libx.so.1.new", d / "real/libx.so.1");
         },
         {"libx.so"}},
        {"a file of the folder that is not watched", {"a.rtf"}, [](const qvtest::TempDir &d) { d.Write("a.rtf~", "x"); },
         {}},
    };
    for (FileWatch::Mode mode : {FileWatch::Mode::Notify, FileWatch::Mode::Poll}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == FileWatch::Mode::Poll ? ", polling" : ", inotify"));
            qvtest::TempDir d;
            d.Write("a.rtf", "a");
            d.Write("b.rtf", "b");
            d.Write("real/libx.so.1", "version 1");
            std::filesystem::create_symlink(d / "real/libx.so.1", d / "libx.so");
            std::vector<std::filesystem::path> watched;
            for (const std::string &w : c.watched)
                watched.push_back(d / w);
            FileWatch watch(mode);
            EXPECT_EQ(watch.mode(), mode);
            watch.Watch(watched);
            EXPECT_EQ(watch.fd() >= 0, mode == FileWatch::Mode::Notify);
            EXPECT_TRUE(watch.Changed().empty());
            c.change(d);
            // Nothing for a change that has not settled yet (the look just after it).
            if (mode == FileWatch::Mode::Notify) {
                EXPECT_TRUE(watch.Changed().empty());
            }
            const auto patience = c.changed.empty()
                                      ? std::chrono::milliseconds(FileWatch::PollMs + 2 * FileWatch::SettleMs)
                                      : std::chrono::milliseconds(10000);
            std::vector<std::filesystem::path> expected;
            for (const std::string &f : c.changed)
                expected.push_back(d / f);
            EXPECT_EQ(Seen(watch, patience), expected);
            // Taken: nothing more until the next change.
            watch.Accept();
            EXPECT_TRUE(watch.Changed().empty());
        }
    }
}

// A file watched already keeps what its change is measured against when the set of files
// grows (an instance that opened another help file meanwhile), so its change is not lost.
TEST(FileWatch, AChangeIsKeptWhenMoreFilesAreWatched) {
    qvtest::TempDir d;
    d.Write("a.rtf", "a");
    d.Write("b.rtf", "b");
    FileWatch watch;
    watch.Watch({d / "a.rtf"});
    d.Write("a.rtf", "a, changed");
    watch.Watch({d / "a.rtf", d / "b.rtf"});
    EXPECT_EQ(Seen(watch, std::chrono::milliseconds(10000)), std::vector<std::filesystem::path>{d / "a.rtf"});
}

} // namespace
