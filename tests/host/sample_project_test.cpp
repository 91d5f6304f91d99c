// The sample help project binds qvnav in its [CONFIG]; each of its bar buttons that asks for
// a dialog (the viewer's Contents and Search, bound to the library's, and its own Paper and
// Related) goes round through W95stat.
#include <gtest/gtest.h>

#include <algorithm>

#include "host_fixture.h"

namespace {

class SampleProjectTest : public qvtest::HostTest {};

TEST_F(SampleProjectTest, EveryDeferredRequestOfItsButtonsComesBackAsW95stat) {
    ASSERT_TRUE(win16::SetWindowsVersion("3.10"));
    const auto helpFile = qvtest::SourceDir() / "examples" / "printer" / "PRINTER.HLP";
    std::string error;
    viewer::Instance *instance = viewer->Open(helpFile.string(), &error);
    ASSERT_NE(instance, nullptr) << error;
    const auto &libraries = instance->libraries();
    ASSERT_TRUE(std::any_of(libraries.begin(), libraries.end(), [](const viewer::ExtensionLibrary &l) {
        return l.path.filename() == "libqvnav.so" && l.flags == 0x17;
    }));
    int requests = 0;
    for (const auto &button : instance->buttons()) {
        SCOPED_TRACE(button.macro);
        // Back, History and the browse buttons keep the viewer's own macros.
        if (button.macro.find("QV") == std::string::npos && button.macro.find("LINK") == std::string::npos)
            continue;
        ++requests;
        // This copy of the project has no index file: a keyword link's Topics Found dialog
        // says so, then that nothing was found, and ends without a jump. The Contents and
        // Full Text Search dialogs open, and the person closes them.
        const bool keywordLink = button.macro.find("LINK") != std::string::npos;
        const char *dialogCaption =
            button.macro.find("QVTOPICS") != std::string::npos ? "Contents: Printer Help"
                                                                : "Full Text Search";
        if (keywordLink) {
            AnswerMessageBox();
            AnswerMessageBox();
        } else {
            input.Add([dialogCaption] {
                HWND dialog = win16::automation::Find(dialogCaption);
                ASSERT_NE(dialog, HWND{}) << dialogCaption << " is not shown";
                win16::automation::Click(dialog, IDCANCEL);
            });
        }
        win16::MessageBoxes().clear();
        viewer->log().Clear();
        ASSERT_TRUE(instance->RunMacro(button.macro));
        auto macros = Macros();
        ASSERT_EQ(macros.size(), 1u);
        EXPECT_EQ(macros[0].text, qvtest::kW95stat);
        std::vector<std::string> messages;
        if (keywordLink)
            messages = {qvtest::kNoIndexFile, qvtest::kNoFurtherInformation};
        EXPECT_EQ(MessageTexts(), messages);
        EXPECT_EQ(input.Remaining(), 0u);
    }
    EXPECT_EQ(requests, 4); // Contents, Paper, Related, Search
}

} // namespace
