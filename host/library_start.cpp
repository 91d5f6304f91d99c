// The library's start: what the run-time start-up code calls when Windows loads qvnav.
#include <ctl3d.h>
#include <win16/module.h>
#include <windows.h>

#include "host/exports.h"
#include "host/globals.h"
#include "search/full_text_values.h"

namespace {

constexpr WORD kLocalHeapSize = 1024;

// Windows 95 reports itself as 3.95; every version from 3.53 on is treated as Windows 95,
// whose viewer gets the forwarded macros. Windows 3.1 gets CTL3D's look for our dialogs.
void TestWindowsVersion() {
    OnWindows95 = 0;
    DWORD version = GetVersion();
    BYTE major = LOBYTE(LOWORD(version));
    BYTE minor = HIBYTE(LOWORD(version));
    if (major > 3 || (major == 3 && minor > 52)) {
        OnWindows95 = 1;
        return;
    }
    Ctl3dRegister(LibraryInstance);
    Ctl3dAutoSubclass(LibraryInstance);
}

} // namespace

WORD LibraryStart(HINSTANCE instance, WORD /*dataSegment*/, WORD heapSize, LPSTR /*commandLine*/) {
    LibraryInstance = instance;
    if (heapSize != 0)
        UnlockSegment((UINT)-1);
    if (FINITEMBEDDEDWINDOW(instance) == 0)
        return 0;
    ResetFullTextValues();
    TestWindowsVersion();
    return 1;
}

#ifdef QVNAV_HAS_RESOURCES
extern const ::win16::res::ModuleResources QvnavResources;
WIN16_MODULE("QVNAV", LibraryStart, kLocalHeapSize, &QvnavResources);
#else
WIN16_MODULE("QVNAV", LibraryStart, kLocalHeapSize, nullptr);
#endif
