// The desktop tests that work the sample help project on the Windows version they are
// instantiated with (3.10 or 3.95) through script steps, as qvview --script runs them.
#pragma once

#include "sample_screen_fixture.h"

#include <script.h>
#include <win16/gdi_host.h>

#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

class SampleOnVersion : public SampleScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        SampleScreenTest::SetUp();
        ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
        instance = view->Open(SampleHelpFile());
        ASSERT_NE(instance, nullptr);
        win16::UpdateScreen();
    }
    // Runs the lines; false when a step failed. What they print adds to transcript.
    bool Run(const std::vector<std::string> &lines) {
        viewer::ScriptRunner runner(*view, transcript);
        runner.SetLines(lines);
        return runner.Run();
    }
    bool Has(const std::string &text) const { return transcript.str().find(text) != std::string::npos; }

    viewer::Instance *instance = nullptr;
    std::ostringstream transcript;
};

// The names of the instantiations: Windows31, Windows95.
inline std::string WindowsVersionName(const ::testing::TestParamInfo<const char *> &info) {
    return std::string(info.param) == "3.10" ? "Windows31" : "Windows95";
}

} // namespace qvtest

// Instantiates a suite of SampleOnVersion on both Windows versions.
#define QV_ON_BOTH_WINDOWS_VERSIONS(suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(BothVersions, suite, ::testing::Values("3.10", "3.95"), qvtest::WindowsVersionName)
