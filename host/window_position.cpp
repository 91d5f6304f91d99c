// Keeping the viewer's window position: QVRESTORESIZE remembers the value WIN.INI holds, and
// WEP puts it back when the library is unloaded.
#include "host/exports.h"
#include "host/globals.h"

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

WORD WEP(WORD /*exitKind*/) {
    // Written also when empty: the viewer's record is replaced by what stood there before.
    if (RestoreWindowPosition)
        WriteProfileString(kHelpSection, kPositionKey, SavedWindowPosition);
    return 1;
}
