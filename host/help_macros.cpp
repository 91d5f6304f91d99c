/*
 * Each request here becomes macro text for the viewer's entry point in TaskTable; a deferred one
 * is stored in the task's record first, because W95STAT reads it back from there.
 */
#include "host/help_macros.h"

#include <helpext.h>

#include "host/task_table.h"

void SendHelpMacro(LPCSTR macro) {
    if (TaskTable.taskCount == 0)
        return;
    HELPAPIPROC api = TaskTable.api[FindTaskEntry()];
    if (!api)
        return;
    api(HelpContext().qchPath, HELP_COMMAND, reinterpret_cast<LPARAM>(macro));
}

void RequestDeferredAction(WORD code) {
    CurrentTaskRecord().PendingAction = code;
    SendHelpMacro("W95stat(hwndContext, lTopicNo, hwndApp, qchPath)");
}

void PrintCurrentTopic() {
    SendHelpMacro("Print()");
    DrainMessages();
}

void DrainMessages() {
    MSG msg;
    while (PeekMessage(&msg, (HWND)0, 0, 0, PM_REMOVE)) {
        // The quit message goes back with exit code 0, whatever code it carried.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(0);
            return;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}
