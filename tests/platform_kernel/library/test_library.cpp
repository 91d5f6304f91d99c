// A system library for the module loader's tests: its start-up routine records what it was
// given and registers with the CTL3D kit; built twice, once refusing the load (TEST_LIBRARY_REFUSES). Start-up and WEP also
// leave a trace in "kerneltest.ini" of the Windows directory, which outlives the library.
#include "test_library.h"

#include <ctl3d.h>
#include <win16/module.h>

#include <cstdio>
#include <cstring>

#ifndef TEST_MODULE_NAME
#define TEST_MODULE_NAME "KTEST"
#endif

extern const win16::res::ModuleResources TestLibraryResources;

namespace {
TestStartupArgs args;

WORD LibraryStart(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine) {
    ++args.calls;
    args.instance = instance;
    args.dataSegment = dataSegment;
    args.heapSize = heapSize;
    std::snprintf(args.commandLine, sizeof args.commandLine, "%s", commandLine);
    LoadString(instance, 1, args.firstString, sizeof args.firstString);
    args.moduleHandle = GetModuleHandle(TEST_MODULE_NAME);
    if (heapSize != 0)
        UnlockSegment(static_cast<UINT>(-1));
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);
    char count[8];
    std::snprintf(count, sizeof count, "%d", args.calls);
    WritePrivateProfileString("Startup", TEST_MODULE_NAME, count, "kerneltest.ini");
#ifdef TEST_LIBRARY_REFUSES
    return 0;
#else
    return 1;
#endif
}
} // namespace

extern "C" const TestStartupArgs *TESTSTARTUPARGS(void) { return &args; }

// What a library does when the system colours change.
extern "C" WORD TESTCOLORCHANGE(void) {
    Ctl3dColorChange();
    return Ctl3dGetVer();
}

extern "C" WORD WEP(WORD exitKind) {
    char kind[8];
    std::snprintf(kind, sizeof kind, "%u", exitKind);
    WritePrivateProfileString("WEP", TEST_MODULE_NAME, kind, "kerneltest.ini");
    return 1;
}

WIN16_MODULE(TEST_MODULE_NAME, LibraryStart, 1024, &TestLibraryResources);
