// A help file that binds QVTOPICS, with a contents file beside it, opened in the viewer
// stand-in with qvnav. The Contents dialog is modal, so it is driven through the automation
// layer from steps of the scripted input; what a person sees of its rows is read from the
// screen: which picture stands at which indentation.
#pragma once

#include "contents_pictures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <win16/host.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace contentstest {

inline constexpr int kList = 101;
inline constexpr int kDisplay = 1;
inline constexpr int kPrint = 105;
inline constexpr int kCancel = 2;
using contentspictures::kRowHeight;

// The topics of the help file, numbered from 0 in this order.
inline const std::vector<std::string> kContexts = {"contents", "intro_ctx", "setup", "paper",
                                                   "jam",      "lights",    "sizes"};

using contentspictures::ListOrigin;
using contentspictures::Matches;
using contentspictures::ReadXpm;

// The title as the row should show it: drawn here the same way into a bitmap of the text
// background's size, with the system colours of the state given.
inline win16::Raster ExpectedTitle(const char *title, bool selected) {
    HDC screen = GetDC(HWND{});
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(memory, GetStockObject(ANSI_VAR_FONT));
    int width = LOWORD(GetTextExtent(memory, title, (int)std::strlen(title)));
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width + 3, kRowHeight);
    HBITMAP oldBitmap = SelectObject(memory, bitmap);
    SetBkColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT all{0, 0, static_cast<int16_t>(width + 3), kRowHeight};
    ExtTextOut(memory, 0, 1, ETO_OPAQUE, &all, title, (UINT)std::strlen(title), nullptr);
    win16::Raster out = *win16::BitmapRaster(bitmap);
    SelectObject(memory, oldBitmap);
    SelectObject(memory, oldFont);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(HWND{}, screen);
    return out;
}

struct Shot {
    win16::Raster screen;
    POINT origin{};
};

class ContentsDialogTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        viewer = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        pictures = contentspictures::ReadPictures();
    }
    void TearDown() override {
        viewer.reset();
        PlatformTest::TearDown();
    }

    // Writes the help project and, unless cnt is null, the contents file (named cntName);
    // opens the help file.
    viewer::Instance *Open(const char *cnt, const char *cntName = "HELP.cnt") {
        std::string rtf = "{\\rtf1\\ansi\n";
        for (const std::string &c : kContexts)
            rtf += "#{\\footnote " + c + "}${\\footnote Topic " + c + "} Topic " + c + ".\\par\n\\page\n";
        dir.Write("help.rtf", rtf + "}\n");
        dir.Write("HELP.HPJ", "[OPTIONS]\nTITLE=Contents Help\n[WINDOWS]\nmain=\"Main\",(10,10,300,300),0\n"
                              "[CONFIG]\n"
                              "RegisterRoutine(\"qvnav\",\"QVTOPICS\",\"u=u\")\n"
                              "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                              "RegisterRoutine(\"qvnav\",\"EXECFILE\",\"u=SSuS\")\n"
                              "[FILES]\nhelp.rtf\n");
        if (cnt != nullptr)
            dir.Write(cntName, cnt);
        std::string error;
        viewer::Instance *opened = viewer->Open((dir / "HELP.HLP").string(), &error);
        EXPECT_NE(opened, nullptr) << error;
        if (opened != nullptr)
            viewer->log().Clear();
        return opened;
    }

    // Runs QVTOPICS in the instance: the steps added before drive the dialog, which must
    // have ended when they are used up.
    void OpenContents(viewer::Instance *in, const char *macro = "QVTOPICS(0)") {
        ASSERT_NE(in, nullptr);
        EXPECT_TRUE(in->RunMacro(macro));
        EXPECT_EQ(input.Remaining(), 0u) << "steps were left: the dialog ended too early";
        EXPECT_EQ(Dialog(), HWND{}) << "the Contents dialog is still open";
    }

    // The open Contents dialog, 0 when none. Its caption changes with the contents file, so
    // it is known by its Print button and list.
    static HWND Dialog() {
        for (const auto &w : win16::automation::Windows())
            if (w.visible && w.isDialog && win16::automation::Control(w.hwnd, kPrint).text == "&Print" &&
                win16::automation::Control(w.hwnd, kList).className == "ListBox")
                return w.hwnd;
        return HWND{};
    }

    // A step acting on the open dialog.
    template <typename Act> void Step(Act act) {
        input.Add([act] {
            HWND dialog = Dialog();
            ASSERT_NE(dialog, HWND{}) << "the Contents dialog is not shown";
            act(dialog);
        });
    }

    // A step that reads the open message box into seen and answers it with OK.
    void AnswerBox(std::vector<win16::automation::MessageBoxInfo> &seen) {
        input.Add([&seen] {
            HWND box = win16::automation::FindMessageBox();
            ASSERT_NE(box, HWND{}) << "no message box is open";
            seen.push_back(win16::automation::ReadMessageBox(box));
            win16::automation::Answer(box, "OK");
        });
    }

    // What a person sees of the dialog at a step.
    struct Seen {
        std::string caption;
        std::string button;                // the text of button 1
        std::vector<std::string> rows;     // "closed 1": the picture and the level it is drawn at
        int selection = -2;
        int items = -1;
    };
    void Look(Seen &seen) {
        Step([this, &seen](HWND d) { seen = SeenOf(d); });
    }
    template <typename Act> void LookThenAct(Seen &seen, Act act) {
        Step([this, &seen, act](HWND d) {
            seen = SeenOf(d);
            act(d);
        });
    }
    Seen SeenOf(HWND dialog) {
        Seen s;
        s.caption = win16::automation::Describe(dialog).caption;
        s.button = win16::automation::Control(dialog, kDisplay).text;
        win16::automation::ControlInfo list = win16::automation::Control(dialog, kList);
        s.selection = list.selection;
        s.items = static_cast<int>(list.items.size());
        s.rows = DrawnRows(list.hwnd, s.items);
        return s;
    }

    // For each row, the picture found at one of the ten indentations: "kind level".
    std::vector<std::string> DrawnRows(HWND list, int count) {
        return contentspictures::DrawnRows(pictures, list, count);
    }

    // The viewer's log as "macro TEXT", "jump CONTEXT", "print TOPIC" lines, in order.
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        for (const auto &e : viewer->log().Entries()) {
            if (e.kind == "macro")
                out.push_back("macro " + e.Get("text"));
            else if (e.kind == "jump")
                out.push_back("jump " + e.Get("context"));
            else if (e.kind == "print")
                out.push_back("print " + e.Get("topic"));
        }
        return out;
    }

    // Copies the screen as the dialog shows it at a step.
    void Snap(Shot &look) {
        Step([&look](HWND d) {
            win16::UpdateScreen();
            look.screen = win16::ScreenRaster();
            look.origin = ListOrigin(win16::automation::Control(d, kList).hwnd);
        });
    }
    // The title block of a row found at its place; the pixel right after it too.
    static void ExpectTitle(const Shot &look, int row, int level, const char *title, bool selected) {
        SCOPED_TRACE(title);
        win16::Raster want = ExpectedTitle(title, selected);
        int left = look.origin.x + 30 * level, top = look.origin.y + kRowHeight * row;
        // The list's top pixel line is the inner ring of its sunken border on Windows 3.1,
        // which the rows leave alone: the first row's title is compared below it.
        EXPECT_TRUE(Matches(look.screen, want, left, top, look.origin.y + 1))
            << "title not at " << left << "," << top;
        DWORD window = win16::ToPixel(GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(look.screen.At(left - 1, top + 10), window) << "the background starts at the text";
        EXPECT_EQ(look.screen.At(left + want.width, top + 10), window) << "the background is the title plus 3";
    }
    void ExpectPicture(const Shot &look, int row, int level, const char *kind) {
        const win16::Raster *picture = nullptr;
        for (const auto &[k, p] : pictures)
            if (k == kind)
                picture = &p;
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Matches(look.screen, *picture, look.origin.x + 30 * (level - 1) + 5,
                            look.origin.y + kRowHeight * row + 2))
            << kind << " picture of row " << row;
    }

    qvtest::TempDir dir;
    std::unique_ptr<viewer::Viewer> viewer;
    contentspictures::Pictures pictures;
};

inline const std::string kW95stat = "macro W95stat(hwndContext, lTopicNo, hwndApp, qchPath)";

} // namespace contentstest
