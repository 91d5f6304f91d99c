// The topic window's scroll bars and the non-scrolling region, on topics written for them:
// the region is the paragraphs a topic keeps with the next at its start, in a help project
// (\keepn) and in a compiled file (its non-scrolling records), shown above the scrolling part
// with a line under it; a topic that keeps every paragraph with the next, or keeps one later,
// has none. The bars show only when the topic needs them: the vertical one while it is taller
// than the window, the horizontal one only for a line that cannot wrap (a word or an embedded
// window wider than the window), and a topic taller than a scroll bar's 16-bit range still
// reaches its last pixel. On Windows 3.1 and Windows 95, whose scroll bars are a pixel narrower.
#include "hlp_writer.h"
#include "sample_version_fixture.h"

#include <script.h>
#include <win16/automation.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

namespace au = win16::automation;

class TopicWindow : public qvtest::SampleScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        SampleScreenTest::SetUp();
        ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
    }
    // A help project of one topic (its RTF after the footnotes), opened.
    viewer::Instance *OpenTopic(const std::string &body) {
        files.Write("T.HPJ", "[OPTIONS]\nTITLE=Topic Window\n[FILES]\nt.rtf\n[WINDOWS]\nmain=\"Topic Window\",(40,30,440,400),0\n");
        files.Write("t.rtf", "{\\rtf1\\ansi\n#{\\footnote start}${\\footnote Start}\n" + body + "}\n");
        return Open((files / "T.HLP").string());
    }
    viewer::Instance *Open(const std::string &file) {
        viewer::Instance *i = view->Open(file);
        EXPECT_NE(i, nullptr);
        if (i != nullptr)
            win16::UpdateScreen();
        return i;
    }
    bool Run(const std::vector<std::string> &lines) {
        viewer::ScriptRunner runner(*view, transcript);
        runner.SetLines(lines);
        return runner.Run();
    }
    static bool Shows(HWND window, DWORD bar) { return (static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & bar) != 0; }
    // The texts of a layout, one line each, as laid out.
    static std::string Lines(const viewer::TopicLayout &layout) {
        std::string out;
        int y = -1;
        for (const auto &r : layout.runs) {
            if (r.y != y && y >= 0)
                out += "\n";
            else if (y >= 0)
                out += " ";
            out += r.text;
            y = r.y;
        }
        return out;
    }

    qvtest::TempDir files;
    std::ostringstream transcript;
};

std::string Words(int count) {
    std::string rtf;
    for (int i = 0; i < count; ++i)
        rtf += "words ";
    return rtf;
}

std::string Steps(int count) {
    std::string rtf;
    for (int i = 1; i <= count; ++i)
        rtf += std::to_string(i) + ". Step number " + std::to_string(i) + ".\\par\n";
    return rtf;
}

