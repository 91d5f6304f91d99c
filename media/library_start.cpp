// The library's start and its entry points for the viewer: what Windows calls when it loads
// qvmedia, the class registration and the notifications.
#include <helpext.h>
#include <win16/module.h>
#include <windows.h>

#include "host/controls/embedded_class.h"
#include "media/media_exports.h"
#include "media/media_state.h"

HINSTANCE MediaInstance;

namespace {

constexpr WORD kLocalHeapSize = 1024;

// Minimise, initialisation and callback notifications; no jump notifications.
constexpr LONG kWantedNotifications = DC_MINMAX | DC_INITTERM | DC_CALLBACKS; // 0x13

WORD MediaLibraryStart(HINSTANCE instance, WORD /*dataSegment*/, WORD heapSize,
                       LPSTR /*commandLine*/) {
    MediaInstance = instance;
    if (heapSize != 0)
        UnlockSegment((UINT)-1);
    return FINITEMBEDDEDWINDOW(instance) == 0 ? 0 : 1;
}

} // namespace

WIN16_MODULE("QVM2", MediaLibraryStart, kLocalHeapSize, nullptr);

WORD FINITEMBEDDEDWINDOW(HINSTANCE instance) {
    MediaInstance = instance;
    return RegisterEmbeddedClass(instance, "QVMCI", QVMCIPROC);
}

// The library calls nothing of the viewer, so the callback table is not kept.
LONG LDLLHANDLER(WORD message, LPARAM /*param1*/, LPARAM /*param2*/) {
    switch (message) {
    case DW_WHATMSG:
        return kWantedNotifications;
    case DW_MINMAX:
    case DW_INIT:
    case DW_TERM:
    case DW_ENDJUMP:
    case DW_CHGFILE:
    case DW_CALLBACKS:
        return 1;
    default: // DW_SIZE, DW_STARTJUMP, DW_ACTIVATE and every unknown value
        return 0;
    }
}

void EXPORTBAG(WORD, WORD, WORD, WORD, WORD, WORD) {}

// The library's unload gives back the records of the media windows (one still alive then
// finds none: it answers 0 by 0 and renders nothing); the windows themselves are left alone.
WORD WEP(WORD /*exitKind*/) {
    MediaTable.Clear(FreeMediaState);
    return 1;
}
