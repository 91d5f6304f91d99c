// LoadLibrary and its companions, with the test libraries built beside this program.
#include "library/test_library.h"

#include <test_support.h>
#include <win16/kernel_records.h>
#include <win16/module.h>
#include <windows.h>

#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Loads the two shared libraries built beside the test program and checks what a caller sees of
// them: start-up arguments, the shared instance, WEP at the last free, error codes and lookups by
// handle or name. The evidence comes two ways: the record exported as TESTSTARTUPARGS, which can
// be asked for only while the library is loaded, and the entries in kerneltest.ini, which can
// still be read after it has gone. Successful loads are paired with a FreeLibrary, because the
// tests share one process and several of them expect a first load.
const std::string kLibrary = "libqvtest_kernel_library.so";
const std::string kRefused = "libqvtest_kernel_refused.so";

std::string LibraryPath(const std::string &name) { return (qvtest::BinaryDir() / name).string(); }

class ModuleTest : public qvtest::PlatformTest {
protected:
    // The trace the test libraries leave in kerneltest.ini.
    std::string Trace(const char *section, const char *key) {
        // The default "(none)" marks a missing key, so a test can tell a WEP that has not run from
        // one that wrote "0".
        char buf[32];
        GetPrivateProfileString(section, key, "(none)", buf, sizeof buf, "kerneltest.ini");
        return buf;
    }
    const TestStartupArgs *StartupArgs(HINSTANCE instance) {
        auto proc = reinterpret_cast<TestStartupArgsProc>(GetProcAddress(instance, "TESTSTARTUPARGS"));
        // A missing export passes through as null, so the caller can assert on it before reading
        // the record.
        return proc ? proc() : nullptr;
    }
};

TEST_F(ModuleTest, LoadCallsStartupRoutineWithInstanceHeapAndCommandLine) {
    HINSTANCE lib = LoadLibrary(LibraryPath(kLibrary).c_str());
    ASSERT_GE(lib, 32);
    const TestStartupArgs *args = StartupArgs(lib);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->calls, 1);
    EXPECT_EQ(args->instance, lib);
    EXPECT_EQ(args->dataSegment, static_cast<WORD>(lib)); // a library's instance is its data segment
    // 1024 is the heap size in the library's WIN16_MODULE line.
    EXPECT_EQ(args->heapSize, 1024);
    EXPECT_STREQ(args->commandLine, "");
    // Its resources and its module handle are there while the start-up routine runs.
    EXPECT_STREQ(args->firstString, "Hello from the library");
    EXPECT_EQ(args->moduleHandle, lib);
    // The start-up routine calls UnlockSegment(-1) only for a nonzero heap size; a single 0xFFFF
    // in the record shows that this branch ran once.
    EXPECT_EQ(win16::UnlockSegmentCalls(), std::vector<UINT>{0xFFFF});
    FreeLibrary(lib);
}

TEST_F(ModuleTest, SecondLoadSharesTheInstanceAndWepRunsAtTheLastFree) {
    HINSTANCE first = LoadLibrary(LibraryPath(kLibrary).c_str());
    HINSTANCE second = LoadLibrary(LibraryPath(kLibrary).c_str());
    ASSERT_GE(first, 32);
    EXPECT_EQ(second, first);
    EXPECT_EQ(StartupArgs(first)->calls, 1);
    EXPECT_EQ(Trace("Startup", "KTEST"), "1");

    FreeLibrary(first);
    // The second load still holds the library, so the first free must neither run WEP nor drop the
    // module name.
    EXPECT_EQ(Trace("WEP", "KTEST"), "(none)");
    EXPECT_EQ(GetModuleHandle("KTEST"), first);

    FreeLibrary(second);
    EXPECT_EQ(Trace("WEP", "KTEST"), "0"); // WEP_FREE_DLL
    EXPECT_EQ(GetModuleHandle("KTEST"), 0);
    EXPECT_EQ(GetProcAddress(first, "TESTSTARTUPARGS"), nullptr);
}

TEST_F(ModuleTest, StartupAnsweringZeroRefusesTheLoad) {
    HINSTANCE lib = LoadLibrary(LibraryPath(kRefused).c_str());
    // 20 is below 32, so the usual test for a valid instance sees the failure.
    EXPECT_EQ(lib, 20);
    EXPECT_EQ(Trace("Startup", "KREFUSE"), "1"); // it did run
    EXPECT_EQ(GetModuleHandle("KREFUSE"), 0);
    EXPECT_EQ(Trace("WEP", "KREFUSE"), "(none)");
}