TEST_P(TopicWindow, TheParagraphsKeptWithTheNextAtTheStartStayAbove) {
    hlpwriter::HelpFile compiled;
    compiled.title = "Topic Window";
    hlpwriter::Topic topic;
    topic.title = "Start";
    topic.contexts = {"start"};
    hlpwriter::Record title, body;
    title.pieces = {hlpwriter::Text("Compiled Title"), hlpwriter::Command(hlpwriter::Piece::Kind::ParagraphEnd)};
    for (int i = 1; i <= 40; ++i) {
        body.pieces.push_back(hlpwriter::Text("Line " + std::to_string(i) + "."));
        body.pieces.push_back(hlpwriter::Command(hlpwriter::Piece::Kind::ParagraphEnd));
    }
    topic.records = {title, body};
    topic.nonScrollingRecords = 1;
    compiled.topics = {topic};
    files.Write("C.HLP", hlpwriter::Write(compiled));

    struct Case {
        const char *what;
        std::string file;   // "": the project of body
        std::string body;
        std::string region; // the region's lines; "": it has none
        std::string first;  // the first line of the scrolling part
    } cases[] = {
        {"a project's \\keepn paragraphs", "",
         "\\keepn Title\\par\n\\keepn Subtitle\\par\n\\pard " + Steps(40), "Title\nSubtitle", "1. Step number 1."},
        {"a compiled file's non-scrolling records", "C.HLP", "", "Compiled Title", "Line 1."},
        {"every paragraph kept with the next: the topic scrolls whole", "", "\\keepn Title\\par\n" + Steps(40), "",
         "Title"},
        {"a paragraph kept with the next after the first", "", "Title\\par\n\\keepn " + Steps(40), "", "Title"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        viewer::Instance *i = c.file.empty() ? OpenTopic(c.body) : Open((files / c.file).string());
        ASSERT_NE(i, nullptr);
        const HWND region = i->view().nonScrollingWindow();
        EXPECT_EQ(Lines(i->view().nonScrollingLayout()), c.region);
        EXPECT_EQ(Lines(i->layout()).substr(0, Lines(i->layout()).find('\n')), c.first);
        EXPECT_EQ(IsWindowVisible(region) != FALSE, !c.region.empty());
        EXPECT_TRUE(Shows(i->topicWindow(), WS_VSCROLL)) << "the rest is taller than the window";
        if (c.region.empty())
            continue;
        // The region stands above the topic window, the line under it on its last row.
        RECT above, below;
        GetWindowRect(region, &above);
        GetWindowRect(i->topicWindow(), &below);
        EXPECT_EQ(above.bottom, below.top);
        EXPECT_EQ(above.bottom - above.top, i->view().nonScrollingLayout().height + 1);
        const win16::Raster &screen = win16::ScreenRaster();
        for (int x = above.left; x < above.right; x += 17)
            EXPECT_EQ(screen.At(x, above.bottom - 1), 0x000000u) << "the line under the region, at " << x;
        EXPECT_EQ(screen.At(above.left + 1, above.bottom - 2), 0xFFFFFFu);
        // Scrolling leaves it where it is.
        std::vector<DWORD> before;
        for (int y = above.top; y < above.bottom; ++y)
            for (int x = above.left; x < above.right; ++x)
                before.push_back(screen.At(x, y));
        ASSERT_TRUE(Run({"key \"Topic Window\" ctrl+end"})) << transcript.str();
        EXPECT_GT(i->view().scroll().y(), 0);
        std::vector<DWORD> after;
        for (int y = above.top; y < above.bottom; ++y)
            for (int x = above.left; x < above.right; ++x)
                after.push_back(screen.At(x, y));
        EXPECT_EQ(before, after);
        EXPECT_EQ(qvtest::StalePixels(), 0);
    }
}

TEST_P(TopicWindow, AHotspotAndAWindowInTheRegionWorkThere) {
    viewer::Instance *i = OpenTopic("\\keepn {\\uldb Next}{\\v next} \\{ewc QVNAV.DLL, QVBTN, Go|JI(`', `next')\\}\\par\n"
                                    "\\pard " + Steps(30) + "\\page\n#{\\footnote next}${\\footnote Next} Next.\\par\n");
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->embeddedWindows().size(), 1u);
    const HWND region = i->view().nonScrollingWindow();
    EXPECT_EQ(GetParent(i->embeddedWindows()[0].hwnd), region) << "the button stands in the region";
    ASSERT_TRUE(Run({"key \"Topic Window\" ctrl+end", "click \"Topic Window\"/MS_WINNSR/QVBTN"})) << transcript.str();
    EXPECT_NE(transcript.str().find("context=\"next\""), std::string::npos) << transcript.str();
    ASSERT_TRUE(Run({"jump start", "key \"Topic Window\" ctrl+end"})) << transcript.str();
    const viewer::TextRun &hot = i->view().nonScrollingLayout().runs.front();
    ASSERT_EQ(hot.hotspot, 0);
    ASSERT_TRUE(Run({"clickat \"Topic Window\"/MS_WINNSR " + std::to_string(hot.x + 2) + " " + std::to_string(hot.y + 2)}))
        << transcript.str();
    EXPECT_EQ(i->topicNumber(), 1);
}

