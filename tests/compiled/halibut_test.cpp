// A manual that halibut compiles (doc.hlp, doc.cnt), read as the viewer and the tools read
// it, and used as a person uses it: the topics and titles, the cross-references clicked, the
// buttons its startup macros make, the Contents dialog of its contents file, keyword links and
// the full-text search over the index qvindex builds, and qvcheck finding it clean.
#include "halibut_fixture.h"

#include <compiled_help.h>
#include <help_project.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace compiledtest {
namespace {

std::vector<std::string> Titles(const helpproject::HelpProject &p) {
    std::vector<std::string> titles;
    for (const auto &t : p.topics)
        titles.push_back(t.title);
    return titles;
}

std::vector<int> TopicsWithKeyword(const helpproject::HelpProject &p, const std::string &keyword) {
    std::vector<int> topics;
    for (const auto &t : p.topics)
        if (std::find(t.keywords.begin(), t.keywords.end(), keyword) != t.keywords.end())
            topics.push_back(t.number);
    return topics;
}

// The run of a compiled topic that holds text, or nullptr.
const compiledhelp::Run *RunWith(const compiledhelp::Topic &t, const std::string &text,
                                 const compiledhelp::Paragraph **paragraph = nullptr) {
    for (const auto &para : t.paragraphs)
        for (const auto &run : para.runs)
            if (run.kind == compiledhelp::Run::Kind::Text && run.text.find(text) != std::string::npos) {
                if (paragraph)
                    *paragraph = &para;
                return &run;
            }
    return nullptr;
}

TEST(HalibutManual, ReadsWithTheTopicsTitlesAndKeywordsHalibutWrote) {
    qvtest::TempDir dir;
    const std::filesystem::path hlp = MakeManual(dir.path());
    helpproject::ProjectResult r = helpproject::ReadHelpFile(hlp.string());
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const helpproject::HelpProject &p = *r.project;
    EXPECT_TRUE(p.IsCompiled());
    EXPECT_EQ(p.title, "Sample Manual");
    EXPECT_EQ(p.copyright, "Copyright 2024 Someone.");
    EXPECT_EQ(Titles(p), (std::vector<std::string>{"Contents", "Chapter 1: Introduction", "Section 1.1: Details",
                                                   "Chapter 2: Usage", "Appendix A: Appendix"}));
    EXPECT_EQ(p.ContentsTopic(), 0);
    // The context strings come from the contents file beside it, whose names hash to the
    // values halibut stored.
    const std::vector<std::string> names = {"Top", "t00000000", "t00000001", "t00000002", "t00000003"};
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(p.topics[i].contexts, std::vector<std::string>{names[i]});
        EXPECT_EQ(p.FindContext(names[i]), static_cast<int>(i));
    }
    EXPECT_EQ(TopicsWithKeyword(p, "paper"), (std::vector<int>{2, 4}));
    EXPECT_EQ(TopicsWithKeyword(p, "printers"), std::vector<int>{2});
    EXPECT_EQ(TopicsWithKeyword(p, "Printing"), std::vector<int>{1});
    // The startup macros, and the entry macros of a topic.
    EXPECT_EQ(p.config, (std::vector<std::string>{"CB(\"btn_about\",\"&About\",\"About()\")",
                                                  "CB(\"btn_up\",\"&Up\",\"Contents()\")", "BrowseButtons()"}));
    EXPECT_EQ(p.topics[2].entryMacros,
              std::vector<std::string>{"CBB(\"btn_up\",\"JI(`',`t00000000')\");EB(\"btn_up\")"});
    // The text as the index and the layout see it, and the cross-references.
    const std::string &intro = p.topics[1].text;
    EXPECT_NE(intro.find("This is the introduction, with bold words and a chapter 2 reference."), std::string::npos)
        << intro;
    EXPECT_NE(intro.find("\tFirst item\n"), std::string::npos) << intro;
    EXPECT_NE(intro.find("int main(void) { return 0; }\n"), std::string::npos) << intro;
    ASSERT_EQ(p.topics[3].hotspots.size(), 2u);
    EXPECT_EQ(p.topics[3].hotspots[0].text, "chapter 1");
    EXPECT_EQ(p.FindContext(p.topics[3].hotspots[0].target), 1);
    EXPECT_EQ(p.topics[3].hotspots[1].text, "section 1.1");
    EXPECT_EQ(p.FindContext(p.topics[3].hotspots[1].target), 2);
    // The browse sequence runs through the topics in order.
    for (size_t i = 0; i < p.topics.size(); ++i) {
        EXPECT_EQ(p.topics[i].browsePrevious, static_cast<int>(i) - 1);
        EXPECT_EQ(p.topics[i].browseNext, i + 1 < p.topics.size() ? static_cast<int>(i) + 1 : -1);
    }
}