TEST_F(ModuleTest, LoadFailuresAnswerErrorCodesBelow32) {
    // This file exists but is no library, which separates code 11 from code 2, the answer for a
    // name that finds nothing.
    std::string notLibrary = windowsDir.Write("notes.dll", "just text\n").string();
    struct Case {
        const char *name;
        WORD expected;
    } cases[] = {
        {nullptr, 2},
        {"", 2},
        {"/nonexistent/folder/qvnav.dll", 2},
        {"no-such-library.dll", 2},
        {notLibrary.c_str(), 11},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LoadLibrary(c.name), c.expected) << (c.name ? c.name : "(null)");
}

TEST_F(ModuleTest, BareNameIsFoundBesideTheProgramWithoutRegardToCase) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Leaving the current directory makes sure that the bare name is not found through it.
    ASSERT_EQ(chdir(windowsDir.path().c_str()), 0);
    HINSTANCE byName = LoadLibrary("LIBQVTEST_KERNEL_LIBRARY.SO");
    HINSTANCE byPath = LoadLibrary(LibraryPath(kLibrary).c_str());
    // Go back before asserting on the handles: a failed ASSERT returns at once and would leave
    // later tests in the wrong directory.
    ASSERT_EQ(chdir(cwd), 0);
    ASSERT_GE(byName, 32);
    EXPECT_EQ(byPath, byName);
    FreeLibrary(byName);
    FreeLibrary(byPath);
}

TEST_F(ModuleTest, ModuleHandleAndFileNameOfALoadedLibrary) {
    HINSTANCE lib = LoadLibrary(LibraryPath(kLibrary).c_str());
    ASSERT_GE(lib, 32);
    EXPECT_EQ(GetModuleHandle("ktest"), lib);
    EXPECT_EQ(GetModuleHandle("KTEST.DLL"), lib);
    // The file name works as well, without its "lib" prefix and ".so" ending.
    EXPECT_EQ(GetModuleHandle("qvtest_kernel_library"), lib);
    EXPECT_EQ(GetModuleHandle("NOSUCHMODULE"), 0);
    EXPECT_NE(GetModuleHandle(nullptr), lib);
    EXPECT_NE(GetModuleHandle(nullptr), 0);

    char path[PATH_MAX];
    int n = GetModuleFileName(lib, path, sizeof path);
    EXPECT_EQ(std::string(path), LibraryPath(kLibrary));
    EXPECT_EQ(n, static_cast<int>(std::strlen(path)));
    char small[6] = "#####";
    // Told of 5 bytes, the call stores four characters and a zero at index 4. Index 5 holds the
    // literal's own zero, so a path character written there would show.
    EXPECT_EQ(GetModuleFileName(lib, small, 5), 4);
    EXPECT_EQ(std::string(small), LibraryPath(kLibrary).substr(0, 4));
    EXPECT_EQ(small[5], '\0');
    EXPECT_EQ(GetModuleFileName(static_cast<HINSTANCE>(0x7777), path, sizeof path), 0);
    FreeLibrary(lib);
}

TEST_F(ModuleTest, GetProcAddressFindsExportsByNameOnly) {
    HINSTANCE lib = LoadLibrary(LibraryPath(kLibrary).c_str());
    ASSERT_GE(lib, 32);
    EXPECT_NE(GetProcAddress(lib, "WEP"), nullptr);
    EXPECT_EQ(GetProcAddress(lib, "NoSuchExport"), nullptr);
    // MAKEINTRESOURCE(1) asks by ordinal, which is answered with null.
    EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(static_cast<HINSTANCE>(0x7777), "WEP"), nullptr);
    FreeLibrary(lib);
}

TEST_F(ModuleTest, ReloadAfterTheLastFreeStartsAgain) {
    HINSTANCE first = LoadLibrary(LibraryPath(kLibrary).c_str());
    ASSERT_GE(first, 32);
    FreeLibrary(first);
    HINSTANCE again = LoadLibrary(LibraryPath(kLibrary).c_str());
    ASSERT_GE(again, 32);
    EXPECT_NE(again, first); // a fresh instance handle
    char text[64];
    EXPECT_GT(LoadString(again, 1, text, sizeof text), 0);
    // The stale handle must find nothing, which works only because the reload did not reuse its
    // value.
    EXPECT_EQ(LoadString(first, 1, text, sizeof text), 0);
    FreeLibrary(again);
}

} // namespace
