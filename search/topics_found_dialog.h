// The Topics Found dialog (DLG_TOPICS_FND, search/topics_found.dlg): lists the topics that
// a keyword link found and jumps to the one the user picks.
//
// When nothing is found and the keyword link names a topic (KeywordRequest.topicId), the
// dialog never shows: it jumps to that topic and ends. With no topic named, the user sees
// only "No further information is available.".
#pragma once

#include <windows.h>

constexpr WORD IDC_TOPICS_DISPLAY = 121;

// Opens DLG_TOPICS_FND modally over the help window (HelpContext.hwndContext) with
// TOPICSFOUNDDLGPROC; answers DialogBox's result. W95STAT calls it for code 2.
int OpenTopicsFoundDialog();