TEST_P(TopicWindow, TheBarsShowOnlyWhenTheTopicNeedsThem) {
    const std::string word(120, 'w');
    const std::string wide = "\\{ewl QVNAV.DLL, QVBTN, " + std::string(90, 'W') + "|JC()\\}\\par\n";
    struct Case {
        const char *what;
        std::string body;
        bool vertical, horizontal;
    } cases[] = {
        {"a short topic", "Short.\\par\n", false, false},
        {"a long paragraph wraps: no horizontal bar", Words(60) + "\\par\n", false, false},
        {"a tall topic", Steps(60), true, false},
        {"a word wider than the window", "A " + word + " word.\\par\n", false, true},
        {"a window wider than the window", "Before.\\par\n" + wide, false, true},
        {"tall and with a wide word", Steps(60) + word + "\\par\n", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        viewer::Instance *i = OpenTopic(c.body);
        ASSERT_NE(i, nullptr);
        const HWND w = i->topicWindow();
        EXPECT_EQ(Shows(w, WS_VSCROLL), c.vertical);
        EXPECT_EQ(Shows(w, WS_HSCROLL), c.horizontal);
        RECT client;
        GetClientRect(w, &client);
        // What is laid out fits across the window but for what cannot wrap.
        EXPECT_EQ(i->layout().width > client.right, c.horizontal) << i->layout().width << " in " << client.right;
        EXPECT_EQ(i->layout().height > client.bottom, c.vertical);
        if (c.horizontal) {
            // Right scrolls sideways, a line at a time; the window moves with its text.
            ASSERT_TRUE(Run({"key \"Topic Window\" right", "key \"Topic Window\" right"})) << transcript.str();
            EXPECT_EQ(i->view().scroll().x(), 2 * i->view().scroll().line());
            for (const auto &ew : i->embeddedWindows()) {
                RECT r;
                GetWindowRect(ew.hwnd, &r);
                POINT corner{0, 0};
                ClientToScreen(w, &corner);
                EXPECT_EQ(r.left - corner.x, i->layout().windows[ew.refIndex].x - i->view().scroll().x());
            }
            const au::ScrollBarParts bar = au::ScrollBarPartsOf(w, SB_HORZ);
            EXPECT_FALSE(IsRectEmpty(&bar.thumb));
            EXPECT_EQ(qvtest::StalePixels(), 0);
        }
    }
}

TEST_P(TopicWindow, ATopicTallerThanTheBarsRangeReachesItsLastPixel) {
    std::string body;
    for (int i = 0; i < 3000; ++i)
        body += "Line " + std::to_string(i) + ".\\par\n";
    viewer::Instance *i = OpenTopic(body + "The very last line.\\par\n");
    ASSERT_NE(i, nullptr);
    const HWND w = i->topicWindow();
    RECT client;
    GetClientRect(w, &client);
    const int last = i->layout().height - client.bottom;
    ASSERT_GT(last, 0x7FFF);
    int low = 0, high = 0;
    GetScrollRange(w, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_LE(high, 0x7FFF);
    EXPECT_GT(high, 0x7FFF / 2) << "the range uses the bar's room";
    ASSERT_TRUE(Run({"key \"Topic Window\" ctrl+end"})) << transcript.str();
    EXPECT_EQ(i->view().scroll().y(), last);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), high);
    ASSERT_TRUE(Run({"key \"Topic Window\" pageup"})) << transcript.str();
    EXPECT_EQ(i->view().scroll().y(), last - i->view().scroll().page());
    // The thumb dragged to the top and back to the bottom.
    const au::ScrollBarParts bar = au::ScrollBarPartsOf(w, SB_VERT);
    auto onTopic = [&](int x, int y) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ScreenToClient(w, &p);
        return "\"Topic Window\"/MS_WINTOPIC " + std::to_string(p.x) + " " + std::to_string(p.y);
    };
    const int x = (bar.thumb.left + bar.thumb.right) / 2, y = (bar.thumb.top + bar.thumb.bottom) / 2;
    ASSERT_TRUE(Run({"press " + onTopic(x, y), "drag " + onTopic(x, bar.lineUp.top), "release"})) << transcript.str();
    EXPECT_EQ(i->view().scroll().y(), 0);
    ASSERT_TRUE(Run({"press " + onTopic(x, bar.lineUp.bottom + 2), "drag " + onTopic(x, bar.lineDown.bottom), "release"}))
        << transcript.str();
    EXPECT_EQ(i->view().scroll().y(), last);
    const viewer::TextRun &end = i->layout().runs.back();
    EXPECT_EQ(end.text, "line.");
    EXPECT_LE(end.y + end.height - i->view().scroll().y(), client.bottom) << "the last line shows";
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

QV_ON_BOTH_WINDOWS_VERSIONS(TopicWindow);

} // namespace
