// The three-dimensional controls kit, linked into a module as a static library. Each
// module that links it has its own copy of the kit's state (registered instances), as
// each module had its own copy of the kit on Windows 3.1. Every entry point is recorded in
// win16::Ctl3dCalls(); Ctl3dAutoSubclass of a registered instance switches the module's
// dialogs to the three-dimensional look (win16::Ctl3dSubclassing), which the dialog
// manager reads. Ctl3dGetVer answers 2.20 (0x0220: major in the high byte).
//
// The exported window, dialog and hook procedures of the kit are here, in the same object
// as the entry points, so that they reach every module that uses the kit: the control
// procedures pass everything on to the standard class's procedure, the dialog procedure
// handles nothing, the hooks pass everything on.
#include <ctl3d.h>
#include <win16/kernel_records.h>

#include <set>

namespace {

constexpr WORD kVersion = 0x0220;

std::set<WORD> &Registered() {
    static std::set<WORD> instances;
    return instances;
}

HINSTANCE LastRegistered() {
    return Registered().empty() ? static_cast<HINSTANCE>(0)
                                : static_cast<HINSTANCE>(*Registered().rbegin());
}

LRESULT PassToClass(const char *className, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDCLASS wc{};
    if (GetClassInfo(static_cast<HINSTANCE>(0), className, &wc) && wc.lpfnWndProc != nullptr)
        return CallWindowProc(wc.lpfnWndProc, hwnd, msg, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

extern "C" {

BOOL Ctl3dRegister(HINSTANCE hinstApp) {
    win16::internal::RecordCtl3dCall("Ctl3dRegister", hinstApp);
    Registered().insert(hinstApp);
    return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE hinstApp) {
    win16::internal::RecordCtl3dCall("Ctl3dUnregister", hinstApp);
    bool known = Registered().erase(hinstApp) != 0;
    win16::internal::SetCtl3dSubclassing(hinstApp, false);
    return known ? TRUE : FALSE;
}

// FALSE for an instance that has not registered with the kit.
BOOL Ctl3dAutoSubclass(HINSTANCE hinstApp) {
    win16::internal::RecordCtl3dCall("Ctl3dAutoSubclass", hinstApp);
    if (Registered().count(hinstApp) == 0)
        return FALSE;
    win16::internal::SetCtl3dSubclassing(hinstApp, true);
    return TRUE;
}

// Recorded with the instance that registered last (0 when none has).
BOOL Ctl3dColorChange(void) {
    win16::internal::RecordCtl3dCall("Ctl3dColorChange", LastRegistered());
    return TRUE;
}

BOOL Ctl3dEnabled(void) {
    win16::internal::RecordCtl3dCall("Ctl3dEnabled", LastRegistered());
    return TRUE;
}

WORD Ctl3dGetVer(void) {
    win16::internal::RecordCtl3dCall("Ctl3dGetVer", LastRegistered());
    return kVersion;
}

LRESULT BTNWNDPROC3D(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PassToClass("BUTTON", hwnd, msg, wParam, lParam);
}
LRESULT EDITWNDPROC3D(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PassToClass("EDIT", hwnd, msg, wParam, lParam);
}
LRESULT LISTWNDPROC3D(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PassToClass("LISTBOX", hwnd, msg, wParam, lParam);
}
LRESULT COMBOWNDPROC3D(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PassToClass("COMBOBOX", hwnd, msg, wParam, lParam);
}
LRESULT STATICWNDPROC3D(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PassToClass("STATIC", hwnd, msg, wParam, lParam);
}
BOOL CTL3DDLGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
LRESULT CTL3DHOOK(int, WPARAM, LPARAM) { return 0; }
LRESULT CALLWNDPROCFILTERPROC(int, WPARAM, LPARAM) { return 0; }
// Sets the kit's drawing style of a control; the stand-in draws one style only.
BOOL CTL3DSETSTYLE(HWND, WORD) { return FALSE; }

} // extern "C"
