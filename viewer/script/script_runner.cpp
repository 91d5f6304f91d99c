// Running a script: its lines one after the other, each through the table of steps, with the
// log entries each step caused printed after it.
#include "script.h"

#include "script_line.h"
#include "script_steps.h"
#include "transcript.h"

#include <cctype>

namespace viewer {

ScriptRunner::ScriptRunner(Viewer &viewer, std::ostream &out) : viewer_(viewer), out_(out) {}

void ScriptRunner::SetLines(std::vector<std::string> lines) {
    auto shared = std::make_shared<std::vector<std::string>>(std::move(lines));
    auto index = std::make_shared<size_t>(0);
    next_ = [shared, index](std::string &line) {
        if (*index >= shared->size())
            return false;
        line = (*shared)[(*index)++];
        return true;
    };
}

void ScriptRunner::SetLineSource(std::function<bool(std::string &)> next) { next_ = std::move(next); }

bool ScriptRunner::NextLine(std::string &line) {
    while (next_ && next_(line)) {
        ++lineNo_;
        std::string t = script::Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        line = t;
        return true;
    }
    return false;
}

Instance *ScriptRunner::current() {
    std::vector<Instance *> open = viewer_.Instances();
    if (open.empty())
        return nullptr;
    if (current_ == 0)
        return open.back();
    for (Instance *i : open)
        if (i->number() == current_)
            return i;
    return nullptr;
}

bool ScriptRunner::Run() {
    win16::InputSource *previous = win16::GetInputSource();
    win16::SetInputSource(this);
    std::string line;
    bool ok = true;
    while (!(failed_ && stopOnFailure_) && NextLine(line)) {
        try {
            if (!Execute(line))
                ok = false;
            win16::InputSettled(); // what the step did has run: the checks of a step
        } catch (const win16::NoInput &e) {
            if (!failed_) {
                failed_ = true;
                failure_ = std::string("the script ended while a window waits for input: ") + e.what();
                out_ << "FAILED: " << failure_ << "\n";
            }
            ok = false;
        }
        viewer_.Collect();
    }
    win16::SetInputSource(previous);
    return ok && !failed_;
}

void ScriptRunner::Then(std::function<void()> action, bool first) {
    if (first)
        actions_.push_front(std::move(action));
    else
        actions_.push_back(std::move(action));
}

void ScriptRunner::FailLater(const std::string &why) {
    failure_ = "line " + std::to_string(lineNo_) + ": " + why;
    out_ << "FAILED: " << failure_ << "\n";
    out_.flush();
    failed_ = failed_ || stopOnFailure_;
}

bool ScriptRunner::Step() {
    if (!actions_.empty()) {
        std::function<void()> action = std::move(actions_.front());
        actions_.pop_front();
        action();
        return true;
    }
    if (failed_ && stopOnFailure_)
        return false;
    std::string line;
    if (!NextLine(line))
        return false;
    Execute(line);
    return !(failed_ && stopOnFailure_);
}

std::string ScriptRunner::NewLogEntries() {
    const auto &entries = viewer_.log().Entries();
    if (logPrinted_ > entries.size())
        logPrinted_ = 0; // the log was cleared
    std::string out;
    for (size_t i = logPrinted_; i < entries.size(); ++i)
        out += "log: " + entries[i].Text() + "\n";
    logPrinted_ = entries.size();
    return out;
}

void ScriptRunner::PrintNewLogEntries() {
    out_ << NewLogEntries();
    out_.flush();
}

void ScriptRunner::FailAfterStep(const std::string &why) {
    if (failed_)
        return; // the first failure is the one to read
    failure_ = "after line " + std::to_string(lineNo_) + ": " + why;
    out_ << "FAILED: " << failure_ << "\n";
    out_.flush();
    failed_ = true;
}

bool ScriptRunner::Execute(const std::string &line) {
    std::string rest = script::Trim(line);
    std::string command = script::Word(rest);
    for (char &c : command)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The step is in the transcript before it runs, for whoever follows it (a step may wait).
    out_ << "> " << line << "\n";
    out_.flush();
    if (logPrinted_ > viewer_.log().Size())
        logPrinted_ = 0; // the log was cleared
    int stepsBefore = steps_++;
    std::string out;
    script::StepContext step(*this, rest, out);
    const script::ScriptStep *known = script::FindScriptStep(command);
    bool ok = known ? known->run(step) : step.Fail("unknown step " + script::Quote(command));
    // What the viewer logged during the step belongs to its output (unless a step run
    // inside it, by a modal loop it opened, printed it already).
    out += NewLogEntries();
    out_ << out;
    // A step that ran others inside it adds its output to theirs.
    bool nested = steps_ > stepsBefore + 1;
    if (command != "expect")
        lastOutput_ = nested ? lastOutput_ + out : out;
    if (!ok) {
        failure_ = "line " + std::to_string(lineNo_) + ": " + step.error;
        out_ << "FAILED: " << failure_ << "\n";
        failed_ = failed_ || stopOnFailure_;
    }
    out_.flush();
    return ok;
}

} // namespace viewer
