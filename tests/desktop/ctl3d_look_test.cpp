// The CTL3D look: a dialog made from the resources of a module that switched on the kit's
// automatic subclassing is grey, with its statics and check boxes on grey and its edit,
// list box and combo box sunken; a dialog of a module that did not keeps the white look.
// Push buttons look the same in both.
#include "look_ids.h"

#include "desktop_fixture.h"

#include <test_support.h>
#include <win16/gdi_host.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kGrey = 0xC0C0C0, kWhite = 0xFFFFFF, kShadow = 0x808080, kBlack = 0x000000;

BOOL LookProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class Ctl3dLookTest : public qvtest::DesktopTest {
protected:
    void TearDown() override {
        CheckTheScreenAtTheEnd();
        for (HINSTANCE lib : libraries)
            FreeLibrary(lib);
        DesktopTest::TearDown();
    }

    // The dialog of the 3D or the plain library, shown and painted.
    HWND OpenDialog(bool threeD) {
        std::string name = threeD ? "libdesktop_look_3d.so" : "libdesktop_look_plain.so";
        HINSTANCE lib = LoadLibrary((qvtest::BinaryDir() / name).string().c_str());
        EXPECT_GE(lib, 32) << name;
        libraries.push_back(lib);
        EXPECT_EQ(win16::Ctl3dSubclassing(lib), threeD);
        HWND dlg = CreateDialog(lib, "LOOK", HWND{}, LookProc);
        EXPECT_NE(dlg, HWND{});
        HWND combo = GetDlgItem(dlg, IDC_LOOK_COMBO);
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Contents"));
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        win16::RedrawScreen();
        return dlg;
    }

    static DWORD Screen(int x, int y) { return win16::ScreenRaster().At(x, y); }

    // The share of a control's client area that shows this colour.
    static double Share(HWND hwnd, DWORD pixel) {
        RECT r;
        GetClientRect(hwnd, &r);
        POINT o{0, 0};
        ClientToScreen(hwnd, &o);
        int n = 0;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                n += Screen(o.x + x, o.y + y) == pixel;
        return double(n) / (r.right * r.bottom);
    }

    // The colours of a control's outer and inner rings at the middle of the left, top,
    // right and bottom sides (the window rectangle's edge and one pixel in).
    struct Rings {
        std::vector<DWORD> outer, inner;
    };
    static Rings RingsOf(const RECT &w) {
        int cx = (w.left + w.right) / 2, cy = (w.top + w.bottom) / 2;
        Rings r;
        r.outer = {Screen(w.left, cy), Screen(cx, w.top), Screen(w.right - 1, cy), Screen(cx, w.bottom - 1)};
        r.inner = {Screen(w.left + 1, cy), Screen(cx, w.top + 1), Screen(w.right - 2, cy),
                   Screen(cx, w.bottom - 2)};
        return r;
    }

    std::vector<HINSTANCE> libraries;
};

TEST_F(Ctl3dLookTest, TheDialogOfASubclassingModuleIsGreyAndThePlainOneWhite) {
    for (bool threeD : {true, false}) {
        SCOPED_TRACE(threeD ? "3D" : "plain");
        HWND dlg = OpenDialog(threeD);
        DWORD background = threeD ? kGrey : kWhite;
        RECT client;
        GetClientRect(dlg, &client);
        POINT empty{int16_t(client.right - 4), int16_t(client.bottom - 4)}; // no control there
        ClientToScreen(dlg, &empty);
        EXPECT_EQ(Screen(empty.x, empty.y), background);
        // Statics and check boxes stand on the dialog's colour (most of them is background).
        EXPECT_GT(Share(GetDlgItem(dlg, IDC_LOOK_TEXT), background), 0.6);
        EXPECT_GT(Share(GetDlgItem(dlg, IDC_LOOK_CHECK), background), 0.5);
        // The edit field and the list are white inside either way.
        EXPECT_GT(Share(GetDlgItem(dlg, IDC_LOOK_EDIT), kWhite), 0.6);
        EXPECT_GT(Share(GetDlgItem(dlg, IDC_LOOK_LIST), kWhite), 0.6);
        DestroyWindow(dlg);
    }
}

