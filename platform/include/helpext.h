// The help viewer's extension-library interface: what a library and the viewer agree on.
// The system and the viewer stand-in both use this header; neither includes the other.
#pragma once

#include <windows.h>

// Notifications to LDLLHANDLER(message, param1, param2).
#define DW_NOTUSED 0
#define DW_WHATMSG 1
#define DW_MINMAX 2
#define DW_SIZE 3
#define DW_INIT 4
#define DW_TERM 5
#define DW_STARTJUMP 6
#define DW_ENDJUMP 7
#define DW_CHGFILE 8
#define DW_ACTIVATE 9
#define DW_CALLBACKS 10

// The classes of notification a library asks for in its answer to DW_WHATMSG.
#define DC_NOMSG 0x00
#define DC_MINMAX 0x01
#define DC_INITTERM 0x02
#define DC_JUMP 0x04
#define DC_ACTIVATE 0x08
#define DC_CALLBACKS 0x10

// Commands of the viewer's API entry.
#define HELP_COMMAND 0x0102

// Messages to embedded windows.
#define EWM_RENDER 0x706A
#define EWM_QUERYSIZE 0x706B
#define EWM_ASKPALETTE 0x706C
#define EWM_FINDNEWPALETTE 0x706D

// Clipboard formats of a render request.
#define CF_TEXT 1
#define CF_BITMAP 2

// LDLLHANDLER: a 32-bit answer; param1 and param2 carry 32-bit values or far pointers.
typedef LONG (*LDLLHANDLERPROC)(WORD message, LPARAM param1, LPARAM param2);

// The viewer's API entry, entry 16 of the table handed over with DW_CALLBACKS:
// API(help file, command, data); for HELP_COMMAND, data is a far pointer to the macro text.
typedef LONG (*HELPAPIPROC)(LPCSTR helpFile, WORD command, LPARAM data);
#define HE_API 16
#define HE_CALLBACK_COUNT 17
// DW_CALLBACKS's param1: a far pointer to the viewer's table of far entry points.
typedef void (*HELPCALLBACK)(void);

// What the first field of an embedded window's creation record (CREATESTRUCT.lpCreateParams)
// points to.
struct EWDATA {
    WORD majorVersion;
    WORD minorVersion;
    LPCSTR helpFile;
    LPCSTR authorData; // the text after the class name in the topic's window reference
};

// The render request of EWM_RENDER: a rectangle of four words and the device context whose
// format the picture must match.
struct RENDERREQUEST {
    RECT rect;
    HDC hdc;
};
