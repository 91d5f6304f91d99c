// The Windows 95 look: on a Windows 95 stand-in (3.95, 4.0) every dialog, of a library that
// uses the CTL3D kit or not, shows Windows 95's own look, drawn by the stand-in; on Windows 3.1
// the same dialog keeps the 3.1 look. Checked by the pixels a person sees: the edges of the
// push buttons, the sunken check box and radio button, the etched group box, the sunken
// fields, the flat scroll bar, the caption with its close box, which closes the dialog.
#include "look_ids.h"

#include <test_support.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kFace = 0xC0C0C0, kWhite = 0xFFFFFF, kShadow = 0x808080, kBlack = 0x000000, kBlue = 0x000080;

// Cancel (Esc, the close box) destroys the dialog, as a modeless dialog's procedure does.
BOOL LookProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && wParam == IDCANCEL)
        DestroyWindow(dlg);
    return msg == WM_INITDIALOG;
}

class Windows95LookTest : public qvtest::PlatformTest {
protected:
    void TearDown() override {
        for (HINSTANCE lib : libraries)
            FreeLibrary(lib);
        PlatformTest::TearDown();
    }

    HWND OpenDialog(const char *version, bool threeD) {
        EXPECT_TRUE(win16::SetWindowsVersion(version));
        std::string name = threeD ? "libdesktop_look_3d.so" : "libdesktop_look_plain.so";
        HINSTANCE lib = LoadLibrary((qvtest::BinaryDir() / name).string().c_str());
        EXPECT_GE(lib, 32) << name;
        libraries.push_back(lib);
        HWND dlg = CreateDialog(lib, "LOOK", HWND{}, LookProc);
        EXPECT_NE(dlg, HWND{});
        HWND list = GetDlgItem(dlg, IDC_LOOK_LIST);
        for (int i = 0; i < 12; ++i) // more rows than the list shows: its scroll bar shows
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("row " + std::to_string(i)).c_str()));
        CheckDlgButton(dlg, IDC_LOOK_CHECK, 1);
        CheckRadioButton(dlg, IDC_LOOK_RADIO, IDC_LOOK_RADIO2, IDC_LOOK_RADIO);
        SetFocus(list);
        win16::RedrawScreen();
        return dlg;
    }

    static DWORD Screen(int x, int y) { return win16::ScreenRaster().At(x, y); }
    static RECT Place(HWND dlg, int id) {
        RECT r;
        GetWindowRect(GetDlgItem(dlg, id), &r);
        return r;
    }

    std::vector<HINSTANCE> libraries;
};

// The four corners of a rectangle on the screen and the pixels one in from them.
struct Corners {
    DWORD topLeft, topLeftIn, bottomRight, bottomRightIn;
};
Corners CornersOf(const RECT &r) {
    auto at = [](int x, int y) { return win16::ScreenRaster().At(x, y); };
    return Corners{at(r.left, r.top), at(r.left + 1, r.top + 1), at(r.right - 1, r.bottom - 1),
                   at(r.right - 2, r.bottom - 2)};
}

TEST_F(Windows95LookTest, PushButtonsHaveWindows95sEdgesThereAndWindows31sFrameHere) {
    struct Case {
        const char *version;
        bool threeD;
        Corners cancel;  // a push button
        Corners ok;      // the default push button
    } cases[] = {
        // Windows 95: white and black outside, light grey and shadow grey inside; the default
        // button in a black frame around that.
        {"3.95", false, {kWhite, kFace, kBlack, kShadow}, {kBlack, kWhite, kBlack, kBlack}},
        {"3.95", true, {kWhite, kFace, kBlack, kShadow}, {kBlack, kWhite, kBlack, kBlack}},
        {"4.0", false, {kWhite, kFace, kBlack, kShadow}, {kBlack, kWhite, kBlack, kBlack}},
        // Windows 3.1: a black frame (two for the default button), white inside at the top
        // left and shadow grey at the bottom right.
        {"3.10", true, {kBlack, kWhite, kBlack, kShadow}, {kBlack, kBlack, kBlack, kBlack}},
        {"3.10", false, {kBlack, kWhite, kBlack, kShadow}, {kBlack, kBlack, kBlack, kBlack}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.threeD ? " with CTL3D" : " plain"));
        HWND dlg = OpenDialog(c.version, c.threeD);
        Corners cancel = CornersOf(Place(dlg, IDCANCEL)), ok = CornersOf(Place(dlg, IDOK));
        EXPECT_EQ(cancel.topLeft, c.cancel.topLeft);
        EXPECT_EQ(cancel.topLeftIn, c.cancel.topLeftIn);
        EXPECT_EQ(cancel.bottomRight, c.cancel.bottomRight);
        EXPECT_EQ(cancel.bottomRightIn, c.cancel.bottomRightIn);
        EXPECT_EQ(ok.topLeft, c.ok.topLeft);
        EXPECT_EQ(ok.topLeftIn, c.ok.topLeftIn);
        EXPECT_EQ(ok.bottomRight, c.ok.bottomRight);
        EXPECT_EQ(ok.bottomRightIn, c.ok.bottomRightIn);
        DestroyWindow(dlg);
    }
}