TEST(HalibutManual, KeepsTheFormatsOfItsParagraphsAndCharacters) {
    qvtest::TempDir dir;
    helpproject::ProjectResult r = helpproject::ReadHelpFile(MakeManual(dir.path()).string());
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const compiledhelp::CompiledHelp &c = *r.project->compiled;
    const compiledhelp::Topic &intro = c.topics[1];
    auto font = [&](const compiledhelp::Run *run) -> const compiledhelp::Font & {
        static const compiledhelp::Font none;
        return run && run->font >= 0 && static_cast<size_t>(run->font) < c.fonts.size() ? c.fonts[run->font] : none;
    };
    const compiledhelp::Run *italic = RunWith(intro, "introduction");
    const compiledhelp::Run *bold = RunWith(intro, "bold");
    const compiledhelp::Run *plain = RunWith(intro, "This is the ");
    const compiledhelp::Run *code = RunWith(intro, "int main");
    ASSERT_TRUE(italic && bold && plain && code);
    EXPECT_TRUE(font(italic).italic);
    EXPECT_FALSE(font(italic).bold);
    EXPECT_TRUE(font(bold).bold);
    EXPECT_FALSE(font(plain).bold || font(plain).italic);
    EXPECT_EQ(font(code).face, "Courier New");
    EXPECT_EQ(font(plain).face, "Times New Roman");
    EXPECT_EQ(font(plain).halfPoints, 24);
    // The title stands in the non-scrolling region in a larger bold font; the text does not.
    const compiledhelp::Paragraph *titleParagraph = nullptr, *textParagraph = nullptr, *item = nullptr;
    const compiledhelp::Run *title = RunWith(intro, "Chapter 1: Introduction", &titleParagraph);
    RunWith(intro, "This is the ", &textParagraph);
    RunWith(intro, "First item", &item);
    ASSERT_TRUE(title && titleParagraph && textParagraph && item);
    EXPECT_TRUE(titleParagraph->nonScrolling);
    EXPECT_FALSE(textParagraph->nonScrolling);
    EXPECT_TRUE(font(title).bold);
    EXPECT_GT(font(title).halfPoints, font(plain).halfPoints);
    // A list item: a hanging indent with a tab stop, the bullet, a tab, the text.
    EXPECT_EQ(item->format.leftIndent, 720);
    EXPECT_EQ(item->format.firstLineIndent, -360);
    ASSERT_EQ(item->format.tabs.size(), 1u);
    EXPECT_EQ(item->format.tabs[0].position, 720);
    ASSERT_GE(item->runs.size(), 3u);
    EXPECT_EQ(item->runs[0].text, "\x95");
    EXPECT_EQ(item->runs[1].kind, compiledhelp::Run::Kind::Tab);
    // The cross-reference is a visible jump to the hash of the usage chapter's name.
    const compiledhelp::Run *reference = RunWith(intro, "chapter 2");
    ASSERT_TRUE(reference && reference->hotspot >= 0);
    const compiledhelp::Hotspot &jump = intro.hotspots[static_cast<size_t>(reference->hotspot)];
    EXPECT_EQ(jump.kind, compiledhelp::Hotspot::Kind::Jump);
    EXPECT_TRUE(jump.visible);
    EXPECT_EQ(jump.contextHash, compiledhelp::ContextHash("t00000002"));
    EXPECT_EQ(c.TopicOfHash(jump.contextHash), 3);
}

TEST(HalibutManual, WithoutItsContentsFileEveryTopicIsNamedByItsHash) {
    qvtest::TempDir dir;
    const std::filesystem::path hlp = MakeManual(dir.path());
    std::filesystem::remove(dir / "doc.cnt");
    helpproject::ProjectResult r = helpproject::ReadHelpFile(hlp.string());
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const helpproject::HelpProject &p = *r.project;
    const std::vector<std::string> names = {"Top", "t00000000", "t00000001", "t00000002", "t00000003"};
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(p.topics[i].contexts.size(), 1u);
        const std::string &made = p.topics[i].contexts[0];
        EXPECT_NE(made, names[i]);
        EXPECT_EQ(compiledhelp::ContextHash(made), compiledhelp::ContextHash(names[i])) << made;
        // Both the made name and the author's name reach the topic.
        EXPECT_EQ(p.FindContext(made), static_cast<int>(i));
        EXPECT_EQ(p.FindContext(names[i]), static_cast<int>(i));
    }
}

