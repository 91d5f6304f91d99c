// A viewer over a small help project that uses the test extension library, with the
// library's records read back from the Windows directory.
#pragma once

#include <test_support.h>
#include <viewer.h>

#include <memory>
#include <string>
#include <vector>

namespace viewertest {

// A menu item's text as a person reads it: without the '&' before an underlined letter ("&&"
// is one '&') and without the accelerator's name after the tab.
inline std::string MenuItemLabel(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i)
        if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&' && ++i))
            out += text[i];
    return out;
}

class ViewerTest : public qvtest::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes TEST.HPJ (with these [CONFIG] macros) and its topics; answers the help file.
    std::string WriteProject(const std::vector<std::string> &config, const std::string &dir = "help");
    // The answer the test library gives to DW_WHATMSG.
    void SetAnswer(long flags);
    // The library's records, all or those that start with prefix.
    std::vector<std::string> Records(const std::string &prefix = "");
    void ClearRecords();
    // Answers the next message box with OK when a modal loop asks for input.
    void AnswerNextBox();
    std::string Profile(const char *section, const char *key);

    qvtest::TempDir files;
    std::unique_ptr<viewer::Viewer> view;
};

} // namespace viewertest
