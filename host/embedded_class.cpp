// Registration of the embedded button's window class.
#include "host/embedded_button.h"
#include "host/controls/embedded_class.h"
#include "host/exports.h"

WORD FINITEMBEDDEDWINDOW(HINSTANCE instance) {
    ClearButtonTable();
    return RegisterEmbeddedClass(instance, "QVBTN", BUTTONPROC);
}
