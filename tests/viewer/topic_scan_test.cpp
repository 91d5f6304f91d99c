// The scan of topic files and the topics read from where it found them: every topic a scan
// records, read again by itself from its place, is the topic that reading the whole file
// makes (the same entry, text, paragraphs, hotspots, windows, footnotes and lines), and the
// scan meets the same problem at the same line. Over hand-made cases of what carries from
// topic to topic, the sample project's topic files, the fuzz corpora and generated projects.
#include <bench_project.h>
#include <help_project.h>
#include <rtf_topics.h>
#include <test_support.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using helpproject::ProjectError;
using helpproject::Topic;
using helpproject::TopicEntry;
using helpproject::TopicPlace;

struct Scanned {
    bool ok = false;
    ProjectError error;
    std::vector<std::pair<TopicEntry, TopicPlace>> topics;
    helpproject::TopicStarts starts;
    std::vector<helpproject::FontFace> fonts; // the faces its font tables joined
};

Scanned Scan(const std::string &bytes, int firstNumber = 0) {
    Scanned s;
    helpproject::TopicFileNotes notes;
    notes.fonts = &s.fonts;
    s.ok = helpproject::ScanTopics(
        bytes, "t.rtf", firstNumber,
        [&s](TopicEntry &&entry, const TopicPlace &place) { s.topics.emplace_back(std::move(entry), place); }, s.starts,
        s.error, {}, notes);
    return s;
}

// Topic i of a file read by itself from the place its scan found: the whole file's topic.
void ExpectReadAtAgrees(const std::string &bytes, Scanned &scan, size_t i, const Topic &whole) {
    const auto &[entry, place] = scan.topics[i];
    SCOPED_TRACE("topic " + std::to_string(i) + " at bytes " + std::to_string(place.begin) + "-" +
                 std::to_string(place.end));
    EXPECT_EQ(entry, static_cast<const TopicEntry &>(whole));
    ASSERT_LE(place.begin, place.end);
    ASSERT_LE(place.end, bytes.size());
    if (i > 0) {
        EXPECT_LE(scan.topics[i - 1].second.end, place.begin) << "places overlap";
    }
    Topic again;
    ProjectError error;
    const size_t faces = scan.fonts.size();
    ASSERT_TRUE(helpproject::ReadTopicAt(std::string_view(bytes).substr(place.begin, place.end - place.begin), "t.rtf",
                                         place, scan.starts, &scan.fonts, static_cast<int>(i), again, error))
        << error.Text();
    EXPECT_EQ(again, whole) << "read by itself, the topic differs from the whole file's";
    EXPECT_EQ(scan.fonts.size(), faces) << "read by itself, the topic joined faces";
}

// Reads the file whole and by its scan; expects the two alike. Answers the number of topics.
size_t ExpectScanAgrees(const std::string &bytes, const std::string &what) {
    SCOPED_TRACE(what);
    std::vector<Topic> whole;
    ProjectError wholeError;
    std::vector<helpproject::FontFace> wholeFonts;
    helpproject::TopicFileNotes notes;
    notes.fonts = &wholeFonts;
    const bool read = helpproject::ReadTopics(bytes, "t.rtf", whole, wholeError, {}, notes);
    Scanned scan = Scan(bytes);
    EXPECT_EQ(scan.ok, read);
    if (!read || !scan.ok) {
        EXPECT_EQ(scan.error.Text(), wholeError.Text()) << "the scan meets another problem";
        return 0;
    }
    EXPECT_EQ(scan.topics.size(), whole.size());
    EXPECT_EQ(scan.fonts, wholeFonts) << "the scan joins other faces";
    for (size_t i = 0; i < whole.size() && i < scan.topics.size(); ++i)
        ExpectReadAtAgrees(bytes, scan, i, whole[i]);
    return whole.size();
}

struct Case {
    const char *name;
    const char *rtf;
};

