// The input source that waiting loops take their next step from, and the check that runs once
// the input of a step has been taken.
#include "user_internal.h"

#include "../kernel/reset.h"

namespace win16 {
namespace {
InputSource *&Source() {
    static InputSource *source = nullptr;
    return source;
}

struct SettledCheck {
    std::function<void()> check;
    bool running = false;
};

SettledCheck &Settled() {
    static SettledCheck settled;
    return settled;
}

internal::ResetHook resetSettled{[] { Settled().check = nullptr; }};
} // namespace

bool ScriptedInput::Step() {
    if (next_ >= actions_.size())
        return false;
    // Take the action before running it: it may add further actions.
    auto action = std::move(actions_[next_++]);
    if (action)
        action();
    return true;
}

void SetInputSource(InputSource *source) { Source() = source; }
InputSource *GetInputSource() { return Source(); }

void SetInputSettledCheck(std::function<void()> check) { Settled().check = std::move(check); }

void InputSettled() {
    SettledCheck &s = Settled();
    if (!s.check || s.running)
        return;
    s.running = true;
    struct Done {
        ~Done() { Settled().running = false; }
    } done;
    std::function<void()> check = s.check; // the check may replace itself
    check();
}

} // namespace win16