// The viewer on the manual, driven through the pointer.
class HalibutViewer : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        hlp = MakeManual(files.path());
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
    }
    void TearDown() override {
        view.reset();
        PlatformTest::TearDown();
    }
    const viewer::BarButton *Button(viewer::Instance *i, const std::string &caption) {
        for (const auto &b : i->buttons())
            if (b.caption == caption)
                return &b;
        return nullptr;
    }
    bool Enabled(viewer::Instance *i, const std::string &caption) {
        const viewer::BarButton *b = Button(i, caption);
        return b != nullptr && IsWindowEnabled(b->hwnd);
    }
    void Press(viewer::Instance *i, const std::string &caption) {
        const viewer::BarButton *b = Button(i, caption);
        ASSERT_NE(b, nullptr) << caption;
        std::string why;
        ASSERT_TRUE(win16::automation::Click(i->app(), b->controlId, &why)) << why;
    }
    // Clicks the middle of the first laid-out word of a hotspot of the shown topic.
    void ClickHotspot(viewer::Instance *i, const std::string &text) {
        const auto &hotspots = i->topic()->hotspots;
        for (const auto &run : i->layout().runs)
            if (run.hotspot >= 0 && hotspots[static_cast<size_t>(run.hotspot)].text == text) {
                std::string why;
                ASSERT_TRUE(win16::automation::ClickAt(i->topicWindow(), run.x + run.width / 2, run.y + run.height / 2, &why))
                    << why;
                return;
            }
        FAIL() << "no hotspot \"" << text << "\" is laid out";
    }

    qvtest::TempDir files;
    std::filesystem::path hlp;
    std::unique_ptr<viewer::Viewer> view;
};

TEST_F(HalibutViewer, OpensWithTheButtonsOfItsStartupMacrosAndFollowsItsCrossReferences) {
    viewer::Instance *i = view->Open(hlp.string());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->topicNumber(), 0);
    char caption[64] = "";
    GetWindowText(i->app(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Sample Manual");
    // The viewer's own buttons, then About, Up (disabled on the first topic by its entry
    // macro), and the browse buttons, in the order of the startup macros.
    std::vector<std::string> captions;
    for (const auto &b : i->buttons())
        captions.push_back(b.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"&Contents", "&Search", "&Back", "His&tory", "&About", "&Up", "<<",
                                                  ">>"}));
    EXPECT_FALSE(Enabled(i, "&Up"));
    EXPECT_FALSE(Enabled(i, "<<"));
    EXPECT_TRUE(Enabled(i, ">>"));

    // The contents topic's entry for chapter 2, clicked where it is painted.
    ClickHotspot(i, "Chapter 2: Usage");
    EXPECT_EQ(i->topicNumber(), 3);
    EXPECT_EQ(view->log().OfKind("jump").back().Get("context"), "t00000002");
    EXPECT_TRUE(Enabled(i, "&Up"));
    // Its cross-reference to section 1.1, then Up (rebound by the section's entry macro) to
    // the chapter above it.
    ClickHotspot(i, "section 1.1");
    EXPECT_EQ(i->topicNumber(), 2);
    Press(i, "&Up");
    EXPECT_EQ(i->topicNumber(), 1);
    // The browse buttons walk the sequence; >> is disabled at its end.
    Press(i, ">>");
    Press(i, ">>");
    Press(i, ">>");
    EXPECT_EQ(i->topicNumber(), 4);
    EXPECT_FALSE(Enabled(i, ">>"));
    Press(i, "<<");
    EXPECT_EQ(i->topicNumber(), 3);
    EXPECT_TRUE(win16::MessageBoxes().empty()) << "a macro of the file failed";
}

TEST_F(HalibutViewer, PaintsItsCrossReferencesAsHotspotsAndShowsItsAboutBox) {
    viewer::Instance *i = view->Open(hlp.string());
    ASSERT_NE(i, nullptr);
    win16::RedrawScreen();
    // Every hotspot run of the contents topic has green pixels where it stands on the screen.
    RECT screen{};
    GetWindowRect(i->topicWindow(), &screen);
    const win16::Raster &raster = win16::ScreenRaster();
    std::set<int> hotspots;
    for (const auto &run : i->layout().runs) {
        if (run.hotspot < 0)
            continue;
        hotspots.insert(run.hotspot);
        int green = 0;
        for (int y = run.y; y < run.y + run.height; ++y)
            for (int x = run.x; x < run.x + run.width; ++x)
                green += raster.pixels[static_cast<size_t>(screen.top + y) * raster.width + screen.left + x] ==
                         RGB(0, 128, 0);
        EXPECT_GT(green, run.width / 2) << run.text;
    }
    EXPECT_EQ(hotspots.size(), 3u); // the contents topic's three entries
    std::string text;
    input.Add([&] {
        HWND box = win16::automation::FindMessageBox();
        ASSERT_NE(box, HWND{});
        char caption[64] = "";
        GetWindowText(box, caption, sizeof caption);
        EXPECT_STREQ(caption, "About Windows Help");
        text = win16::MessageBoxes().empty() ? "" : win16::MessageBoxes().back().text;
        win16::automation::Answer(box, "OK");
    });
    Press(i, "&About");
    EXPECT_EQ(text, "Sample Manual\nCopyright 2024 Someone.");
}

