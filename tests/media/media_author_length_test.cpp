// Author data that fits the 260-byte work buffer is read; longer author data, or none at
// all, gives the plain style and the file "error!".
#include "direct_media_fixture.h"

namespace mediatest {
namespace {

struct LengthCase {
    size_t length; // of the whole author data
    const char *file;
    int plays;
};
std::ostream &operator<<(std::ostream &out, const LengthCase &k) { return out << k.length; }

class AuthorLengthTest : public DirectMediaTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AuthorLengthTest, DecidesWhetherTheOptionsAndFileAreRead) {
    const std::string file(GetParam().length - 5, 'f'); // after "play|"
    const std::string authorData = "play|" + file;
    HWND window = Make(authorData.c_str());
    ASSERT_NE(window, HWND{});
    const win16::MciWindowRecord *mci = MciWindowOf(window);
    ASSERT_NE(mci, nullptr);
    EXPECT_EQ(mci->file, GetParam().file[0] == '*' ? file : GetParam().file);
    EXPECT_EQ(mci->plays, GetParam().plays);
    EXPECT_EQ(mci->style, 0x50800000u);
}

// "*": the file part of the author data itself.
INSTANTIATE_TEST_SUITE_P(Lengths, AuthorLengthTest,
                         ::testing::Values(LengthCase{6, "*", 1}, LengthCase{259, "*", 1},
                                           LengthCase{260, "error!", 0},
                                           LengthCase{4000, "error!", 0}));

TEST_F(DirectMediaTest, NoAuthorDataAtAllOpensError) {
    HWND window = Make(nullptr);
    ASSERT_NE(window, HWND{});
    const win16::MciWindowRecord *mci = MciWindowOf(window);
    ASSERT_NE(mci, nullptr);
    EXPECT_EQ(mci->file, "error!");
    EXPECT_EQ(mci->style, 0x50800000u);
    EXPECT_EQ(mci->plays, 0);
}

TEST_F(DirectMediaTest, TheViewersTextIsNotChanged) {
    char authorData[] = "  play REPEAT | film.avi ";
    const std::string before = authorData;
    ASSERT_NE(Make(authorData), HWND{});
    EXPECT_EQ(std::string(authorData), before);
}

} // namespace
} // namespace mediatest
