// W95STAT: the viewer's call back for a deferred request. It records the help window, topic
// and help file in the task's record, and opens the dialog that the task's PendingAction
// names.
#include "host/exports.h"
#include "host/globals.h"
#include "host/help_macros.h"
#include "host/library_message.h"
#include "host/task_record.h"
#include "search/topics_found_dialog.h"
#include "search/full_text_dialog.h"
#include "search/position_gauge.h"
#include "contents/contents_dialog.h"

#include <cstring>

namespace {

// The dialogs whose files (the index and contents files) are named after the help file.
bool ReadsHelpFiles(WORD action) {
    return action == kActionContents || action == kActionTopicsFound || action == kActionFullTextSearch;
}

// The gauge gives way to any dialog opened over the help window.
void CloseGauge() {
    if (GaugeWindow != 0)
        SendMessage(GaugeWindow, WM_CLOSE, 0, 0);
}

} // namespace

WORD W95STAT(DWORD hwndContext, DWORD lTopicNo, DWORD /*hwndApp*/, LPCSTR qchPath) {
    TaskRecord &task = CurrentTaskRecord();
    // PendingAction keeps its value: another W95stat macro repeats the last request.
    const WORD action = task.PendingAction;

    // While the library's one Full Text Search dialog is open, a request for it is refused
    // before anything of it is recorded: the open dialog goes on with its own help file, and
    // this task's help context stays as it was (full_text_dialog.h says what the reader sees).
    if (action == kActionFullTextSearch && RefuseFullTextRequest((HWND)LOWORD(hwndContext)))
        return 1;

    task.HelpContext.hwndContext = (HWND)LOWORD(hwndContext);
    task.HelpContext.lTopicNo = LOWORD(lTopicNo);
    SetShownHelpFile(qchPath);

    // A path longer than the buffer is kept cut, as the help-file argument of the macros sent
    // back, but no file is opened under the cut name: the dialogs that read the index or
    // contents file say that the path is too long instead, and open nothing.
    if (qchPath != nullptr && std::strlen(qchPath) >= static_cast<size_t>(kHelpPathSize) &&
        ReadsHelpFiles(action)) {
        ShowLibraryMessage(IDS_HELP_PATH_TOO_LONG);
        return 0;
    }

    // A code that names no dialog opens nothing and answers 0.
    switch (action) {
    case kActionContents:
        return (WORD)OpenContentsDialog();
    case kActionTopicsFound:
        CloseGauge();
        return (WORD)OpenTopicsFoundDialog();
    case kActionFullTextSearch:
        CloseGauge();
        OpenFullTextDialog();
        return 1;
    case kActionPositionGauge:
        CloseGauge();
        OpenPositionGauge(); // modeless: it returns at once
        return 1;
    default:
        return 0;
    }
}
