// Dialog procedures of dialogs that are not built yet. Each answers FALSE (the dialog manager
// does the default); each is replaced by its dialog's own procedure.
#include "host/exports.h"
#include "host/globals.h"

BOOL BROWSEFNDDLGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The position gauge keeps only GaugeWindow so far, which the end-of-jump rule works on: it
// is the gauge while the window is open, and closing the gauge destroys it.
BOOL POSDLGPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        GaugeWindow = dialog;
        return TRUE;
    case WM_CLOSE:
        GaugeWindow = (HWND)0;
        DestroyWindow(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}
