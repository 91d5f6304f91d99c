// Automation steps for the viewer, one a line, as qvview --script runs them and tests use
// them. The runner is also the input source of modal loops: a dialog that a step opened
// takes the following lines as its input.
//
// The parts: script_line.h reads a line's words, window_path.h finds the window a step names,
// script_steps.h is the table of steps (one function a step; qvview --help and the `help`
// step print it, and viewer/README.md's table of steps follows it), transcript.h the formats
// of what steps print.
#pragma once

#include <viewer.h>

#include <win16/host.h>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace viewer {

// Every step, a line each, as qvview --help shows them (from the table of steps).
std::string ScriptStepsHelp();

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
    // What the reload step waits with (qvview --watch): for at most ms milliseconds of real
    // time, until a watched file changed and the help file was read again (or its reading
    // waits for a dialog to close); false with why when nothing changed. Without it the step
    // fails.
    using ReloadWait = std::function<bool(int ms, std::string &why)>;
    void SetReloadWait(ReloadWait wait) { reloadWait_ = std::move(wait); }
    const ReloadWait &reloadWait() const { return reloadWait_; }
    // Prints the log entries that no step printed yet (what happened between two steps, such
    // as a reload), as a step's output prints them.
    void PrintNewLogEntries();

    // Runs every step, as the input source of the modal loops it opens. False when a step
    // failed (its reason printed).
    bool Run();
    // One step for a modal loop that waits for input: an action a step left for it (Then),
    // else the next line.
    bool Step() override;
    // An action for the modal loop that a step opens (a menu's: the next item to click),
    // taken before the next line; first puts it before those waiting. Drop forgets them.
    void Then(std::function<void()> action, bool first = false);
    void DropActions() { actions_.clear(); }
    bool actionsWaiting() const { return !actions_.empty(); }
    // A failure found by such an action once its step has returned: printed, and the run
    // ends as after a failed step.
    void FailLater(const std::string &why);
    // Carries out one line; false when it failed.
    bool Execute(const std::string &line);
    // Fails the run after the step that ran last, for why (a check of what the step left,
    // such as the screen against a fresh repaint).
    void FailAfterStep(const std::string &why);

    Viewer &viewer() { return viewer_; }
    // The instance steps act on: the one `use` chose, else the last opened.
    Instance *current();
    void Use(int instanceNumber) { current_ = instanceNumber; }
    const std::string &lastOutput() const { return lastOutput_; }
    bool failed() const { return failed_; }
    const std::string &failure() const { return failure_; }

private:
    bool NextLine(std::string &line);
    std::string NewLogEntries();

    Viewer &viewer_;
    std::ostream &out_;
    std::function<bool(std::string &)> next_;
    ReloadWait reloadWait_;
    std::deque<std::function<void()>> actions_;
    int current_ = 0; // number of the instance steps act on; 0: the last opened
    std::string lastOutput_;
    std::string failure_;
    int lineNo_ = 0;
    int steps_ = 0;          // steps begun
    size_t logPrinted_ = 0;  // log entries already in the transcript
    bool failed_ = false;
    bool stopOnFailure_ = true;
};

} // namespace viewer
