// The viewer's notifications to the library.
#include <helpext.h>

#include "host/exports.h"
#include "host/globals.h"
#include "host/task_table.h"

namespace {

constexpr LONG kWantedNotifications = DC_MINMAX | DC_INITTERM | DC_JUMP | DC_CALLBACKS; // 0x17

// Of the end-of-jump notifications that arrive while a gauge is open, the first only counts
// and the second closes the gauge (which clears GaugeWindow itself). Only the jumps of the
// gauge's own help window (its task) count: a jump in another help window leaves the
// position it shows as true as it was.
void ApplyGaugeRule() {
    if (GaugeWindow == 0 || GetWindowTask(GaugeWindow) != GetCurrentTask())
        return;
    if (EndJumpCount != 0) {
        SendMessage(GaugeWindow, WM_CLOSE, 0, 0);
        EndJumpCount = 0;
    }
    ++EndJumpCount;
}

} // namespace

LONG LDLLHANDLER(WORD message, LPARAM param1, LPARAM /*param2*/) {
    switch (message) {
    case DW_WHATMSG:
        return kWantedNotifications;
    case DW_MINMAX:
    case DW_INIT:
    case DW_TERM: // the task's entry stays
        return 1;
    case DW_CHGFILE: // the task's contents and found lists belong to the files they came from
        NoteHelpFileChange();
        return 1;
    case DW_ENDJUMP:
        ++CurrentTaskRecord().JumpsEnded;
        ApplyGaugeRule();
        return 1;
    case DW_CALLBACKS:
        EndJumpCount = 0;
        // A full table or a missing viewer table appends nothing; the viewer is answered 1
        // all the same, and the task shares entry 0.
        RegisterTask(reinterpret_cast<const HELPCALLBACK *>(param1));
        return 1;
    default: // DW_SIZE, DW_STARTJUMP, DW_ACTIVATE and every unknown value
        return 0;
    }
}
