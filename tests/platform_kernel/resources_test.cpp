// Resources of a module: the test library's compiled script read back through the tables
// that USER and GDI use, and LoadString.
#include "../../platform/kernel/resources_internal.h"

#include <test_support.h>
#include <windows.h>

#include <cstring>
#include <string>

using win16::internal::FindBitmap;
using win16::internal::FindDialogTemplate;
using win16::internal::FindIcon;

namespace {

// The program's own module: a record registered outside LoadLibrary.
const win16::res::StringEntry programStrings[] = {{7, "program string"}};
// The record is made of pairs of a table pointer and its count. Just the string table is filled,
// with one entry; the other tables are empty, written as null and 0.
const win16::res::ModuleResources programResources{nullptr, 0, programStrings, 1,
                                                   nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
WORD ProgramStart(HINSTANCE, WORD, WORD, LPSTR) { return 0; } // never called for a program
WIN16_MODULE("KERNELTEST", ProgramStart, 0, &programResources);

// Every test here runs with the test library loaded through LoadLibrary, and passes its handle to
// the lookups to get at the resources compiled into it. The lookups answer with pointers to
// template and picture records, or null when nothing fits, while LoadString copies text into the
// caller's buffer.
class ResourceTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        lib = LoadLibrary((qvtest::BinaryDir() / "libqvtest_kernel_library.so").c_str());
        // LoadLibrary reports failure as a value below 32, so a check against zero would miss
        // errors. The fatal assertion keeps the test body from running without a library.
        ASSERT_GE(lib, 32);
    }
    // The library is freed before the base class tears the platform down, the reverse of the order
    // in SetUp.
    void TearDown() override {
        FreeLibrary(lib);
        PlatformTest::TearDown();
    }
    HINSTANCE lib{};
};

TEST_F(ResourceTest, CompiledDialogIsFoundByNameWithoutRegardToCase) {
    const win16::res::DialogTemplate *d = FindDialogTemplate(lib, "DLG_FIND");
    ASSERT_NE(d, nullptr);
    // Comparing pointers shows that both spellings reach the very same record.
    EXPECT_EQ(FindDialogTemplate(lib, "dlg_find"), d);
    EXPECT_STREQ(d->caption, "Find \"Topics\"");
    EXPECT_EQ(d->style, DWORD(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT));
    EXPECT_EQ(d->x, 12);
    EXPECT_EQ(d->y, 24);
    EXPECT_EQ(d->cx, 180);
    EXPECT_EQ(d->cy, 90);
    EXPECT_STREQ(d->fontName, "Helv");
    EXPECT_EQ(d->pointSize, 8);
    // This must be a fatal check, because the loop below indexes seven controls.
    ASSERT_EQ(d->controlCount, 7);

    // The rows follow the order of the controls in the template. An empty text must be "" and not
    // null, since EXPECT_STREQ tells the two apart. For the SS_ICON control the text is the name
    // of an icon.
    struct Expected {
        const char *className, *text;
        int id;
        DWORD style;
        int x, y, cx, cy;
    } expected[] = {
        {"STATIC", "&Name:", -1, WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 4, 6, 40, 8},
        {"EDIT", "", 101, WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
         48, 4, 100, 12},
        {"LISTBOX", "", 102, WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, 4, 20, 144, 50},
        {"BUTTON", "OK", IDOK, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 150, 4, 26, 14},
        {"BUTTON", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 150, 20,
         26, 14},
        {"QVBTN", "", 103, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 72, 40, 12},
        {"STATIC", "Pointer", -1, WS_CHILD | WS_VISIBLE | SS_ICON, 150, 40, 0, 0},
    };
    for (int i = 0; i < 7; ++i) {
        const win16::res::ControlTemplate &c = d->controls[i];
        const Expected &e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_STREQ(c.className, e.className);
        EXPECT_STREQ(c.text, e.text);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.style, e.style);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.cx, e.cx);
        EXPECT_EQ(c.cy, e.cy);
    }
}

