// Keeping the viewer's window position: QVRESTORESIZE remembers the value WIN.INI holds, and
// the library's unload (host/library_unload.cpp) puts it back.
#include "host/exports.h"
#include "host/globals.h"
#include "host/window_position.h"

namespace {
constexpr char kHelpSection[] = "Windows Help";
constexpr char kPositionKey[] = "M_WindowPosition";
} // namespace

WORD QVRESTORESIZE(void) {
    // The Windows 95 viewer keeps its own window position.
    if (OnWindows95)
        return 0;
    RestoreWindowPosition = 1;
    GetProfileString(kHelpSection, kPositionKey, "", SavedWindowPosition, kWindowPositionRead);
    return 0;
}

void PutBackWindowPosition() {
    // Written also when empty: the viewer's record is replaced by what stood there before.
    if (RestoreWindowPosition)
        WriteProfileString(kHelpSection, kPositionKey, SavedWindowPosition);
}
