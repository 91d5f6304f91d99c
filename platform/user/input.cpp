// The input source that waiting loops take their next step from.
#include "user_internal.h"

namespace win16 {
namespace {
InputSource *&Source() {
    static InputSource *source = nullptr;
    return source;
}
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

} // namespace win16
