// win16::Reset for USER: every window goes (with its messages), then tasks, classes, focus
// and the records are forgotten.
#include "user_internal.h"

#include "../kernel/reset.h"

namespace win16::internal {
namespace {

ResetHook resetUser{[] {
    DestroyAllWindows();
    ForgetFocus();
    ForgetTasks();
    ForgetClasses();
    ForgetInputState();
    ForgetCursors();
    ForgetMessageBoxes();
}};

} // namespace
} // namespace win16::internal