TEST_F(Windows95LookTest, EveryDialogIsGreyWithSunkenFieldsAndWindows95sSmallParts) {
    for (bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "with CTL3D" : "plain");
        HWND dlg = OpenDialog("3.95", threeD);
        RECT client;
        GetClientRect(dlg, &client);
        POINT empty{int16_t(client.right - 4), int16_t(client.bottom - 4)};
        ClientToScreen(dlg, &empty);
        EXPECT_EQ(Screen(empty.x, empty.y), kFace) << "the dialog's face";
        // Edit and list: sunken, shadow and white outside, black and light grey inside.
        for (int id : {IDC_LOOK_EDIT, IDC_LOOK_LIST}) {
            SCOPED_TRACE(id);
            RECT r = Place(dlg, id);
            int cy = (r.top + r.bottom) / 2;
            EXPECT_EQ(Screen(r.left, cy), kShadow);
            EXPECT_EQ(Screen(r.left + 1, cy), kBlack);
            EXPECT_EQ(Screen(r.left + 2, cy), kWhite);
        }
        // The combo box: one sunken field with its raised button inside the border.
        RECT combo = Place(dlg, IDC_LOOK_COMBO);
        EXPECT_EQ(Screen(combo.left, combo.top + 5), kShadow);
        EXPECT_EQ(Screen(combo.left + 1, combo.top + 5), kBlack);
        EXPECT_EQ(Screen(combo.right - 1, combo.top + 5), kWhite) << "the field's border goes round the button";
        EXPECT_EQ(Screen(combo.right - 3, combo.top + 5), kBlack) << "the button's dark edge";
        // The check box: sunken, white inside, a black tick.
        RECT check = Place(dlg, IDC_LOOK_CHECK);
        int boxTop = check.top + ((check.bottom - check.top) - 13) / 2;
        EXPECT_EQ(Screen(check.left + 6, boxTop), kShadow);
        EXPECT_EQ(Screen(check.left + 6, boxTop + 1), kBlack);
        EXPECT_EQ(Screen(check.left + 6, boxTop + 12), kWhite);
        EXPECT_EQ(Screen(check.left + 2, boxTop + 2), kWhite);
        EXPECT_EQ(Screen(check.left + 3, boxTop + 5), kBlack) << "the tick";
        // The radio button: sunken at its top, white inside, a black dot in the middle.
        RECT radio = Place(dlg, IDC_LOOK_RADIO);
        int dotTop = radio.top + ((radio.bottom - radio.top) - 12) / 2;
        EXPECT_EQ(Screen(radio.left + 5, dotTop), kShadow);
        EXPECT_EQ(Screen(radio.left + 5, dotTop + 1), kBlack);
        EXPECT_EQ(Screen(radio.left + 3, dotTop + 3), kWhite);
        EXPECT_EQ(Screen(radio.left + 5, dotTop + 5), kBlack) << "the dot";
        // The group box: an etched line, shadow grey over white.
        RECT group = Place(dlg, IDC_LOOK_GROUP);
        EXPECT_EQ(Screen(group.left, group.bottom - 10), kShadow);
        EXPECT_EQ(Screen(group.left + 1, group.bottom - 10), kWhite);
        // A scroll bar is flat: no black line along its edge, a raised arrow box.
        ShowScrollBar(GetDlgItem(dlg, IDC_LOOK_LIST), SB_VERT, TRUE);
        win16::UpdateScreen();
        RECT list = Place(dlg, IDC_LOOK_LIST);
        int barLeft = list.right - 1 - GetSystemMetrics(SM_CXVSCROLL);
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);

        EXPECT_EQ(Screen(barLeft, list.top + 4), kFace) << "the up arrow's light edge, no black line";
        EXPECT_EQ(Screen(barLeft + 1, list.top + 4), kWhite);
        EXPECT_EQ(Screen(barLeft + 15, list.top + 4), kBlack);
        DestroyWindow(dlg);
    }
}

