// A help file that binds qvnav's keyword links, opened in the viewer stand-in, with an index
// file beside it written by the library's writer. The keyword links run as the help file
// runs them; the Topics Found dialog is driven through the automation layer from steps of
// the scripted input, because it is modal.
#pragma once

#include "search/index_format.h"
#include "search/writer/index_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/host.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace searchtest {

// One topic of the help file and its line in the keyword sections of the index file.
struct HelpTopic {
    std::string context;
    std::string title;
    std::string kKeywords; // the keyword field as the index holds it: "paper;print;"
    std::string aKeywords;
    std::string indexedContext = ""; // the context string in the index; empty: context
};

// Missing: no index file; Fifo and Folder: a FIFO or a folder stands where it would be.
enum class IndexFile { Written, WithoutKSection, Missing, Fifo, Folder };

inline constexpr int kTopicsList = 103;
inline constexpr int kDisplayButton = 121;
inline constexpr int kCancelButton = 2;
inline constexpr const char *kTopicsFound = "Topics Found";

class HelpWindowTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        viewer = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
    }
    void TearDown() override {
        viewer.reset();
        PlatformTest::TearDown();
    }

    // Writes the help project with these topics (topic 0 is shown first; their keywords in
    // the topic file as in the index, for a Windows 95 viewer's own keyword links) and its
    // index file, and opens it in the viewer on the Windows version given.
    viewer::Instance *Open(const char *version, const std::vector<HelpTopic> &topics,
                           IndexFile index = IndexFile::Written) {
        EXPECT_TRUE(win16::SetWindowsVersion(version));
        std::string rtf = "{\\rtf1\\ansi\n";
        for (const HelpTopic &t : topics) {
            rtf += "#{\\footnote " + t.context + "}${\\footnote " + t.title + "}";
            if (!t.kKeywords.empty())
                rtf += "K{\\footnote " + t.kKeywords + "}";
            if (!t.aKeywords.empty())
                rtf += "A{\\footnote " + t.aKeywords + "}";
            rtf += " " + t.title + ".\\par\n\\page\n";
        }
        helpDir.Write("help.rtf", rtf + "}\n");
        helpDir.Write("HELP.HPJ",
                      "[OPTIONS]\nTITLE=Keyword Help\n[CONFIG]\n"
                      "RegisterRoutine(\"qvnav\",\"KLINK\",\"u=SuSS\")\n"
                      "RegisterRoutine(\"qvnav\",\"ALINK\",\"u=SuSS\")\n"
                      "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                      "[FILES]\nhelp.rtf\n");
        if (index == IndexFile::Fifo)
            EXPECT_EQ(::mkfifo((helpDir / "HELP.xqv").c_str(), 0600), 0);
        else if (index == IndexFile::Folder)
            std::filesystem::create_directory(helpDir / "HELP.xqv");
        else if (index != IndexFile::Missing)
            WriteIndexFile(topics, index == IndexFile::Written);
        std::string error;
        viewer::Instance *instance = viewer->Open(HelpFile(), &error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }

    std::string HelpFile() const { return (helpDir / "HELP.HLP").string(); }

    // The texts of the macros that came through HE_API, and the contexts jumped to.
    std::vector<std::string> Macros() { return Field("macro", "text"); }
    std::vector<std::string> Jumps() { return Field("jump", "context"); }

    // The viewer's log as "kind value" lines of the macros and jumps, in their order.
    std::vector<std::string> MacrosAndJumps() {
        std::vector<std::string> out;
        for (const auto &entry : viewer->log().Entries()) {
            if (entry.kind == "macro")
                out.push_back("macro " + entry.Get("text"));
            else if (entry.kind == "jump")
                out.push_back("jump " + entry.Get("context") + " " + entry.Get("topic"));
        }
        return out;
    }

    // The Topics Found dialog, when it is open and visible.
    static HWND Dialog() { return win16::automation::Find(kTopicsFound); }

    // A step: what the person sees of the open dialog's list goes into seen, then act runs.
    template <typename Act> void WithDialog(win16::automation::ControlInfo &seen, Act act) {
        input.Add([&seen, act] {
            HWND dialog = Dialog();
            ASSERT_NE(dialog, HWND{}) << "the Topics Found dialog is not shown";
            seen = win16::automation::Control(dialog, kTopicsList);
            act(dialog);
        });
    }

    // A step that answers the open message box with OK, keeping what it said.
    void AnswerMessageBox(std::vector<win16::automation::MessageBoxInfo> &seen) {
        input.Add([&seen] {
            HWND box = win16::automation::FindMessageBox();
            ASSERT_NE(box, HWND{}) << "no message box is open";
            EXPECT_EQ(Dialog(), HWND{}) << "the Topics Found dialog is shown with the message";
            seen.push_back(win16::automation::ReadMessageBox(box));
            win16::automation::Answer(box, "OK");
        });
    }

    qvtest::TempDir helpDir;
    std::unique_ptr<viewer::Viewer> viewer;

private:
    void WriteIndexFile(const std::vector<HelpTopic> &topics, bool withKSection) {
        indexwriter::IndexSections sections;
        std::vector<std::string> a, k;
        for (const HelpTopic &t : topics) {
            std::string id = t.indexedContext.empty() ? t.context : t.indexedContext;
            a.push_back(id + "\t" + t.title + "\t" + t.aKeywords);
            k.push_back(id + "\t" + t.title + "\t" + t.kKeywords);
            sections.fullTextLines.push_back(id + "\t" + t.title + "\t" + t.title + ".");
        }
        a.push_back(IndexEndMarker);
        k.push_back(IndexEndMarker);
        sections.aKeywordLines = a;
        if (withKSection)
            sections.kKeywordLines = k;
        std::string bytes, error;
        ASSERT_TRUE(indexwriter::AssembleIndexFile(sections, bytes, error)) << error;
        helpDir.Write("HELP.xqv", bytes);
    }

    std::vector<std::string> Field(const char *kind, const char *key) {
        std::vector<std::string> out;
        for (const auto &entry : viewer->log().OfKind(kind))
            out.push_back(entry.Get(key));
        return out;
    }
};

} // namespace searchtest
