// A system library with one dialog, built twice: "LOOK3D" switches on the CTL3D kit's
// automatic subclassing at start, as qvnav does on Windows 3.1; "LOOKPLAIN" does not.
#include <ctl3d.h>
#include <win16/module.h>

extern const win16::res::ModuleResources LookResources;

namespace {

WORD LibraryStart(HINSTANCE instance, WORD, WORD, LPSTR) {
#ifdef LOOK_CTL3D
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);
#else
    (void)instance;
#endif
    return 1;
}

} // namespace

WIN16_MODULE(LOOK_MODULE_NAME, LibraryStart, 1024, &LookResources);
