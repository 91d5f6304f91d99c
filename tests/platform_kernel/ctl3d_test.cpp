// The CTL3D kit as a library uses it: registration and automatic subclassing at start-up,
// the colour change later, all recorded; the subclassing lasts as long as the module.
#include <test_support.h>
#include <win16/host.h>
#include <windows.h>

#include <string>

namespace {

class Ctl3dTest : public qvtest::PlatformTest {
protected:
    static std::string Path(const char *name) { return (qvtest::BinaryDir() / name).string(); }
};

TEST_F(Ctl3dTest, StartupRegistersAndSwitchesOnSubclassingForTheModule) {
    HINSTANCE lib = LoadLibrary(Path("libqvtest_kernel_library.so").c_str());
    ASSERT_GE(lib, 32);
    ASSERT_EQ(win16::Ctl3dCalls().size(), 2u);
    EXPECT_EQ(win16::Ctl3dCalls()[0].function, "Ctl3dRegister");
    EXPECT_EQ(win16::Ctl3dCalls()[0].instance, lib);
    EXPECT_EQ(win16::Ctl3dCalls()[1].function, "Ctl3dAutoSubclass");
    EXPECT_EQ(win16::Ctl3dCalls()[1].instance, lib);
    EXPECT_TRUE(win16::Ctl3dSubclassing(lib));
    EXPECT_FALSE(win16::Ctl3dSubclassing(GetModuleHandle(nullptr)));

    auto colorChange = reinterpret_cast<WORD (*)(void)>(GetProcAddress(lib, "TESTCOLORCHANGE"));
    ASSERT_NE(colorChange, nullptr);
    EXPECT_EQ(colorChange(), 0x0220);
    ASSERT_EQ(win16::Ctl3dCalls().size(), 4u);
    EXPECT_EQ(win16::Ctl3dCalls()[2].function, "Ctl3dColorChange");
    EXPECT_EQ(win16::Ctl3dCalls()[2].instance, lib);
    EXPECT_EQ(win16::Ctl3dCalls()[3].function, "Ctl3dGetVer");

    win16::Reset(); // forgets the calls, not the module's state
    EXPECT_TRUE(win16::Ctl3dCalls().empty());
    EXPECT_TRUE(win16::Ctl3dSubclassing(lib));
    FreeLibrary(lib);
    EXPECT_FALSE(win16::Ctl3dSubclassing(lib));
}

TEST_F(Ctl3dTest, RefusedLoadLeavesNoSubclassingBehind) {
    EXPECT_EQ(LoadLibrary(Path("libqvtest_kernel_refused.so").c_str()), 20);
    ASSERT_EQ(win16::Ctl3dCalls().size(), 2u);
    HINSTANCE refused = win16::Ctl3dCalls()[1].instance;
    EXPECT_NE(refused, 0);
    EXPECT_FALSE(win16::Ctl3dSubclassing(refused));
}

} // namespace
