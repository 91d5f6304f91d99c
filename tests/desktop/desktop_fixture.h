// The fixture of every desktop test: a fresh stand-in (PlatformTest) whose screen is compared
// with a fresh repaint after every step of input and at the end of the test, so that a stale
// pixel anywhere fails the test that left it. qvview, run by a desktop test, makes the same
// check after each of its steps: the fixture sets QV_CHECK_REPAINT for the programs it starts.
#pragma once

#include <test_support.h>

#include <cstdlib>

namespace qvtest {

class DesktopTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        CheckRepaintAfterEachStep();
        setenv("QV_CHECK_REPAINT", "1", 1);
    }
    void TearDown() override {
        CheckTheScreenAtTheEnd();
        PlatformTest::TearDown();
    }
    // The last check, while the test's windows are still open (a fixture that closes them in
    // its TearDown calls it first).
    void CheckTheScreenAtTheEnd() {
        if (!checkedAtTheEnd && !HasFatalFailure())
            ExpectFreshScreen("at the end of the test");
        checkedAtTheEnd = true;
    }

    // For the one kind of test whose subject is a stale pixel (a screenshot shows it): the
    // check stops for the rest of the test.
    void LeaveStalePixelsOnPurpose() {
        win16::SetInputSettledCheck(nullptr);
        checkedAtTheEnd = true;
    }

private:
    bool checkedAtTheEnd = false;
};

} // namespace qvtest
