// Sending help macros to the viewer, and the deferred dispatch through W95STAT.
#pragma once

#include <windows.h>

// What the task's next W95STAT opens (its record's PendingAction).
constexpr WORD kActionFullTextSearch = 1; // dialog 1000, modal
constexpr WORD kActionTopicsFound = 2;    // DLG_TOPICS_FND, modal
constexpr WORD kActionPositionGauge = 9;  // DLG_POS, modeless
constexpr WORD kActionContents = 30;      // DLG_CONTENTS, modal

// Runs one help macro in the viewer, through the HE_API entry of the current task's
// TaskTable entry, with the task's HelpContext.qchPath as the help file. The answer is not looked at.
// While no viewer task has registered there is no entry point, and nothing is sent.
void SendHelpMacro(LPCSTR macro);

// The task's PendingAction = code, then asks the viewer to call W95STAT with its current
// values.
void RequestDeferredAction(WORD code);

// Prints the topic the viewer shows, then lets waiting messages through.
void PrintCurrentTopic();

// Dispatches every message waiting in the task's queue, without waiting. A quit request
// taken on the way is posted again and ends the draining.
void DrainMessages();
