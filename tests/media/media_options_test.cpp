// The author data of a QVMCI window as the MCI window receives it: the style chosen by the
// options, repetition and playback, and the media file name.
#include "media_topic_fixture.h"

namespace mediatest {
namespace {

// One row pairs the author data of a reference with what the MCI window's record must then hold.
// The name becomes the test's suffix, so it has to be unique within the table and made of letters,
// digits or underscores.
struct OptionCase {
    const char *name;
    std::string authorData;
    DWORD style;
    bool repeat;
    int plays;
    const char *file;
};
// GoogleTest prints a failing parameter through this operator, so the message shows the author
// data instead of the raw bytes of the struct.
std::ostream &operator<<(std::ostream &out, const OptionCase &k) { return out << k.authorData; }

class MediaOptionsTest : public MediaTopicTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(MediaOptionsTest, GiveTheMciWindowItsStyleRepeatAndPlayback) {
    const OptionCase &k = GetParam();
    ASSERT_NE(Open({k.authorData}), nullptr);
    ASSERT_EQ(MediaWindows().size(), 1u);
    HWND embedded = MediaWindows()[0];
    const win16::MciWindowRecord *mci = MciOf(embedded);
    ASSERT_NE(mci, nullptr) << "no MCI window was made";

    EXPECT_EQ(mci->style, k.style) << std::hex << mci->style;
    EXPECT_EQ(mci->file, k.file);
    EXPECT_EQ(mci->repeat, k.repeat);
    EXPECT_EQ(mci->plays, k.plays);
    // The MCI window must carry the instance of the window it sits in, so the expected value is
    // read from that window and not from the test program.
    EXPECT_EQ(mci->instance, static_cast<HINSTANCE>(GetWindowWord(embedded, GWW_HINSTANCE)));
    EXPECT_TRUE(IsWindowVisible(mci->window));
    EXPECT_EQ(GetParent(mci->window), embedded);
}

// 12 characters up to and including the bar, 250 of filler and 4 for the extension make 266.
const std::string kLongAuthorData = "play repeat|" + std::string(250, 'x') + ".avi";

// Options are matched as substrings in either case: "noplaybar" contains "play", so that row
// expects one playback, and "xREPEATx" still turns repetition on. In the style, "noplaybar" adds
// 0x2 and "nomenu" 0x8 to the base 0x50800000, which gives 0x5080000A for both. Without a bar, or
// with text too long, the options are dropped too and the file name becomes "error!".
INSTANTIATE_TEST_SUITE_P(
    AuthorData, MediaOptionsTest,
    ::testing::Values(
        OptionCase{"LowerCasePlayRepeat", "play repeat|film.avi", 0x50800000, true, 1, "film.avi"},
        OptionCase{"NoPlayBarNoMenuAlsoPlays", "noplaybar nomenu|film.avi", 0x5080000A, false, 1,
                   "film.avi"},
        OptionCase{"NothingBeforeTheBar", "|film.avi", 0x50800000, false, 0, "film.avi"},
        OptionCase{"MixedCaseNoMenuOnly", "NoMenu|film.avi", 0x50800008, false, 0, "film.avi"},
        OptionCase{"WordsInsideOtherText", "xREPEATx,nomenu;junk|film.avi", 0x50800008, true, 0,
                   "film.avi"},
        OptionCase{"NoBarMeansNoOptions", "play repeat film.avi", 0x50800000, false, 0, "error!"},
        OptionCase{"TooLongForTheWorkBuffer", kLongAuthorData, 0x50800000, false, 0, "error!"}),
    [](const ::testing::TestParamInfo<OptionCase> &info) { return std::string(info.param.name); });

struct FileCase {
    const char *name;
    std::string authorData;
    const char *file;
};
std::ostream &operator<<(std::ostream &out, const FileCase &k) { return out << k.authorData; }

class MediaFileNameTest : public MediaTopicTest, public ::testing::WithParamInterface<FileCase> {};

// Only the first bar separates options from file name, and blanks are trimmed at the two ends
// alone. An empty name still gets an MCI window, which is why the record is required in every row.
TEST_P(MediaFileNameTest, KeepsWhatLiesBetweenTheBlanksAfterTheFirstBar) {
    ASSERT_NE(Open({GetParam().authorData}), nullptr);
    ASSERT_EQ(MediaWindows().size(), 1u);
    const win16::MciWindowRecord *mci = MciOf(MediaWindows()[0]);
    ASSERT_NE(mci, nullptr);
    EXPECT_EQ(mci->file, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MediaFileNameTest,
    ::testing::Values(FileCase{"SpacesAroundGoSpacesInsideStay", "play |   my film.avi   ",
                               "my film.avi"},
                      FileCase{"FurtherBarsStay", "play|a|b.avi", "a|b.avi"},
                      FileCase{"ExclamationStays", "|!film.avi", "!film.avi"},
                      FileCase{"NothingAfterTheBar", "play|  ", ""}),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

// Playback is requested without regard to whether the file opened: the missing file counts one
// play as well, but never reaches the playing state. Only film.avi is written by the fixture, into
// the folder the test runs in.
TEST_F(MediaTopicTest, AnExistingFileIsOpenedAndPlayedAMissingOneIsNot) {
    ASSERT_NE(Open({"play|film.avi", "play|missing.avi"}), nullptr);
    ASSERT_EQ(MediaWindows().size(), 2u);
    const win16::MciWindowRecord *found = MciOf(MediaWindows()[0]);
    const win16::MciWindowRecord *missing = MciOf(MediaWindows()[1]);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(found->opened);
    EXPECT_TRUE(found->playing);
    EXPECT_FALSE(missing->opened);
    EXPECT_EQ(missing->plays, 1);
    EXPECT_FALSE(missing->playing);
}

} // namespace
} // namespace mediatest