TEST_F(ResourceTest, NumberedDialogIsFoundByNumberOnly) {
    const win16::res::DialogTemplate *d = FindDialogTemplate(lib, MAKEINTRESOURCE(300));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, nullptr);
    // "#300" is the text form of the number 300 and must lead to the same record as
    // MAKEINTRESOURCE(300). The name IDD_NUMBERED finds nothing, as the record keeps no name.
    EXPECT_EQ(FindDialogTemplate(lib, "#300"), d);
    EXPECT_EQ(FindDialogTemplate(lib, "IDD_NUMBERED"), nullptr);
    EXPECT_EQ(FindDialogTemplate(lib, MAKEINTRESOURCE(301)), nullptr);
    EXPECT_EQ(FindDialogTemplate(lib, "#3x0"), nullptr);
    EXPECT_EQ(d->style, DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU));
    ASSERT_EQ(d->controlCount, 1);
    EXPECT_EQ(d->controls[0].style, DWORD(WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP));
    // An unknown module handle gives null, even for a name that exists in the library.
    EXPECT_EQ(FindDialogTemplate(static_cast<HINSTANCE>(0x7777), "DLG_FIND"), nullptr);
}

TEST_F(ResourceTest, PicturesComeFromTheirXpmDrawings) {
    const win16::res::Picture *bitmap = FindBitmap(lib, "open");
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->width, 3);
    ASSERT_EQ(bitmap->height, 2);
    // Three by two pixels give six values. Transparent ones have 0xFF in the top byte, where the
    // coloured ones have zero, so they cannot be confused with black.
    const DWORD expected[] = {0x102030, 0xFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFF, 0x102030};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bitmap->pixels[i], expected[i]) << i;
    const win16::res::Picture *icon = FindIcon(lib, "POINTER");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixels[2], 0xFF000000u); // None is transparent
    EXPECT_EQ(FindBitmap(lib, "Pointer"), nullptr); // an icon is no bitmap
    EXPECT_EQ(FindIcon(lib, "Open"), nullptr);
}

TEST_F(ResourceTest, LoadStringCopiesAtMostSizeMinusOneCharacters) {
    // The size includes the terminating zero, the returned count does not. For the 16 characters
    // of string 2, size 17 holds them all, size 16 cuts to 15, and size 1 leaves room for the
    // terminator alone. In string 3 the tab, each quote and the backslash count as one character
    // each.
    struct Case {
        UINT id;
        int size;
        const char *text;
        int count;
    } cases[] = {
        {2, 100, "0123456789abcdef", 16},
        {2, 17, "0123456789abcdef", 16},
        {2, 16, "0123456789abcde", 15},
        {2, 5, "0123", 4},
        {2, 1, "", 0},
        {99, 100, "", 0}, // no such string
        {3, 100, "Tab\there, quote \"x\", doubled \"y\", back\\slash", 44},
    };
    for (const Case &c : cases) {
        char buf[128];
        // The filler makes stray writes visible. The largest size is 100, so buf[c.size], the
        // first byte LoadString may not touch, stays inside the 128 bytes.
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(LoadString(lib, c.id, buf, c.size), c.count) << c.id << "/" << c.size;
        EXPECT_STREQ(buf, c.text);
        EXPECT_EQ(buf[c.size], '#') << "wrote past the buffer";
    }
    char untouched[4] = "abc";
    // With size 0 there is no room even for a terminator, so the buffer must stay as it was.
    EXPECT_EQ(LoadString(lib, 2, untouched, 0), 0);
    EXPECT_STREQ(untouched, "abc");
    // With room in the buffer, a failed lookup still writes an empty string, so the old "abc" is
    // gone.
    EXPECT_EQ(LoadString(static_cast<HINSTANCE>(0x7777), 2, untouched, 4), 0);
    EXPECT_STREQ(untouched, "");
}

TEST_F(ResourceTest, RecordOutsideLoadLibraryIsTheProgramsModule) {
    // A null name asks for the program's own module, here the record named KERNELTEST that was
    // registered without LoadLibrary.
    HINSTANCE program = GetModuleHandle(nullptr);
    EXPECT_NE(program, 0);
    EXPECT_NE(program, lib);
    EXPECT_EQ(GetModuleHandle("KERNELTEST"), program);
    char buf[32];
    EXPECT_EQ(LoadString(program, 7, buf, sizeof buf), 14);
    EXPECT_STREQ(buf, "program string");
    FreeLibrary(program); // a program's module stays
    EXPECT_EQ(GetModuleHandle("KERNELTEST"), program);
}

} // namespace
