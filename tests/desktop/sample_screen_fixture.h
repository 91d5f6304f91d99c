// The desktop tests that run the sample help project with both libraries on a 640 x 480
// screen, through a viewer of their own.
#pragma once

#include "desktop_fixture.h"

#include <test_support.h>
#include <viewer.h>
#include <win16/gdi_host.h>

#include <memory>
#include <string>

namespace qvtest {

class SampleScreenTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        win16::GetSettings().screenWidth = 640;
        win16::GetSettings().screenHeight = 480;
        view = std::make_unique<viewer::Viewer>(BinaryDir());
    }
    void TearDown() override {
        CheckTheScreenAtTheEnd();
        view.reset();
        DesktopTest::TearDown();
    }
    static std::string SampleHelpFile() { return (BinaryDir() / "examples/printer/PRINTER.HLP").string(); }

    std::unique_ptr<viewer::Viewer> view;
};

} // namespace qvtest
