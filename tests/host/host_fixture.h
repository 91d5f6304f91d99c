// A help project that binds qvnav's routines, opened in the viewer stand-in the way a help
// file uses the library: macros run in the viewer, the viewer's log tells what came back.
#pragma once

#include <gtest/gtest.h>
#include <win16/automation.h>
#include <win16/host.h>

#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "viewer.h"

namespace qvtest {

// The RegisterRoutine lines of a help file that uses every macro routine of qvnav.
inline const char *kQvnavRoutines =
    "RegisterRoutine(\"qvnav\",\"KLINK\",\"u=SuSS\")\n"
    "RegisterRoutine(\"qvnav\",\"ALINK\",\"u=SuSS\")\n"
    "RegisterRoutine(\"qvnav\",\"QVTOPICS\",\"u=u\")\n"
    "RegisterRoutine(\"qvnav\",\"QVFULLTEXTSEARCH\",\"u=uS\")\n"
    "RegisterRoutine(\"qvnav\",\"EXECFILE\",\"u=SSuS\")\n"
    "RegisterRoutine(\"qvnav\",\"SHORTCUT\",\"u=SSUUS\")\n"
    "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
    "RegisterRoutine(\"qvnav\",\"ISW95\",\"u=\")\n"
    "RegisterRoutine(\"qvnav\",\"QVRESTORESIZE\",\"u=\")\n";

inline const char *kTopics =
    "{\\rtf1\\ansi\n"
    "#{\\footnote first}${\\footnote First topic} The first topic.\\par\n"
    "\\page\n"
    "#{\\footnote second}${\\footnote Second topic} The second topic.\\par\n"
    "\\page\n"
    "}\n";

// A macro that came through HE_API: its help-file argument and its text.
struct SentMacro {
    std::string file;
    std::string text;
    bool operator==(const SentMacro &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const SentMacro &m) {
    return out << "{file=\"" << m.file << "\" text=\"" << m.text << "\"}";
}

class HostTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        viewer = std::make_unique<viewer::Viewer>(BinaryDir());
    }
    void TearDown() override {
        viewer.reset();
        PlatformTest::TearDown();
    }

    // Writes the help project (its [CONFIG] binds qvnav's routines, then runs extraConfig)
    // and opens it in a new viewer instance on the Windows version given.
    viewer::Instance *Open(const char *version, const std::string &extraConfig = "") {
        EXPECT_TRUE(win16::SetWindowsVersion(version));
        helpDir.Write("HOST.HPJ", "[OPTIONS]\nTITLE=Host test\n[CONFIG]\n" +
                                      std::string(kQvnavRoutines) + extraConfig +
                                      "[FILES]\nhost.rtf\n");
        helpDir.Write("host.rtf", kTopics);
        std::string error;
        viewer::Instance *instance = viewer->Open(HelpFile(), &error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }

    std::string HelpFile() const { return (helpDir / "HOST.HLP").string(); }

    // The next step of the scripted input answers the open message box with OK, as a person
    // would; the step fails the test when no message box is open then.
    void AnswerMessageBox() {
        input.Add([] {
            HWND box = win16::automation::FindMessageBox();
            ASSERT_NE(box, HWND{}) << "no message box is open";
            win16::automation::Answer(box, "OK");
        });
    }

    // The next step of the scripted input closes the Windows 95 viewer's Help Topics (Esc),
    // which its Find() opens; the step fails the test when it is not open then.
    void CloseHelpTopics() {
        input.Add([] {
            HWND topics = win16::automation::Find("Help Topics: Host test");
            ASSERT_NE(topics, HWND{}) << "Help Topics is not shown";
            win16::automation::PressEscape(topics);
        });
    }

    // The texts of the message boxes shown so far, in order.
    static std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const auto &box : win16::MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    // The macros that came through HE_API.
    std::vector<SentMacro> Macros() {
        std::vector<SentMacro> out;
        for (const auto &entry : viewer->log().OfKind("macro"))
            out.push_back({entry.Get("file"), entry.Get("text")});
        return out;
    }

    TempDir helpDir;
    std::unique_ptr<viewer::Viewer> viewer;
};

inline const std::string kW95stat = "W95stat(hwndContext, lTopicNo, hwndApp, qchPath)";
// The message the Topics Found dialog shows when the help file has no index file.
inline const std::string kNoIndexFile = "Error: Unable to open index file.";
inline const std::string kNoFurtherInformation = "No further information is available.";

} // namespace qvtest
