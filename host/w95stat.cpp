// W95STAT: the viewer's call back for a deferred request. It records the help window, topic
// and help file, and opens the dialog that PendingAction names.
#include "host/exports.h"
#include "host/globals.h"
#include "host/help_macros.h"
#include "search/topics_found_dialog.h"
#include "search/full_text_dialog.h"
#include "search/position_gauge.h"
#include "contents/contents_dialog.h"
#include "host/contents_state.h"

#include <cstring>

namespace {

constexpr UINT IDS_HELP_PATH_TOO_LONG = 210;
constexpr int kMessageSize = 160;

// The dialogs whose files (the index and contents files) are named after the help file.
bool ReadsHelpFiles(WORD action) {
    return action == kActionContents || action == kActionTopicsFound || action == kActionFullTextSearch;
}

void ReportHelpPathTooLong() {
    char text[kMessageSize];
    if (LoadString(LibraryInstance, IDS_HELP_PATH_TOO_LONG, text, sizeof text) <= 0)
        text[0] = '\0';
    MessageBox(HelpContext.hwndContext, text, "Windows Help", MB_OK | MB_ICONEXCLAMATION);
}

// The gauge gives way to any dialog opened over the help window.
void CloseGauge() {
    if (GaugeWindow != 0)
        SendMessage(GaugeWindow, WM_CLOSE, 0, 0);
}

} // namespace

WORD W95STAT(DWORD hwndContext, DWORD lTopicNo, DWORD /*hwndApp*/, LPCSTR qchPath) {
    HelpContext.hwndContext = (HWND)LOWORD(hwndContext);
    HelpContext.lTopicNo = LOWORD(lTopicNo);
    CopyText(HelpContext.qchPath, kHelpPathSize, qchPath);
    SetShownHelpFile(HelpContext.qchPath);

    // A path longer than the buffer is kept cut, as the help-file argument of the macros sent
    // back, but no file is opened under the cut name: the dialogs that read the index or
    // contents file say that the path is too long instead, and open nothing.
    if (qchPath != nullptr && std::strlen(qchPath) >= static_cast<size_t>(kHelpPathSize) &&
        ReadsHelpFiles(PendingAction)) {
        ReportHelpPathTooLong();
        return 0;
    }

    // PendingAction keeps its value: another W95stat macro repeats the last request. A code
    // that names no dialog opens nothing and answers 0.
    switch (PendingAction) {
    case kActionContents: {
        // QVTOPICS loaded this task's contents; a request that waited in the queue may find
        // another task's there now.
        LoadContentsState();
        int result = OpenContentsDialog();
        StoreContentsState(); // also when the dialog could not be opened
        return (WORD)result;
    }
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
