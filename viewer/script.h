// Automation steps for the viewer, one a line, as qvview --script runs them and tests use
// them. The runner is also the input source of modal loops: a dialog that a step opened
// takes the following lines as its input.
//
// Steps (WINDOW is a caption, in double quotes when it has blanks, or "active", followed by
// /ID, /CLASS or /CLASS#N steps without blanks to a window inside it: "Printer Help"/MS_WINTOPIC/QVBTN):
//   version 3.10|3.95          open FILE              use N (viewer instance)
//   macro TEXT                 jump CONTEXT           topic
//   windows                    show WINDOW            hotspot TEXT|N
//   type WINDOW ID TEXT        click WINDOW [ID]      select WINDOW ID INDEX
//   dblclick WINDOW ID INDEX   clickat WINDOW X Y     move WINDOW X Y [W H]
//   key WINDOW KEY             close WINDOW           answer BUTTON
//   log                        ini FILE SECTION KEY   deferred on|off
//   pump                       expect TEXT
//   screenshot WINDOW FILE     (a PNG of one window, or of the screen for WINDOW screen)
//   page FILE                  (the last printed page as a PNG)
// KEY: enter, esc, tab, space, up, down, left, right, home, end, f4, each also with alt+.
// click, dblclick, select and clickat go through the pointer: a step fails when a person
// could not point there (the control hidden, covered, or outside its window).
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include "viewer.h"

#include <win16/host.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace viewer {

class ScriptRunner : public win16::InputSource {
public:
    ScriptRunner(Viewer &viewer, std::ostream &out);

    // Where the lines come from: a fixed list, or a function that answers false at the end.
    void SetLines(std::vector<std::string> lines);
    void SetLineSource(std::function<bool(std::string &)> next);
    // Lines the caller puts before a script's own lines: line numbers in failures count
    // from the script's first line.
    void SetLeadingLines(int count) { lineNo_ = -count; }
    // A failed step ends the run (scripts); otherwise it is reported and the run goes on.
    void SetStopOnFailure(bool stop) { stopOnFailure_ = stop; }

    // Runs every step, as the input source of the modal loops it opens. False when a step
    // failed (its reason printed).
    bool Run();
    // One step for a modal loop that waits for input.
    bool Step() override;
    // Carries out one line; false when it failed.
    bool Execute(const std::string &line);

    Instance *current();
    const std::string &lastOutput() const { return lastOutput_; }
    bool failed() const { return failed_; }
    const std::string &failure() const { return failure_; }

private:
    bool NextLine(std::string &line);
    bool Do(const std::string &command, const std::string &rest, std::string &out);
    bool Fail(const std::string &why);

    Viewer &viewer_;
    std::ostream &out_;
    std::function<bool(std::string &)> next_;
    int current_ = 0; // number of the instance steps act on; 0: the last opened
    std::string lastOutput_;
    std::string error_;
    std::string failure_;
    int lineNo_ = 0;
    int steps_ = 0;          // steps begun
    size_t logPrinted_ = 0;  // log entries already in the transcript
    bool failed_ = false;
    bool stopOnFailure_ = true;
};

} // namespace viewer