// What a topic takes over from the topics before it, and the ends of topics.
const Case kCases[] = {
    {"Plain", "{\\rtf1 #{\\footnote a} One\\par\\page #{\\footnote b} Two\\par}"},
    {"FormatsGoOnPastThePage", "{\\rtf1\\pard\\li720\\qc\\tx1440 #{\\footnote a} One\\par\\page\n"
                               "#{\\footnote b}\\b Two\\par\\page #{\\footnote c} Three\\b0\\par}"},
    {"AGroupOpenAcrossThePage", "{\\rtf1 #{\\footnote a}{\\i One\\par\\page #{\\footnote b} Two\\par} Three}"},
    {"EmptyPagesBetween", "{\\rtf1 #{\\footnote a} One\\page \\page\n\\page #{\\footnote b} Two}"},
    {"APageInAFootnoteOrASkippedGroup",
     "{\\rtf1 #{\\footnote a\\page b} One{\\*\\x \\page} still\\page #{\\footnote c} Two}"},
    {"MarksOfFootnotesInARow", "{\\rtf1 x#${\\footnote a}{\\footnote T}\\page K${\\footnote k}{\\footnote U} y}"},
    {"HotspotsWindowsPictures",
     "{\\rtf1 #{\\footnote a}{\\uldb Go}{\\v b} \\{ewc L.DLL, W, d\\}\\par\\page\n"
     "#{\\footnote b} \\{bmr p.bmp\\}{\\ul Pop}{\\v a>w}\\par\n\\{ewl L.DLL, X, e\\}}"},
    {"LineEndsAndEscapes", "{\\rtf1\r\n#{\\footnote a}\r\nOne\\\r\ntwo\\'e9\\tab\\line x\\page\r\n#{\\footnote b}"
                           "\\~\\_\\{\\}\\\\\r\n}\r\n"},
    {"ATopicWithoutContext", "{\\rtf1 ${\\footnote T} One\\page K{\\footnote k} Two}"},
    {"TheLastTopicWithoutAPage", "{\\rtf1 #{\\footnote a} One\\page #{\\footnote b} Two\\par\n}\n\n"},
    {"BlanksAfterTheLastPage", "{\\rtf1 #{\\footnote a} One\\page \n\n}"},
    // The file's font and colour tables and its default font, at its head and between topics.
    {"TablesCarryToLaterTopics",
     "{\\rtf1\\deff1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\n"
     "#{\\footnote a}{\\f0\\cf1 One}\\par\\page\n#{\\footnote b}\\plain{\\f0 Two}{\\cf1 red}\\f9 nine\\par}"},
    {"ATableBetweenTopics",
     "{\\rtf1{\\fonttbl{\\f0 Times;}} #{\\footnote a}\\f0 One\\page{\\fonttbl{\\f1\\fmodern Courier;}}\\deff1\n"
     "{\\colortbl;\\green9;} #{\\footnote b}\\cf1 Two\\page #{\\footnote c}\\plain Three{\\f0\\cf1 four}\\page\n"
     "\\deff0 #{\\footnote d}\\plain Five}"},
    {"NumbersOfControlWords", "{\\rtf1\\fs20\\li-360 #{\\footnote a} One\\page\\fs99999999999999999999 Two}"},
    // The scan meets the problems reading the whole file meets, at the same lines.
    {"AnUnterminatedGroup", "{\\rtf1 #{\\footnote a} One\\page\n{\\b Two\\par\n"},
    {"AHotspotWithoutTarget", "{\\rtf1 #{\\footnote a} One\\page\n#{\\footnote b}{\\uldb Two} x}"},
    {"ABadContext", "{\\rtf1 #{\\footnote a} One\\page\n#{\\footnote b c} Two}"},
    {"ABadEscape", "{\\rtf1 #{\\footnote a} One\\page\n\\'zz}"},
    {"AnOpenBraceEscape", "{\\rtf1 #{\\footnote a} \\{ewc L.DLL\\page}"},
    {"TextAfterTheEnd", "{\\rtf1 #{\\footnote a} One}\n}"},
    {"NotRtf", "plain text"},
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class ScanCases : public ::testing::TestWithParam<Case> {};

TEST_P(ScanCases, ReadByItselfEachTopicIsTheWholeFilesTopic) { ExpectScanAgrees(GetParam().rtf, GetParam().name); }

INSTANTIATE_TEST_SUITE_P(Cases, ScanCases, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path &dir, const std::string &extension) {
    std::vector<std::filesystem::path> files;
    for (const auto &f : std::filesystem::directory_iterator(dir))
        if (extension.empty() || f.path().extension() == extension)
            files.push_back(f.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(TopicScan, AgreesOnTheSampleAndTheFuzzCorpora) {
    size_t topics = 0;
    for (const auto &f : FilesIn(qvtest::SourceDir() / "examples/printer", ".rtf"))
        topics += ExpectScanAgrees(qvtest::ReadFile(f), f.filename().string());
    EXPECT_GT(topics, 10u) << "the sample's topics were not read";
    for (const auto &f : FilesIn(qvtest::SourceDir() / "tests/fuzz/corpus/rtf_topics", ""))
        ExpectScanAgrees(qvtest::ReadFile(f), f.string());
    // A help project's seed: the topic file after the first zero byte.
    for (const auto &f : FilesIn(qvtest::SourceDir() / "tests/fuzz/corpus/help_project", "")) {
        const std::string bytes = qvtest::ReadFile(f);
        if (size_t zero = bytes.find('\0'); zero != std::string::npos)
            ExpectScanAgrees(bytes.substr(zero + 1), f.string());
    }
}

TEST(TopicScan, AgreesOnAGeneratedProjectAndKeepsEachStartOnce) {
    qvtest::TempDir dir;
    bench::WriteGeneratedProject(dir.path(), 1500);
    for (const char *name : {"PART0.RTF", "PART1.RTF"}) {
        const std::string bytes = qvtest::ReadFile(dir / name);
        EXPECT_EQ(ExpectScanAgrees(bytes, name), name == std::string("PART0.RTF") ? 1000u : 500u);
        // Its topics all start inside the document's group, with no format of their own:
        // the first at the file's start, the others alike.
        EXPECT_EQ(Scan(bytes).starts.size(), 2u) << name;
    }
}

// Numbers from the scan go on from where the files before left them.
TEST(TopicScan, NumbersTopicsFromTheFirstNumberGiven) {
    Scanned s = Scan("{\\rtf1 #{\\footnote a} One\\page #{\\footnote b} Two}", 7);
    ASSERT_TRUE(s.ok) << s.error.Text();
    ASSERT_EQ(s.topics.size(), 2u);
    EXPECT_EQ(s.topics[0].first.number, 7);
    EXPECT_EQ(s.topics[1].first.number, 8);
}

} // namespace
