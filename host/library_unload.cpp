// The library's unload: WEP, which Windows calls at the last FreeLibrary, gives back what the
// library holds, in this order:
//   1. the viewer's window position that QVRESTORESIZE kept goes back into WIN.INI;
//   2. the records of the embedded buttons (a button window still alive then finds none and
//      behaves as a button without one, button/button_proc.cpp);
//   3. every viewer task's record, with its contents tables, found lists and pictures.
// Nothing else frees them: a program that has the library's code linked in and never unloads
// it keeps them, reachable, until it ends.
#include "host/embedded_button.h"
#include "host/exports.h"
#include "host/task_table.h"
#include "host/window_position.h"

WORD WEP(WORD /*exitKind*/) {
    PutBackWindowPosition();
    ClearButtonTable();
    ReleaseTaskRecords();
    return 1;
}