// qvview on a script, as a person runs the manual with the navigation library registered.
TEST(HalibutManual, ItsContentsKeywordLinksAndFullTextSearchWorkThroughTheLibrary) {
    qvtest::TempDir dir, windows;
    const std::filesystem::path hlp = MakeManual(dir.path());
    std::string output;
    ASSERT_EQ(qvtest::RunCommand(qvtest::ShellQuoted(qvtest::BinaryDir() / "qvindex") + " " + qvtest::ShellQuoted(hlp),
                                 output),
              0)
        << output;
    EXPECT_NE(output.find("qvindex: wrote"), std::string::npos) << output;
    EXPECT_NE(output.find("(5 topics)"), std::string::npos) << output;
    const std::string script = R"x(version 3.10
open doc.hlp
expect topic 0: Contents
macro RegisterRoutine("QVNAV.DLL", "LDLLHANDLER", "U=uUU")
macro RegisterRoutine("QVNAV.DLL", "W95STAT", "u=UUUS")
macro RegisterRoutine("QVNAV.DLL", "KLINK", "u=SuSS")
macro RegisterRoutine("QVNAV.DLL", "QVTOPICS", "u=u")
macro RegisterRoutine("QVNAV.DLL", "QVFULLTEXTSEARCH", "u=uS")
# The Contents dialog of doc.cnt: four books, captioned with its title.
macro QVTOPICS(0)
show "Contents: Sample Manual"
expect items=[" ", " ", " ", " "]
# Chapter 1 opens with its two topics; the section is shown.
dblclick "Contents: Sample Manual" 101 1
show "Contents: Sample Manual"
expect items=[" ", " ", " ", " ", " ", " "] selection=1
dblclick "Contents: Sample Manual" 101 3
expect context="t00000001" topic=2
# The K keyword paper: the appendix (the section is the topic shown).
macro KLINK(`paper', 0, `', `')
show "Topics Found"
expect items=["Appendix A: Appendix	t00000003"]
key "Topics Found" enter
expect context="t00000003" topic=4
# The full-text search finds the word in the section.
macro QVFULLTEXTSEARCH(0, `')
type "Full Text Search" 102 printers
click "Full Text Search" 120
show "Full Text Search"
expect Section 1.1: Details
key "Full Text Search" esc
)x";
    const std::filesystem::path scriptFile = dir.Write("manual.script", script);
    output.clear();
    const int status = qvtest::RunQvviewScript(scriptFile, "", windows.path(), output, dir.path());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
}

TEST(HalibutManual, QvcheckFindsItCleanAndItsIndexStaleOnceTheManualChanges) {
    qvtest::TempDir dir;
    const std::filesystem::path hlp = MakeManual(dir.path());
    const std::string qvindex = qvtest::ShellQuoted(qvtest::BinaryDir() / "qvindex") + " " + qvtest::ShellQuoted(hlp);
    const std::string qvcheck = qvtest::ShellQuoted(qvtest::BinaryDir() / "qvcheck") + " " + qvtest::ShellQuoted(hlp);
    std::string output;
    ASSERT_EQ(qvtest::RunCommand(qvindex, output), 0) << output;
    output.clear();
    EXPECT_EQ(qvtest::RunCommand(qvcheck, output), 0) << output;
    EXPECT_EQ(output, "qvcheck: 0 errors, 0 warnings\n");
    // The manual gains a paragraph; its old index no longer matches.
    MakeManual(dir.path(), std::string(kManual) + "\nA last paragraph.\n");
    output.clear();
    EXPECT_EQ(qvtest::RunCommand(qvcheck, output), 1) << output;
    EXPECT_NE(output.find("doc.xqv: error: the index file does not match the project (the titles, keywords or text "
                          "of its topics differ)"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("rebuild it with: qvindex doc.hlp"), std::string::npos) << output;
}

} // namespace
} // namespace compiledtest
