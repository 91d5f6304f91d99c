// Media windows going away: the MCI window is closed only under a class name with "MCI" in
// upper case, and every other window keeps its own record.
#include "media_topic_fixture.h"
#include "direct_media_fixture.h"

namespace mediatest {
namespace {

using ::testing::ElementsAre;

TEST_F(MediaTopicTest, OnlyTheUpperCaseClassNameClosesTheMciWindowWhenTheTopicGoes) {
    ASSERT_NE(OpenReferences({{"QVMCI", "play|film.avi"}, {"qvmci", "play|film.avi"},
                              {"QvMci", "play|film.avi"}}),
              nullptr);
    std::vector<HWND> windows = MediaWindows();
    ASSERT_EQ(windows.size(), 3u);
    for (HWND w : windows) {
        const win16::MciWindowRecord *mci = MciOf(w);
        ASSERT_NE(mci, nullptr);
        EXPECT_TRUE(mci->playing) << "the lower-case class works like any other";
    }

    LeaveTopic();

    std::vector<int> closes;
    for (HWND w : windows) {
        const win16::MciWindowRecord *mci = MciOf(w);
        ASSERT_NE(mci, nullptr);
        EXPECT_TRUE(mci->destroyed) << "the MCI window outlived its parent";
        closes.push_back(mci->closes);
    }
    EXPECT_THAT(closes, ElementsAre(1, 0, 0));
}

TEST_F(MediaTableTest, WindowsLeftAfterOneIsDestroyedKeepTheirOwnRecords) {
    HWND first = Make("|a.avi");
    HWND second = Make("noplaybar|b.avi");
    HWND third = Make("|c.avi");
    ASSERT_NE(third, HWND{});

    DestroyWindow(first);

    EXPECT_EQ(Size(second).height, 120);
    EXPECT_EQ(Size(third).height, 146);
    DestroyWindow(third);
    EXPECT_EQ(Size(second).height, 120);
    ASSERT_NE(MciWindowOf(second), nullptr);
    EXPECT_EQ(MciWindowOf(second)->closes, 0);
    DestroyWindow(second);
    for (const char *file : {"a.avi", "b.avi", "c.avi"}) {
        bool closed = false;
        for (const auto &record : win16::MciWindows())
            if (record.file == file)
                closed = record.closes == 1 && record.destroyed;
        EXPECT_TRUE(closed) << file;
    }
}

// When 500 media windows are open, one more stays an empty window without an MCI window,
// and the list takes new windows again once one has gone.
TEST_F(MediaTableTest, AWindowBeyondTheFullListGetsNoMciWindowAndAnswersNoSize) {
    std::vector<HWND> windows;
    for (int i = 0; i < 500; ++i)
        windows.push_back(Make("|film.avi"));
    ASSERT_EQ(win16::MciWindows().size(), 500u);

    HWND extra = Make("play|extra.avi");
    ASSERT_NE(extra, HWND{});
    EXPECT_EQ(win16::MciWindows().size(), 500u);
    QueriedSize size = Size(extra);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
    DestroyWindow(extra);

    DestroyWindow(windows[0]);
    HWND again = Make("|again.avi");
    EXPECT_EQ(win16::MciWindows().back().file, "again.avi");
    EXPECT_EQ(Size(again).width, 160);
    EXPECT_EQ(Size(windows[499]).width, 160);
}

} // namespace
} // namespace mediatest
