// A help file whose first topic holds QVBTN buttons of qvnav, opened in the viewer
// stand-in; a second topic, "second", is there to jump to.
#pragma once

#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <win16/host.h>

#include <memory>
#include <string>
#include <vector>

namespace buttontest {

inline constexpr COLORREF kGrey = RGB(192, 192, 192);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// The two words an embedded window fills in for EWM_QUERYSIZE.
struct FaceSize {
    int16_t width = 0;
    int16_t height = 0;
};

class ButtonTopicTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        viewer = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
    }
    void TearDown() override {
        viewer.reset();
        PlatformTest::TearDown();
    }

    // Opens the help file; each author data becomes one `ewl` button reference of the
    // first topic, one per line. The author data is written into the RTF as it stands.
    viewer::Instance *Open(const std::vector<std::string> &authorData) {
        EXPECT_TRUE(win16::SetWindowsVersion("3.10"));
        std::string rtf = "{\\rtf1\\ansi\n#{\\footnote first}${\\footnote First} First.\\par\n";
        for (const std::string &data : authorData)
            rtf += "\\{ewl QVNAV.DLL, QVBTN, " + data + "\\}\\par\n";
        rtf += "\\page\n#{\\footnote second}${\\footnote Second} Second.\\par\n\\page\n}\n";
        helpDir.Write("buttons.rtf", rtf);
        helpDir.Write("BUTTONS.HPJ", "[OPTIONS]\nTITLE=Buttons\n[CONFIG]\n"
                                    "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                                    "[FILES]\nbuttons.rtf\n");
        std::string error;
        instance = viewer->Open((helpDir / "BUTTONS.HLP").string(), &error);
        EXPECT_NE(instance, nullptr) << error;
        if (instance)
            win16::UpdateScreen();
        return instance;
    }

    // The button windows of the topic shown, in the order of their references.
    std::vector<HWND> Buttons() const {
        std::vector<HWND> out;
        for (const auto &ew : instance->embeddedWindows())
            out.push_back(ew.hwnd);
        return out;
    }

    // The "kind value" lines of the macros (with the help file they came with) and jumps.
    std::vector<std::string> MacrosAndJumps() {
        std::vector<std::string> out;
        for (const auto &entry : viewer->log().Entries()) {
            if (entry.kind == "macro")
                out.push_back("macro [" + entry.Get("file") + "] " + entry.Get("text"));
            else if (entry.kind == "jump")
                out.push_back("jump " + entry.Get("context"));
        }
        return out;
    }
    std::vector<std::string> Macros() {
        std::vector<std::string> out;
        for (const auto &entry : viewer->log().OfKind("macro"))
            out.push_back(entry.Get("text"));
        return out;
    }

    // Messages as the viewer's task gets them: posted, then dispatched.
    void Post(HWND window, UINT message, int x, int y) {
        PostMessage(window, message, message == WM_LBUTTONDOWN ? 1 : 0, MAKELPARAM(x, y));
        win16::PumpMessages(instance->task());
    }

    // The size the button answers for a device context.
    FaceSize QuerySize(HWND button, HDC target) {
        FaceSize size;
        win16::TaskScope scope(instance->task());
        EXPECT_EQ(SendMessage(button, EWM_QUERYSIZE, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&size)), 1);
        return size;
    }

    // What the screen shows of a window, its client area from (0, 0).
    static win16::Raster Shown(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        const win16::Raster &screen = win16::ScreenRaster();
        win16::Raster out(r.right - r.left, r.bottom - r.top);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                if (screen.Contains(r.left + x, r.top + y))
                    out.At(x, y) = screen.At(r.left + x, r.top + y);
        return out;
    }

    static COLORREF ColourAt(const win16::Raster &raster, int x, int y) { return win16::ToColor(raster.At(x, y)); }

    // The width the caption measures in the variable-width font on the screen.
    static int CaptionWidth(const std::string &caption) {
        HDC dc = CreateCompatibleDC(HDC{});
        HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        int width = LOWORD(GetTextExtent(dc, caption.c_str(), static_cast<int>(caption.size())));
        SelectObject(dc, old);
        DeleteDC(dc);
        return width;
    }

    qvtest::TempDir helpDir;
    std::unique_ptr<viewer::Viewer> viewer;
    viewer::Instance *instance = nullptr;
};

} // namespace buttontest
