// Compiled help files shown formatted, as a reader sees them: halibut's bold, italic and code
// fonts, the character formats of |FONT (struck out, underlined, coloured, small capitals,
// a serif italic, a large bold heading centred) in a file the tests compile, and pictures
// (|bmN and embedded, device-independent and device-dependent) drawn where the topic places
// them, taking their room; on Windows 3.1 and Windows 95.
#include "halibut_fixture.h"
#include "hlp_writer.h"

#include <screen_ink.h>
#include <test_support.h>
#include <viewer.h>

#include <gtest/gtest.h>
#include <win16/gdi_host.h>
#include <win16/host.h>

#include <cstring>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace compiledtest {
namespace {

using hlpwriter::Command;
using hlpwriter::Piece;
using hlpwriter::Text;
using Kind = hlpwriter::Piece::Kind;

const DWORD kWhite = 0xFFFFFF;

// The ink of a text drawn in a font of the platform, made here from its parts (not by the
// viewer), at the top left of a white bitmap: one bool a pixel, row by row.
struct Mask {
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool operator==(const Mask &) const = default;
};
void PrintTo(const Mask &m, std::ostream *os) {
    for (int y = 0; y < m.height; ++y) {
        *os << "\n";
        for (int x = 0; x < m.width; ++x)
            *os << (m.ink[static_cast<size_t>(y * m.width + x)] ? '#' : '.');
    }
}

Mask Reference(const std::string &text, const char *face, int halfPoints, bool bold, bool italic, int width,
               int height) {
    HDC dc = CreateCompatibleDC(HDC{});
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, static_cast<HGDIOBJ>(bitmap));
    RECT all{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = CreateFont(-((halfPoints * 96 + 72) / 144), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? 1 : 0, 0, 0,
                            ANSI_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ oldFont = SelectObject(dc, static_cast<HGDIOBJ>(font));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    Mask m{width, height, {}};
    const win16::Raster &pixels = *win16::BitmapRaster(bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            m.ink.push_back(pixels.At(x, y) != kWhite);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(static_cast<HGDIOBJ>(font));
    DeleteObject(static_cast<HGDIOBJ>(bitmap));
    DeleteDC(dc);
    return m;
}

// The ink the screen shows in a run's cell.
Mask OnScreen(HWND window, const viewer::TextRun &r) {
    const qvtest::ScreenBox box = qvtest::ClientBoxOnScreen(window, r.x, r.y, r.width, r.height);
    Mask m{r.width, r.height, {}};
    const win16::Raster &screen = win16::ScreenRaster();
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            m.ink.push_back(screen.At(x, y) != kWhite);
    return m;
}

class CompiledFormats : public qvtest::PlatformTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
    }
    void TearDown() override {
        view.reset();
        PlatformTest::TearDown();
    }
    viewer::Instance *Open(const std::filesystem::path &file) {
        std::string error;
        viewer::Instance *i = view->Open(file.string(), &error);
        EXPECT_NE(i, nullptr) << error;
        if (i != nullptr)
            win16::UpdateScreen();
        return i;
    }
    static const viewer::TextRun *RunOf(const viewer::Instance &i, const std::string &text) {
        for (const viewer::TextRun &r : i.layout().runs)
            if (r.text == text)
                return &r;
        ADD_FAILURE() << "no run \"" << text << "\"";
        return nullptr;
    }
    // The run is drawn in this face and style, and not in the other one.
    void ExpectDrawnIn(const viewer::Instance &i, const std::string &text, const char *face, bool bold, bool italic,
                       const char *otherFace, bool otherBold, bool otherItalic) {
        const viewer::TextRun *r = RunOf(i, text);
        ASSERT_NE(r, nullptr);
        const std::vector<helpproject::FontFace> &faces = i.project().fonts;
        SCOPED_TRACE(text + " in " + (r->format.font >= 0 ? faces.at(static_cast<size_t>(r->format.font)).name : "-") +
                     " " + std::to_string(r->format.size));
        const Mask shown = OnScreen(i.topicWindow(), *r);
        EXPECT_EQ(shown, Reference(text, face, r->format.size, bold, italic, r->width, r->height));
        EXPECT_NE(shown, Reference(text, otherFace, r->format.size, otherBold, otherItalic, r->width, r->height));
    }

    qvtest::TempDir files;
    std::unique_ptr<viewer::Viewer> view;
};

TEST_P(CompiledFormats, HalibutsBoldItalicAndCodeFontsAreDrawn) {
    const std::filesystem::path hlp = MakeManual(files.path());
    ASSERT_FALSE(hlp.empty());
    viewer::Instance *i = Open(hlp);
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->Jump("", "", "", 1)); // the introduction
    win16::UpdateScreen();
    // Halibut's faces: its text in Times New Roman (serif), its code in Courier New (mono).
    ExpectDrawnIn(*i, "introduction", "Times New Roman", false, true, "Times New Roman", false, false);
    ExpectDrawnIn(*i, "bold", "Times New Roman", true, false, "Times New Roman", false, false);
    ExpectDrawnIn(*i, "main(void)", "Courier New", false, false, "Times New Roman", false, false);
    ExpectDrawnIn(*i, "This", "Times New Roman", false, false, "Arial", false, false);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

// A file of one topic whose runs take the character formats of |FONT one after the other,
// and a centred heading.
hlpwriter::HelpFile FormatsFile() {
    hlpwriter::HelpFile file;
    file.title = "Formats";
    auto font = [](const char *face, int halfPoints, uint8_t attributes, uint32_t colour = 0) {
        hlpwriter::Font f;
        f.face = face;
        f.halfPoints = halfPoints;
        f.attributes = attributes;
        f.colour = colour;
        return f;
    };
    // 0 plain, 1 struck out, 2 underlined, 3 red, 4 small capitals, 5 serif italic, 6 large bold.
    file.fonts = {font("Arial", 20, 0),    font("Arial", 20, 0x08), font("Arial", 20, 0x04),
                  font("Arial", 20, 0, 0xFF0000), font("Arial", 20, 0x20), font("Times New Roman", 24, 0x02),
                  font("Arial", 36, 0x01)};
    hlpwriter::Topic t;
    t.title = "Formats";
    t.contexts = {"formats"};
    hlpwriter::Record heading;
    heading.align = 'c';
    heading.pieces = {Command(Kind::Font, 6), Text("Heading"), Command(Kind::ParagraphEnd)};
    hlpwriter::Record body;
    body.pieces = {Command(Kind::Font, 0), Text("Plain "), Command(Kind::Font, 1), Text("struck"),
                   Command(Kind::Font, 0), Text(" "),      Command(Kind::Font, 2), Text("under lined"),
                   Command(Kind::Font, 0), Text(" "),      Command(Kind::Font, 3), Text("red"),
                   Command(Kind::Font, 0), Text(" "),      Command(Kind::Font, 4), Text("Caps"),
                   Command(Kind::Font, 0), Text(" "),      Command(Kind::Font, 5), Text("Roman"),
                   Command(Kind::ParagraphEnd)};
    t.records = {heading, body};
    file.topics = {t};
    return file;
}

TEST_P(CompiledFormats, TheCharacterFormatsOfItsFontsAreDrawn) {
    viewer::Instance *i = Open(files.Write("FORMATS.HLP", hlpwriter::Write(FormatsFile())));
    ASSERT_NE(i, nullptr);
    const HWND w = i->topicWindow();
    // Struck out: a line through the middle of the word, its whole width.
    const viewer::TextRun *struck = RunOf(*i, "struck");
    ASSERT_NE(struck, nullptr);
    const int ascent = struck->baseline - struck->y;
    const qvtest::ScreenBox strike =
        qvtest::ClientBoxOnScreen(w, struck->x, struck->baseline - ascent / 3, struck->width, 1);
    EXPECT_EQ(qvtest::InkIn(strike), strike.Width());
    // Underlined: one line under both words and the blank between them.
    const viewer::TextRun *under = RunOf(*i, "under"), *lined = RunOf(*i, "lined");
    ASSERT_TRUE(under && lined);
    const qvtest::ScreenBox line =
        qvtest::ClientBoxOnScreen(w, under->x, under->baseline + 1, lined->x + lined->width - under->x, 1);
    EXPECT_EQ(qvtest::InkIn(line), line.Width());
    const viewer::TextRun *plain = RunOf(*i, "Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(qvtest::InkIn(qvtest::ClientBoxOnScreen(w, plain->x, plain->baseline + 1, plain->width, 1)), 0);
    // Coloured: the font's red.
    const viewer::TextRun *red = RunOf(*i, "red");
    ASSERT_NE(red, nullptr);
    EXPECT_GT(qvtest::CountColour(qvtest::ClientBoxOnScreen(w, red->x, red->y, red->width, red->height),
                                  win16::ToPixel(RGB(255, 0, 0))),
              5);
    // Small capitals: the p of "Caps" is a capital, without a descender.
    const viewer::TextRun *caps = RunOf(*i, "Caps");
    ASSERT_NE(caps, nullptr);
    const qvtest::ScreenBox capsInk = qvtest::InkBounds(qvtest::ClientBoxOnScreen(w, caps->x, caps->y, caps->width, caps->height));
    EXPECT_LE(capsInk.bottom, qvtest::ClientBoxOnScreen(w, 0, caps->baseline, 1, 1).top);
    // A serif italic, and the large bold heading centred in the window.
    ExpectDrawnIn(*i, "Roman", "Times New Roman", false, true, "Arial", false, true);
    ExpectDrawnIn(*i, "Heading", "Arial", true, false, "Arial", false, false);
    const viewer::TextRun *heading = RunOf(*i, "Heading");
    ASSERT_NE(heading, nullptr);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_NEAR(heading->x + heading->width / 2, client.right / 2, 2);
    EXPECT_GT(heading->height, plain->height + 6);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

// A bitmap of width x height: 24 bits, each pixel's colour made from its place; or one bit, a
// checkerboard of its columns.
std::string Rows24(int width, int height, uint32_t (*colour)(int, int)) {
    const size_t rowBytes = static_cast<size_t>((width * 3 + 3) / 4 * 4);
    std::string rows(rowBytes * static_cast<size_t>(height), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = colour(x, y);
            char *at = &rows[rowBytes * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3];
            at[0] = static_cast<char>(rgb & 0xFF);
            at[1] = static_cast<char>((rgb >> 8) & 0xFF);
            at[2] = static_cast<char>(rgb >> 16);
        }
    return rows;
}
uint32_t Gradient(int x, int y) { return static_cast<uint32_t>((x * 30) << 16 | (y * 10) << 8 | 0x40); }

TEST_P(CompiledFormats, PicturesAreDrawnWhereTheTopicPlacesThemAndTakeTheirRoom) {
    hlpwriter::HelpFile file;
    file.title = "Pictures";
    file.pictures[0] = hlpwriter::PictureBytes(true, 8, 24, 24, Rows24(8, 24, Gradient), 2);
    hlpwriter::Topic t;
    t.title = "Pictures";
    t.contexts = {"pictures"};
    hlpwriter::Record inLine;
    Piece picture = Command(Kind::Picture, 0); // |bm0, as a character of the line
    inLine.pieces = {Text("Before"), picture, Text("after"), Command(Kind::ParagraphEnd)};
    hlpwriter::Record left;
    Piece embedded = Command(Kind::Picture); // embedded in the topic, at the left margin
    embedded.align = 'l';
    // 16 by 2, one bit a pixel, device-dependent rows of 2 bytes, bottom-up: white where a bit
    // is 1.
    embedded.embedded = hlpwriter::PictureBytes(false, 16, 2, 1, std::string("\x0F\xF0\xAA\x55", 4), 0);
    left.pieces = {embedded, Text("Below"), Command(Kind::ParagraphEnd)};
    hlpwriter::Record right;
    Piece atRight = Command(Kind::Picture, 0);
    atRight.align = 'r';
    right.pieces = {atRight, Text("End"), Command(Kind::ParagraphEnd)};
    t.records = {inLine, left, right};
    file.topics = {t};
    viewer::Instance *i = Open(files.Write("PICTURES.HLP", hlpwriter::Write(file)));
    ASSERT_NE(i, nullptr);
    const HWND w = i->topicWindow();
    const viewer::TopicLayout &l = i->layout();
    ASSERT_EQ(l.pictures.size(), 3u);
    const win16::Raster &screen = win16::ScreenRaster();
    auto pixelsAt = [&](const viewer::PicturePlace &p, int x, int y) {
        POINT at{static_cast<int16_t>(p.x + x), static_cast<int16_t>(p.y + y)};
        ClientToScreen(w, &at);
        return screen.At(at.x, at.y);
    };
    // The in-line picture: its pixels, after "Before", before "after", the line as tall as it.
    const viewer::PicturePlace &first = l.pictures[0];
    EXPECT_EQ(first.width, 8);
    EXPECT_EQ(first.height, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(pixelsAt(first, x, y), Gradient(x, y)) << x << ", " << y;
    const viewer::TextRun *before = RunOf(*i, "Before"), *after = RunOf(*i, "after");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(first.x, before->x + before->width);
    EXPECT_EQ(after->x, first.x + first.width);
    EXPECT_EQ(after->y + after->height, first.y + first.height) << "text and picture stand on the line's bottom";
    // The embedded device-dependent one at the left margin, on lines of its own.
    const viewer::PicturePlace &second = l.pictures[1];
    EXPECT_EQ(second.x, 4);
    EXPECT_GE(second.y, first.y + first.height);
    for (int x = 0; x < 16; ++x) {
        const bool topWhite = x < 8 ? (x % 2 == 0) : (x % 2 == 1); // 0xAA 0x55, stored last
        EXPECT_EQ(pixelsAt(second, x, 0), topWhite ? 0xFFFFFFu : 0u) << x;
        const bool bottomWhite = x >= 4 && x < 12; // 0x0F 0xF0, stored first
        EXPECT_EQ(pixelsAt(second, x, 1), bottomWhite ? 0xFFFFFFu : 0u) << x;
    }
    const viewer::TextRun *below = RunOf(*i, "Below");
    ASSERT_NE(below, nullptr);
    EXPECT_GE(below->y, second.y + second.height) << "the text comes after the picture";
    // |bm0 again, at the right margin.
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(l.pictures[2].x + l.pictures[2].width, client.right - 4);
    EXPECT_EQ(pixelsAt(l.pictures[2], 7, 23), Gradient(7, 23));
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, CompiledFormats, ::testing::Values("3.10", "3.95"),
                         [](const auto &info) { return qvtest::TestNameOf(info.param); });

} // namespace
} // namespace compiledtest