TEST_F(Windows95LookTest, TheCaptionHasItsCloseBoxWhichClosesTheDialog) {
    HWND dlg = OpenDialog("3.95", false);
    RECT w;
    GetWindowRect(dlg, &w);
    // The dialog frame is three pixels, the caption 18 high with a line of face grey below it.
    RECT client;
    GetClientRect(dlg, &client);
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    EXPECT_EQ(origin.x - w.left, 3);
    EXPECT_EQ(origin.y - w.top, 3 + 19);
    EXPECT_EQ(Screen(w.left + 100, w.top + 10), kBlue) << "the active caption";
    // The close box: 16 x 14 at the right, two pixels in, raised, with a black cross.
    int boxRight = w.right - 3 - 2, boxTop = w.top + 3 + 2;
    EXPECT_EQ(Screen(boxRight - 16, boxTop), kFace) << "light outer edge";
    EXPECT_EQ(Screen(boxRight - 15, boxTop + 1), kWhite);
    EXPECT_EQ(Screen(boxRight - 1, boxTop + 13), kBlack);
    int crossX = boxRight - 16 + 4, crossY = boxTop + 3;
    EXPECT_EQ(Screen(crossX, crossY), kBlack);
    EXPECT_EQ(Screen(crossX + 3, crossY + 3), kBlack);
    EXPECT_EQ(Screen(crossX + 3, crossY), kFace);
    // The dialog has no system-menu icon: the caption text starts at its left.
    EXPECT_EQ(SendMessage(dlg, WM_NCHITTEST, 0, MAKELPARAM(w.left + 8, w.top + 10)), HTCAPTION);
    EXPECT_EQ(SendMessage(dlg, WM_NCHITTEST, 0, MAKELPARAM(boxRight - 8, boxTop + 7)), HTCLOSE);
    // Held, the box is pushed flat; released away from it, nothing happens; a click closes.
    win16::automation::PointerDown(boxRight - 8, boxTop + 7);
    win16::UpdateScreen();
    EXPECT_EQ(Screen(boxRight - 15, boxTop + 1), kFace) << "pushed: no white edge";
    EXPECT_EQ(Screen(boxRight - 16, boxTop), kShadow);
    win16::automation::PointerUp(boxRight - 60, boxTop + 7);
    EXPECT_TRUE(IsWindow(dlg)) << "a release away from the box does not close";
    win16::UpdateScreen();
    EXPECT_EQ(Screen(boxRight - 15, boxTop + 1), kWhite) << "raised again";
    win16::automation::PointerClick(boxRight - 8, boxTop + 7);
    EXPECT_FALSE(IsWindow(dlg)) << "the close box closed the dialog";
}

TEST_F(Windows95LookTest, MetricsAndColoursFollowTheVersion) {
    struct Case {
        int what;
        int on31, on95;
    } metrics[] = {{SM_CXVSCROLL, 17, 16}, {SM_CYCAPTION, 20, 19}, {SM_CXDLGFRAME, 4, 3},
                   {SM_CXFRAME, 4, 4},     {SM_CXSIZE, 19, 18},    {SM_CYMENU, 18, 19},
                   {SM_CXEDGE, 0, 2},      {SM_CXBORDER, 1, 1}};
    struct Colour {
        int what;
        COLORREF on31, on95;
    } colours[] = {{COLOR_3DFACE, RGB(192, 192, 192), RGB(192, 192, 192)},
                   {COLOR_3DSHADOW, RGB(128, 128, 128), RGB(128, 128, 128)},
                   {COLOR_3DHILIGHT, RGB(255, 255, 255), RGB(255, 255, 255)},
                   {COLOR_3DDKSHADOW, 0, RGB(0, 0, 0)},
                   {COLOR_3DLIGHT, 0, RGB(192, 192, 192)},
                   {COLOR_INFOBK, 0, RGB(255, 255, 225)},
                   {COLOR_DESKTOP, RGB(192, 192, 192), RGB(0, 128, 128)},
                   {COLOR_INACTIVECAPTION, RGB(255, 255, 255), RGB(128, 128, 128)},
                   {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0), RGB(192, 192, 192)},
                   {COLOR_ACTIVECAPTION, RGB(0, 0, 128), RGB(0, 0, 128)}};
    for (const char *version : {"3.10", "3.52", "3.95", "4.0"}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(win16::SetWindowsVersion(version));
        bool w95 = std::string(version) >= "3.95";
        for (const Case &m : metrics)
            EXPECT_EQ(GetSystemMetrics(m.what), w95 ? m.on95 : m.on31) << "metric " << m.what;
        for (const Colour &c : colours)
            EXPECT_EQ(GetSysColor(c.what), w95 ? c.on95 : c.on31) << "colour " << c.what;
    }
}

} // namespace
