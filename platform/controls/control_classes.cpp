// Registration of the standard control classes as global classes of the system (instance 0).
// The classes have no class cursor and no background brush: the controls paint their own
// faces (through the paint hook) and the cursor is left to whatever sets it.
#include "controls_internal.h"

#include <commctrl.h>

namespace win16::internal {
namespace {

void RegisterIfMissing(const char *name, WNDPROC proc, UINT style) {
    WNDCLASS existing;
    if (GetClassInfo(HINSTANCE{}, name, &existing))
        return;
    WNDCLASS wc{};
    wc.style = static_cast<UINT>(style | CS_GLOBALCLASS);
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace

void RegisterControlClasses() {
    RegisterIfMissing("BUTTON", ButtonWndProc, CS_DBLCLKS);
    RegisterIfMissing("STATIC", StaticWndProc, 0);
    RegisterIfMissing("EDIT", EditWndProc, CS_DBLCLKS);
    RegisterIfMissing("LISTBOX", ListBoxWndProc, CS_DBLCLKS);
    RegisterIfMissing("COMBOBOX", ComboBoxWndProc, CS_DBLCLKS);
    // The dropped list of a combo box: a list box that stands on the screen by itself.
    RegisterIfMissing("ComboLBox", ListBoxWndProc, CS_DBLCLKS);
    RegisterIfMissing(WC_TABCONTROL, TabControlWndProc, 0);
    RegisterIfMissing(PROGRESS_CLASS, ProgressBarWndProc, 0);
}

} // namespace win16::internal

// The classes are there with the standard controls; a program that calls this finds them so.
extern "C" void InitCommonControls(void) { win16::internal::RegisterControlClasses(); }
