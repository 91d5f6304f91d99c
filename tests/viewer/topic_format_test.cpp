// Formatted topics as a reader sees them: a table of small topic files, each row the text and
// what the pixels of the topic window show (bold strokes wider than plain ones, a heading
// taller, an indent, a centred line, a colour, the faces, hotspots' lines), on Windows 3.1
// and Windows 95.
#include <screen_ink.h>
#include <test_support.h>
#include <viewer.h>

#include <gtest/gtest.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <win16/host.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qvtest::ScreenBox;

// The colours in the form the screen's raster holds them, so that they can be compared with its
// pixels directly. Green is the colour the rows expect of hotspots.
const DWORD kGreen = win16::ToPixel(RGB(0, 128, 0));
const DWORD kRed = win16::ToPixel(RGB(255, 0, 0));
const DWORD kBlack = win16::ToPixel(RGB(0, 0, 0));
const DWORD kWhite = win16::ToPixel(RGB(255, 255, 255));

// The topic file every row is written into: three faces (f0 sans, f1 serif, f2 mono) and a
// colour table whose \cf1 is red; the row's text is the first topic, a second one is the
// target of its hotspots.
std::string TopicFile(const std::string &body) {
    // \fs counts half points, so text for which a row sets no size is 10 points high. The context
    // string t of the second topic is what the rows name in {\v t}, and a body must close every
    // group it opens, or the rest of the file would fall inside it.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
           "{\\f2\\fmodern Courier New;}}\n{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
           "\\fs20 #{\\footnote home}${\\footnote Home}\n" +
           body + "\\par\n\\page\n#{\\footnote t}${\\footnote Target} Target.\\par\n}\n";
}

// What a row looks at: the topic window, the runs the layout made and their pixels.
class Shown {
public:
    // Keeps a reference only, so the instance must outlive it. Positions are worked out at each
    // call, and so the same checks hold after the window has moved.
    explicit Shown(viewer::Instance &i) : i_(i) {}
    // The nth run (from 0) with this text.
    const viewer::TextRun &Run(const std::string &text, int nth = 0) const {
        // nth goes down only at a run whose text matches, because && does not reach it otherwise.
        // For nth 1 the first match makes it 0 and the second is returned.
        for (const viewer::TextRun &r : i_.layout().runs)
            if (r.text == text && nth-- == 0)
                return r;
        // The failure is recorded without ending the test, so something must still be returned.
        // The empty run is static because the caller gets a reference to it.
        ADD_FAILURE() << "no run \"" << text << "\"";
        static const viewer::TextRun none;
        return none;
    }
    ScreenBox Box(const viewer::TextRun &r) const {
        return qvtest::ClientBoxOnScreen(i_.topicWindow(), r.x, r.y, r.width, r.height);
    }
    ScreenBox Ink(const viewer::TextRun &r) const { return qvtest::InkBounds(Box(r)); }
    int InkCount(const viewer::TextRun &r) const { return qvtest::InkIn(Box(r)); }
    // The row of pixels under a run's baseline, from one run's left to another's right.
    ScreenBox UnderLine(const viewer::TextRun &from, const viewer::TextRun &to) const {
        // Both runs must stand on the same line, with from at the left. The strip is one pixel
        // high and takes in the blanks between the two, which belong to neither word's box.
        return qvtest::ClientBoxOnScreen(i_.topicWindow(), from.x, from.baseline + 1, to.x + to.width - from.x, 1);
    }
    ScreenBox Client() const {
        RECT c;
        GetClientRect(i_.topicWindow(), &c);
        return qvtest::ClientBoxOnScreen(i_.topicWindow(), 0, 0, c.right, c.bottom);
    }
    // How far right the upper third of a run's ink stands of its lower third.
    double Lean(const viewer::TextRun &r) const {
        // Takes the average x of the pixels that are not white, once for the top third of the ink
        // and once for the bottom third. Averages of 20 above and 14 below give a lean of 6, while
        // an upright stroke gives about 0.
        const ScreenBox ink = Ink(r);
        const int third = ink.Height() / 3;
        auto centre = [&](int top, int bottom) {
            const win16::Raster &screen = win16::ScreenRaster();
            double sum = 0;
            int count = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = ink.left; x < ink.right; ++x)
                    if (screen.At(x, y) != kWhite) {
                        sum += x;
                        ++count;
                    }
            // A band without ink, or with no height because the ink is lower than three pixels,
            // gives 0 instead of a division by zero.
            return count ? sum / count : 0.0;
        };
        return centre(ink.top, ink.top + third) - centre(ink.bottom - third, ink.bottom);
    }