TEST_F(Ctl3dLookTest, EditsAndListsOfASubclassingModuleAreSunkenAndPlainOnesFramedInBlack) {
    for (bool threeD : {true, false}) {
        SCOPED_TRACE(threeD ? "3D" : "plain");
        HWND dlg = OpenDialog(threeD);
        for (int id : {IDC_LOOK_EDIT, IDC_LOOK_LIST}) {
            SCOPED_TRACE(id);
            RECT w;
            GetWindowRect(GetDlgItem(dlg, id), &w);
            Rings r = RingsOf(w);
            if (threeD) {
                EXPECT_EQ(r.outer, (std::vector<DWORD>{kShadow, kShadow, kWhite, kWhite}));
                EXPECT_EQ(r.inner, (std::vector<DWORD>{kBlack, kBlack, kGrey, kGrey}));
            } else {
                EXPECT_EQ(r.outer, (std::vector<DWORD>{kBlack, kBlack, kBlack, kBlack}));
                EXPECT_EQ(r.inner, (std::vector<DWORD>{kWhite, kWhite, kWhite, kWhite}));
            }
        }
        DestroyWindow(dlg);
    }
}

TEST_F(Ctl3dLookTest, TheComboBoxFieldOfASubclassingModuleIsSunken) {
    for (bool threeD : {true, false}) {
        SCOPED_TRACE(threeD ? "3D" : "plain");
        HWND dlg = OpenDialog(threeD);
        HWND combo = GetDlgItem(dlg, IDC_LOOK_COMBO);
        POINT o{0, 0};
        ClientToScreen(combo, &o);
        int y = o.y + 5; // the left edge of the field, near its middle
        if (threeD) {
            EXPECT_EQ(Screen(o.x, y), kShadow);
            EXPECT_EQ(Screen(o.x + 1, y), kBlack);
            EXPECT_EQ(Screen(o.x + 2, y), kWhite);
        } else {
            EXPECT_EQ(Screen(o.x, y), kBlack);
            EXPECT_EQ(Screen(o.x + 1, y), kWhite);
        }
        DestroyWindow(dlg);
    }
}

TEST_F(Ctl3dLookTest, PushButtonsLookTheSameWithAndWithoutTheKit) {
    std::vector<std::vector<DWORD>> faces;
    for (bool threeD : {true, false}) {
        HWND dlg = OpenDialog(threeD);
        HWND button = GetDlgItem(dlg, IDCANCEL);
        RECT w;
        GetWindowRect(button, &w);
        std::vector<DWORD> face;
        for (int y = w.top; y < w.bottom; ++y)
            for (int x = w.left; x < w.right; ++x)
                face.push_back(Screen(x, y));
        faces.push_back(face);
        DestroyWindow(dlg);
    }
    ASSERT_FALSE(faces[0].empty());
    EXPECT_EQ(faces[0], faces[1]);
}

TEST_F(Ctl3dLookTest, TheLookGoesWithTheModuleThatMadeTheDialog) {
    // The 3D library is loaded, but the dialog comes from the plain one: white.
    HINSTANCE threeD = LoadLibrary((qvtest::BinaryDir() / "libdesktop_look_3d.so").string().c_str());
    ASSERT_GE(threeD, 32);
    libraries.push_back(threeD);
    HWND dlg = OpenDialog(false);
    RECT client;
    GetClientRect(dlg, &client);
    POINT empty{int16_t(client.right - 4), int16_t(client.bottom - 4)};
    ClientToScreen(dlg, &empty);
    EXPECT_EQ(Screen(empty.x, empty.y), kWhite);
    DestroyWindow(dlg);
}

} // namespace
