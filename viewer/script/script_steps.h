// The table of script steps: each step a row with its name, its arguments and what it does
// (the line qvview --help prints), and the function that carries it out.
#pragma once

#include <windows.h>

#include <span>
#include <string>

namespace viewer {
class Instance;
class ScriptRunner;
}

namespace viewer::script {

// One step under way: the rest of its line, what it prints, and why it failed.
class StepContext {
public:
    StepContext(ScriptRunner &runner, std::string args, std::string &out) : runner(runner), args(std::move(args)), out(out) {}

    ScriptRunner &runner;
    std::string args; // what is left of the line after the step's name
    std::string &out; // what the step prints
    std::string error;

    // Each answers false with error set when it fails.
    bool Fail(const std::string &why);
    // Takes a window off args (a caption or "active" with its path).
    bool Window(HWND &hwnd);
    // Finds a window by a path already taken off ("screen" is not one).
    bool Resolve(const std::string &path, HWND &hwnd);
    bool Number(int &v, const char *what);
    // The instance steps act on; fails with "no help file is open" when there is none.
    bool Current(Instance *&instance);
};

struct ScriptStep {
    const char *name; // "click"
    const char *args; // "WINDOW [ID]"
    const char *what; // "click a control (or the window) through the pointer"
    bool (*run)(StepContext &step);
};

std::span<const ScriptStep> ScriptSteps();
// The step of a name (lower case), or nullptr.
const ScriptStep *FindScriptStep(const std::string &name);

} // namespace viewer::script
