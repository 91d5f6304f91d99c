// A help file deep in folders: its path goes into a 170-byte buffer of the library. A path
// that fits opens the index and contents files beside the help file; a longer one is refused
// with a message that says so, never opened under a cut name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host_fixture.h"

namespace {

const char *const kTopicsWithKeywords =
    "{\\rtf1\\ansi\n"
    "#{\\footnote first}${\\footnote First topic}K{\\footnote paper} The first topic.\\par\n"
    "\\page\n"
    "#{\\footnote second}${\\footnote Second topic}K{\\footnote paper} The second topic.\\par\n"
    "\\page\n"
    "}\n";

const std::string kPathTooLong = "Error: The help file's path is longer than 169 characters, so its "
                                 "index and contents files cannot be opened.";

struct LongPathCase {
    size_t length;     // of the help file's full path
    const char *macro; // run in the viewer
    const char *dialog; // the caption of the dialog a fitting path opens
};

std::ostream &operator<<(std::ostream &out, const LongPathCase &c) {
    return out << c.length << " " << c.macro;
}

class LongHelpPathTest : public qvtest::HostTest, public ::testing::WithParamInterface<LongPathCase> {
protected:
    // Writes the help project, its contents file and its index (qvindex, as an author would)
    // in folders below helpDir so that the help file's path has the length given.
    std::filesystem::path WriteDeepHelpFile(size_t length) {
        const std::string file = "DEEP.HLP";
        std::filesystem::path dir = helpDir.path();
        size_t room = length - dir.string().size() - 1 - file.size(); // for the folders
        while (room > 0) {
            size_t part = std::min<size_t>(room - 1, 100); // "/" and up to 100 letters
            if (room - part - 1 == 1) // a last folder of no letters cannot be: shorten this one
                --part;
            dir /= std::string(part, 'd');
            room -= part + 1;
        }
        std::filesystem::create_directories(dir);
        auto write = [&](const std::string &name, const std::string &text) {
            std::FILE *f = std::fopen((dir / name).c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        };
        write("DEEP.HPJ", "[OPTIONS]\nTITLE=Deep\n[CONFIG]\n" + std::string(qvtest::kQvnavRoutines) +
                              "[FILES]\ndeep.rtf\n");
        write("deep.rtf", kTopicsWithKeywords);
        write("DEEP.cnt", ":Title Deep\n1 First topic=first\n1 Second topic=second\n");
        std::string output;
        EXPECT_EQ(qvtest::RunQvindex(dir / "DEEP.HPJ", output, dir / "DEEP.xqv"), 0) << output;
        return dir / file;
    }
};

TEST_P(LongHelpPathTest, AFittingPathOpensTheFilesALongerOneIsRefusedWithAMessage) {
    const LongPathCase &c = GetParam();
    const std::filesystem::path helpFile = WriteDeepHelpFile(c.length);
    ASSERT_EQ(helpFile.string().size(), c.length);
    ASSERT_TRUE(win16::SetWindowsVersion("3.10"));
    std::string error;
    viewer::Instance *instance = viewer->Open(helpFile.string(), &error);
    ASSERT_NE(instance, nullptr) << error;
    const bool fits = c.length < 170;
    std::string caption = c.dialog ? c.dialog : "";
    if (fits) {
        input.Add([caption] {
            HWND dialog = win16::automation::Find(caption);
            ASSERT_NE(dialog, HWND{}) << "the dialog " << caption << " is not shown";
            win16::automation::Click(dialog, IDCANCEL);
        });
    } else {
        AnswerMessageBox();
    }
    ASSERT_TRUE(instance->RunMacro(c.macro));
    EXPECT_EQ(input.Remaining(), 0u);
    if (fits) {
        EXPECT_TRUE(win16::MessageBoxes().empty()) << MessageTexts().front();
        return;
    }
    ASSERT_EQ(win16::MessageBoxes().size(), 1u);
    const win16::MessageBoxRecord &box = win16::MessageBoxes().front();
    EXPECT_EQ(box.text, kPathTooLong);
    EXPECT_EQ(box.caption, "Windows Help");
    EXPECT_EQ(box.owner, instance->topicWindow()); // hwndContext
    // Nothing else happened: no dialog, no jump.
    EXPECT_TRUE(viewer->log().OfKind("jump").size() == 1u) << "only the opening jump";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LongHelpPathTest,
    ::testing::Values(LongPathCase{169, "KLINK(\"paper\", 0, \"\", \"\")", "Topics Found"},
                      LongPathCase{169, "QVTOPICS(0)", "Contents: Deep"},
                      LongPathCase{169, "QVFULLTEXTSEARCH(0, \"\")", "Full Text Search"},
                      LongPathCase{170, "KLINK(\"paper\", 0, \"\", \"\")", nullptr},
                      LongPathCase{170, "QVTOPICS(0)", nullptr},
                      LongPathCase{170, "QVFULLTEXTSEARCH(0, \"\")", nullptr},
                      LongPathCase{250, "KLINK(\"paper\", 1, \"second\", \"\")", nullptr}),
    [](const auto &info) { return "Length" + std::to_string(info.param.length) + "_" + std::to_string(info.index); });

} // namespace