private:
    viewer::Instance &i_;
};

// One format to look at. The check is called twice for each test, before and after the window is
// moved, so it must not depend on where the window stands on the screen.
struct FormatRow {
    const char *what;
    const char *body; // the RTF of the first topic
    std::function<void(const Shown &)> check;
};
// GoogleTest prints a parameter with this operator, so a failing row is shown by its description
// and not as raw bytes.
std::ostream &operator<<(std::ostream &out, const FormatRow &r) { return out << r.what; }

// Most rows compare two runs of the same topic instead of fixed sizes, so they do not depend on
// the exact shapes of a font. Where pixels are given they come from twips, 1440 to the inch, at 96
// dots an inch: \sb480 is 480 / 1440 * 96 = 32.
const FormatRow kRows[] = {
    {"bold strokes are wider than plain ones", "{\\b H} H",
     [](const Shown &s) { EXPECT_GT(s.InkCount(s.Run("H", 0)), s.InkCount(s.Run("H", 1)) * 5 / 4); }},
    {"a heading is taller than the text", "{\\fs40 H}\\par H",
     [](const Shown &s) { EXPECT_GT(s.Ink(s.Run("H", 0)).Height(), s.Ink(s.Run("H", 1)).Height() + 6); }},
    {"an indent moves the paragraph right", "A\\par\\pard\\li720 A",
     [](const Shown &s) {
         // 720 twips are 720 / 1440 * 96 = 48 pixels. Both paragraphs show the same letter, so the
         // gap between its box and its ink cancels out.
         const int shift = s.Ink(s.Run("A", 1)).left - s.Ink(s.Run("A", 0)).left;
         EXPECT_NEAR(shift, 48, 1) << "half an inch at 96 dots an inch";
     }},
    {"a centred line stands in the middle of the window", "\\qc Centred",
     [](const Shown &s) {
         const ScreenBox ink = s.Ink(s.Run("Centred")), client = s.Client();
         EXPECT_NEAR((ink.left + ink.right) / 2, (client.left + client.right) / 2, 3);
     }},
    {"a line to the right ends at the right margin", "\\qr Right",
     [](const Shown &s) { EXPECT_NEAR(s.Ink(s.Run("Right")).right, s.Client().right - 4, 2); }},
    {"a colour from the colour table", "{\\cf1 Red} Black",
     [](const Shown &s) {
         // The counts take exact pixel values. The two checks for 0 show that the colour covers
         // its whole group and ends with it.
         EXPECT_GT(qvtest::CountColour(s.Box(s.Run("Red")), kRed), 10);
         EXPECT_EQ(qvtest::CountColour(s.Box(s.Run("Red")), kBlack), 0);
         EXPECT_EQ(qvtest::CountColour(s.Box(s.Run("Black")), kRed), 0);
         EXPECT_GT(qvtest::CountColour(s.Box(s.Run("Black")), kBlack), 10);
     }},
    {"italic letters lean to the right", "{\\fs48\\i l} {\\fs48 l}",
     [](const Shown &s) { EXPECT_GT(s.Lean(s.Run("l", 0)), s.Lean(s.Run("l", 1)) + 2); }},
    {"the mono face gives each letter the same width", "{\\f2 iiii} {\\f0 iiii} {\\f2 MMMM}",
     [](const Shown &s) {
         EXPECT_GT(s.Ink(s.Run("iiii", 0)).Width(), s.Ink(s.Run("iiii", 1)).Width() * 3 / 2);
         // This compares the widths the layout gave the runs, not their ink, since the ink of an i
         // and an M differ even in a mono face. Both runs have four letters.
         EXPECT_EQ(s.Run("iiii", 0).width, s.Run("MMMM").width);
     }},
    {"the serif face has serifs: its I is wider", "{\\f1\\fs48 I} {\\f0\\fs48 I}",
     [](const Shown &s) { EXPECT_GT(s.Ink(s.Run("I", 0)).Width(), s.Ink(s.Run("I", 1)).Width() + 4); }},
    {"small capitals are capitals lower than the capitals", "{\\scaps g} g G",
     [](const Shown &s) {
         // The run made small capitals keeps the text "g" of the file, so it is found as the first
         // g and the plain one as the second.
         const viewer::TextRun &small = s.Run("g", 0), &plain = s.Run("g", 1), &capital = s.Run("G");
         // baseline - y is the distance from the run's top to its baseline, so the sum is the
         // baseline on the screen. With y 4, baseline 17 and the box at 100 it is 113, and no ink
         // may go below it.
         EXPECT_LE(s.Ink(small).bottom, s.Box(small).top + (small.baseline - small.y)) << "no descender: a capital";
         EXPECT_GT(s.Ink(plain).bottom, s.Box(plain).top + (plain.baseline - plain.y) + 1) << "the g's descender";
         EXPECT_LT(s.Ink(small).Height(), s.Ink(capital).Height()) << "a smaller capital";
     }},
    {"a jump's underline runs on under the blanks between its words", "See {\\uldb two words}{\\v t} here",
     [](const Shown &s) {
         const ScreenBox line = s.UnderLine(s.Run("two"), s.Run("words"));
         // As many green pixels as the strip is wide means a line without a gap, under the blank
         // as well.
         EXPECT_EQ(qvtest::CountColour(line, kGreen), line.Width());
         EXPECT_GT(qvtest::CountColour(s.Box(s.Run("two")), kGreen), 10) << "green letters";
         EXPECT_EQ(qvtest::CountColour(s.Box(s.Run("See")), kGreen), 0);
     }},
    {"a popup's underline is dotted, across its blanks too", "A {\\ul hidden term}{\\v t}.",
     [](const Shown &s) {
         const ScreenBox line = s.UnderLine(s.Run("hidden"), s.Run("term"));
         // Every second pixel, starting with a dot: a strip 41 wide has 21 of them, one 40 wide
         // has 20. The count alone would also fit a line that is solid for half its length, so the
         // loop below checks each pair of neighbours.
         EXPECT_EQ(qvtest::CountColour(line, kGreen), (line.Width() + 1) / 2);
         const win16::Raster &screen = win16::ScreenRaster();
         for (int x = line.left; x + 1 < line.right; ++x)
             EXPECT_NE(screen.At(x, line.top), screen.At(x + 1, line.top)) << "dot and gap alternate at " << x;
     }},
    {"a hotspot is green whatever the text's colour", "{\\cf1\\uldb Red jump}{\\v t}",
     [](const Shown &s) {
         EXPECT_GT(qvtest::CountColour(s.Box(s.Run("Red")), kGreen), 10);
         EXPECT_EQ(qvtest::CountColour(s.Box(s.Run("Red")), kRed), 0);
     }},
    {"a tab goes to the paragraph's tab stop", "\\tx2880 a\\tab b",
     [](const Shown &s) {
         // \tx2880 is two inches, 192 pixels, measured from the left margin of 4. The ink may
         // start up to 2 pixels further right, as a letter need not fill its box from the very
         // edge.
         const int left = s.Ink(s.Run("b")).left - s.Client().left;
         EXPECT_GE(left, 4 + 192);
         EXPECT_LE(left, 4 + 192 + 2);
     }},
    {"a right tab stop ends the text there", "\\tqr\\tx2880 a\\tab bbb",
     [](const Shown &s) { EXPECT_NEAR(s.Ink(s.Run("bbb")).right - s.Client().left, 4 + 192, 2); }},
    {"space before a paragraph parts it from the one above", "A\\par\\pard\\sb480 B",
     [](const Shown &s) { EXPECT_GE(s.Ink(s.Run("B")).top - s.Ink(s.Run("A")).bottom, 32); }},
};

