// QVTOPICS and QVFULLTEXTSEARCH: the Contents and Full Text Search dialogs, opened through
// W95STAT.
#include "host/exports.h"
#include "host/help_macros.h"
#include "host/task_record.h"

WORD QVTOPICS(WORD keepBaseWindow) {
    CurrentTaskRecord().KeepBaseWindow = keepBaseWindow;
    RequestDeferredAction(kActionContents);
    return 0;
}

WORD QVFULLTEXTSEARCH(WORD forceOwnDialog, LPCSTR helpTopic) {
    // Kept on every version: the library's dialog reads it when it is opened later.
    CopyText(FullTextHelpTopic(), kFullTextHelpTopicSize, helpTopic);
    if (OnWindows95 && forceOwnDialog == 0)
        SendHelpMacro("Find()");
    else
        RequestDeferredAction(kActionFullTextSearch);
    return 0;
}
