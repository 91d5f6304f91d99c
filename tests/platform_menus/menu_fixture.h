// A top-level window with the menus test library's menu bar ("MAIN") and accelerators, a
// record of the menu messages it hears, and the screen's pixels to look at what a person
// sees. The menus are worked through the pointer and the keys (automation): a menu's loop
// takes the test's further steps from the scripted input.
#pragma once

#include "menus_ids.h"

#include <test_support.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace menutest {

namespace au = win16::automation;

constexpr DWORD kHighlight = 0x000080; // COLOR_HIGHLIGHT, as a pixel
constexpr DWORD kMenu = 0xFFFFFF;      // COLOR_MENU
constexpr DWORD kBlack = 0x000000;     // COLOR_MENUTEXT, COLOR_WINDOWFRAME
constexpr DWORD kGrey = 0x808080;      // COLOR_GRAYTEXT

struct Heard {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Heard> &Messages() {
    static std::vector<Heard> log;
    return log;
}

inline LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
        Messages().push_back(Heard{msg, wParam, lParam});
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline POINT Centre(const RECT &r) {
    return POINT{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
}

// How many pixels of a part of the screen have a colour.
inline int Count(const RECT &r, DWORD pixel) {
    win16::UpdateScreen();
    const win16::Raster &screen = win16::ScreenRaster();
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, screen.height); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, screen.width); ++x)
            n += screen.At(x, y) == pixel;
    return n;
}

inline int Area(const RECT &r) { return (r.right - r.left) * (r.bottom - r.top); }

class MenuTest : public qvtest::PlatformTest {
public: // the steps of the tables' rows use them
    void SetUp() override {
        PlatformTest::SetUp();
        Messages().clear();
        lib = LoadLibrary((qvtest::BinaryDir() / "libqvtest_menus_library.so").c_str());
        ASSERT_GE(lib, 32);
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = "MenuOwner";
        ASSERT_NE(RegisterClass(&wc), 0);
        task = win16::CreateTask("MENUTEST");
        win16::SetCurrentTask(task);
        HMENU bar = LoadMenu(lib, "MAIN");
        ASSERT_NE(bar, HMENU{});
        window = CreateWindow("MenuOwner", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 400, 300, HWND{},
                              bar, HINSTANCE{}, nullptr);
        ASSERT_NE(window, HWND{});
        accelerators = LoadAccelerators(lib, "MAIN");
        ASSERT_NE(accelerators, HACCEL{});
        win16::SetTaskAccelerators(task, window, accelerators);
        win16::UpdateScreen();
        Messages().clear();
    }
    void TearDown() override {
        win16::Reset();
        FreeLibrary(lib);
        PlatformTest::TearDown();
    }

    // Where a bar item or an item of the innermost open popup is on the screen, by its text.
    RECT BarItem(const std::string &text) const {
        for (const auto &item : au::MenuBar(window))
            if (item.text == text)
                return item.rect;
        ADD_FAILURE() << "the bar has no item " << text;
        return RECT{};
    }
    static au::MenuItemInfo OpenItem(const std::string &text) {
        std::vector<au::OpenMenuInfo> open = au::OpenMenus();
        if (!open.empty())
            for (const auto &item : open.front().items)
                if (item.text == text)
                    return item;
        ADD_FAILURE() << "no open menu has an item " << text;
        return au::MenuItemInfo{};
    }
    void Click(const RECT &r) {
        POINT p = Centre(r);
        au::PointerClick(p.x, p.y);
    }
    // Keys as a person presses them: at the focus of the active window.
    void Keys(const std::string &names) {
        au::KeyChord chord;
        std::string why;
        ASSERT_TRUE(au::ParseKeys(names, chord, &why)) << why;
        HWND active = au::Active();
        au::PressKeys(active ? active : window, chord);
    }
    // Steps taken by the menu's loop, one a call.
    void Then(std::function<void()> step) { input.Add(std::move(step)); }

    std::vector<WPARAM> Commands(UINT msg = WM_COMMAND) const {
        std::vector<WPARAM> ids;
        for (const Heard &h : Messages())
            if (h.msg == msg)
                ids.push_back(h.wParam);
        return ids;
    }
    void Pump() { win16::PumpMessages(task); }

    HINSTANCE lib{};
    HTASK task{};
    HWND window{};
    HACCEL accelerators{};
};

} // namespace menutest