class TopicFormats : public qvtest::PlatformTest,
                     public ::testing::WithParamInterface<std::tuple<FormatRow, const char *>> {
protected:
    // The base class is set up first, and the Windows version is chosen before the viewer is made
    // and opens the file. A failed assertion here keeps the test body from running with a null
    // instance.
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(win16::SetWindowsVersion(std::get<1>(GetParam())));
        dir.Write("FORMAT.HPJ", "[OPTIONS]\nTITLE=Formats\n[FILES]\nformat.rtf\n");
        dir.Write("format.rtf", TopicFile(std::get<0>(GetParam()).body));
        viewer = std::make_unique<viewer::Viewer>(noLibraries.path());
        std::string error;
        instance = viewer->Open((dir / "FORMAT.HLP").string(), &error);
        ASSERT_NE(instance, nullptr) << error;
        // The pixels are read from the screen's raster, so it is brought up to date before any
        // check looks at it.
        win16::UpdateScreen();
    }
    void TearDown() override {
        // The viewer goes before the base class is torn down. Left to the destructor, it would end
        // only after that.
        viewer.reset();
        PlatformTest::TearDown();
    }

    qvtest::TempDir dir, noLibraries;
    std::unique_ptr<viewer::Viewer> viewer;
    // Belongs to the viewer and is not deleted here.
    viewer::Instance *instance = nullptr;
};

