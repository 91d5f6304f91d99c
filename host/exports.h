// The exported entry points of qvnav, with the argument widths a help file registers them
// with (u word, U long, S text). C linkage: the viewer finds them by name.
#pragma once

#include <windows.h>

extern "C" {
// Lifecycle.
LONG LDLLHANDLER(WORD message, LPARAM param1, LPARAM param2);
WORD FINITEMBEDDEDWINDOW(HINSTANCE instance);
WORD WEP(WORD exitKind);
void EXPORTBAG(WORD, WORD, WORD, WORD, WORD, WORD);
void INITW95EM(WORD);
WORD ISW95(void);          // "u="
WORD QVRESTORESIZE(void);  // "u="

// Macro routines.
WORD KLINK(LPCSTR keywords, WORD linkType, LPCSTR topicId, LPCSTR windowName);  // "u=SuSS"
WORD ALINK(LPCSTR keywords, WORD linkType, LPCSTR topicId, LPCSTR windowName);  // "u=SuSS"
WORD QVTOPICS(WORD keepBaseWindow);                                             // "u=u"
WORD QVFULLTEXTSEARCH(WORD forceOwnDialog, LPCSTR helpTopic);                  // "u=uS"
WORD EXECFILE(LPCSTR program, LPCSTR arguments, WORD showCommand, LPCSTR topicId); // "u=SSuS"
WORD SHORTCUT(LPCSTR windowClass, LPCSTR program, LONG wParam, LONG lParam,
              LPCSTR topicId);                                                  // "u=SSUUS"
WORD W95STAT(DWORD hwndContext, DWORD lTopicNo, DWORD hwndApp, LPCSTR qchPath); // "u=UUUS"

// The embedded button's window procedure and the dialog procedures.
LRESULT BUTTONPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CONTENTSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FULLTEXTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TOPICSFOUNDDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL BROWSEFNDDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL POSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