TEST_P(TopicFormats, ThePixelsShowTheFormat) {
    // The row's own check comes first, then a comparison of the whole screen with a fresh repaint,
    // which finds remains of old drawing that no row looks for.
    std::get<0>(GetParam()).check(Shown(*instance));
    EXPECT_EQ(qvtest::StalePixels(), 0) << "the screen is what a fresh repaint draws";
    // Moved twice, the formatted text is drawn again where the window now stands.
    for (POINT to : {POINT{90, 60}, POINT{20, 10}}) {
        win16::automation::Move(instance->app(), to.x, to.y);
        win16::UpdateScreen();
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << "after a move, at " << where;
    }
    // The same check at the window's last place, where the text must still have the format and not
    // merely be up to date.
    std::get<0>(GetParam()).check(Shown(*instance));
}

// A project's {bmc file} names a bitmap file beside it: drawn where the reference stands, in
// the line, and at the right margin for {bmr}; a file that is not there takes no room.
class PictureFiles : public qvtest::PlatformTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(PictureFiles, ABitmapFileBesideTheProjectIsDrawnWhereItsReferenceStands) {
    ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
    qvtest::TempDir dir, noLibraries;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            pixels.push_back(static_cast<uint32_t>((x * 25) << 16 | (y * 12) << 8 | 0x80));
    dir.Write("art.bmp", qvtest::BitmapFileBytes(10, 20, pixels));
    dir.Write("FORMAT.HPJ", "[FILES]\nformat.rtf\n");
    // The backslashes before the braces make them part of the text, where RTF would otherwise open
    // a group. The last reference is in capitals while the file is art.bmp, so the name must be
    // found whatever its case.
    dir.Write("format.rtf", TopicFile("Look: \\{bmc art.bmp\\} here\\par\\{bml missing.bmp\\}\\{bmr ART.BMP\\}End"));
    viewer::Viewer view(noLibraries.path());
    viewer::Instance *i = view.Open((dir / "FORMAT.HLP").string());
    ASSERT_NE(i, nullptr);
    win16::UpdateScreen();
    const viewer::TopicLayout &l = i->layout();
    // The missing file has a place in the list too. The count is asserted because the checks below
    // index all three.
    ASSERT_EQ(l.pictures.size(), 3u);
    // Compares all 200 pixels with the source, row by row as they were written. Places are in the
    // window's coordinates and are turned into the screen's before the raster is read.
    auto shows = [&](const viewer::PicturePlace &p) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x) {
                POINT at{static_cast<int16_t>(p.x + x), static_cast<int16_t>(p.y + y)};
                ClientToScreen(i->topicWindow(), &at);
                if (win16::ScreenRaster().At(at.x, at.y) != pixels[static_cast<size_t>(y * 10 + x)])
                    return false;
            }
        return true;
    };
    EXPECT_EQ(l.pictures[0].width, 10);
    EXPECT_EQ(l.pictures[0].height, 20);
    EXPECT_TRUE(shows(l.pictures[0]));
    const Shown s(*i);
    EXPECT_LE(s.Run("Look:").x + s.Run("Look:").width, l.pictures[0].x) << "in the line, after the word before it";
    EXPECT_GE(s.Run("here").x, l.pictures[0].x + 10) << "and before the word after it";
    EXPECT_EQ(l.pictures[1].width, 0) << "a missing file takes no room";
    RECT client;
    GetClientRect(i->topicWindow(), &client);
    // The picture is 10 wide, so its right edge stands at the right margin, 4 pixels inside the
    // client area.
    EXPECT_EQ(l.pictures[2].x + 10, client.right - 4);
    EXPECT_TRUE(shows(l.pictures[2]));
    // The text after the picture starts below it, at least the picture's height of 20 pixels
    // further down.
    EXPECT_GE(s.Run("End").y, l.pictures[2].y + 20);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

// GoogleTest takes only letters, digits and underscores in a test's name, so "3.10" cannot be used
// as it stands.
INSTANTIATE_TEST_SUITE_P(BothVersions, PictureFiles, ::testing::Values("3.10", "3.95"),
                         [](const auto &info) { return qvtest::TestNameOf(info.param); });

// Every row is run with each of the two versions.
INSTANTIATE_TEST_SUITE_P(Rows, TopicFormats, ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Values("3.10", "3.95")),
                         [](const auto &info) {
                             // The version is part of the name because each row occurs twice, and
                             // the names within a suite must differ.
                             return qvtest::TestNameOf(std::string(std::get<0>(info.param).what) + " " +
                                                       std::get<1>(info.param));
                         });

} // namespace
