// Every dialog and window that the two libraries open in the sample help project, on
// Windows 3.1 and on Windows 95, as a person sees it: each visible control is what the
// pointer finds at its centre, and the pixels it paints itself are on the screen there (not
// another control's, not stale ones).
//
// A control's own pixels: the screen repainted with only that control shown among its
// siblings, compared with the screen repainted with none of them; where the two differ, the
// control painted. Those pixels must be on the screen as it stands when the person looks.
// (Siblings are taken out of the picture by their WS_VISIBLE bit alone, so that nothing
// else about the dialog changes: focus, selection and notifications stay as they were.)
#include "sample_screen_fixture.h"

#include <test_support.h>
#include <viewer.h>
#include <win16/automation.h>
#include <commctrl.h>
#include <win16/gdi_host.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace au = win16::automation;

constexpr WORD kContents = 90, kPaper = 100, kRelated = 101, kSearch = 91;
// The OK buttons of these dialogs lie outside them on purpose: Enter stands for them.
const std::map<std::string, std::vector<int>> kOutsideByDesign = {{"Topics Found", {1}},
                                                                 {"Full Text Search", {1}}};

std::string Describe(HWND control) { return au::Name(control); }

RECT Meet(const RECT &a, const RECT &b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        return RECT{};
    return r;
}

bool Inside(const RECT &r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

win16::Raster Repainted() {
    win16::RedrawScreen();
    return win16::ScreenRaster();
}

bool IsStatic(HWND hwnd) { return au::Control(GetParent(hwnd), GetDlgCtrlID(hwnd)).className == "Static"; }

// The problems a person would meet with the children of window: each found by the pointer
// at its centre (statics and group boxes let the pointer through: they are left out of that
// check), and each one's own pixels on the screen. offScreen: ids of controls that lie
// outside the window by design.
std::vector<std::string> LookAt(HWND window, const std::vector<int> &offScreen = {}) {
    std::vector<std::string> problems;
    win16::UpdateScreen();
    const win16::Raster seen = win16::ScreenRaster();
    std::string where = Describe(window);
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    RECT screen{0, 0, int16_t(seen.width), int16_t(seen.height)};
    RECT visible = Meet(client, screen);

    std::vector<HWND> children;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c))
            children.push_back(c);
    if (children.empty())
        problems.push_back(where + " shows no controls");
    for (HWND c : children) {
        std::string who = where + ": " + Describe(c);
        RECT rect;
        GetWindowRect(c, &rect);
        POINT centre{int16_t((rect.left + rect.right) / 2), int16_t((rect.top + rect.bottom) / 2)};
        bool byDesign = std::find(offScreen.begin(), offScreen.end(), int16_t(GetDlgCtrlID(c))) != offScreen.end();
        if (!Inside(visible, centre.x, centre.y)) {
            if (!byDesign)
                problems.push_back(who + " is not on the screen: its centre lies outside the window");
            continue;
        }
        if (byDesign)
            problems.push_back(who + " was to lie outside the window, and it is on the screen");
        LRESULT hit = SendMessage(c, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y));
        if (hit != HTTRANSPARENT) {
            HWND there = au::WindowAt(centre.x, centre.y);
            if (there != c && !IsChild(c, there))
                problems.push_back(who + ": the pointer at its centre finds " + Describe(there));
        }

        // Its own pixels: only it shown, against none of the siblings shown.
        std::map<HWND, LONG> styles;
        for (HWND s : children)
            styles[s] = GetWindowLong(s, GWL_STYLE);
        for (HWND s : children)
            if (s != c)
                SetWindowLong(s, GWL_STYLE, styles[s] & ~WS_VISIBLE);
        const win16::Raster alone = Repainted();
        SetWindowLong(c, GWL_STYLE, styles[c] & ~WS_VISIBLE);
        const win16::Raster without = Repainted();
        for (HWND s : children)
            SetWindowLong(s, GWL_STYLE, styles[s]);

        // Where a sibling stands, a group box (which frames them) does not paint; where two
        // statics overlap (the gauge's pointer on its scale), either may show.
        std::vector<RECT> others;
        char cls[16] = {0};
        GetClassName(c, cls, sizeof cls);
        // A tab control is a frame too: the controls of its page stand on its body.
        bool groupBox = (std::string(cls) == "BUTTON" && (styles[c] & 0x0F) == BS_GROUPBOX) ||
                        std::string(cls) == WC_TABCONTROL;
        for (HWND s : children)
            if (s != c && (groupBox || (IsStatic(c) && IsStatic(s)))) {
                RECT r;
                GetWindowRect(s, &r);
                others.push_back(r);
            }
        RECT area = Meet(rect, visible);
        int own = 0, missing = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                if (alone.At(x, y) == without.At(x, y))
                    continue;
                bool underSibling = false;
                for (const RECT &r : others)
                    underSibling = underSibling || Inside(r, x, y);
                if (underSibling)
                    continue;
                ++own;
                missing += seen.At(x, y) != alone.At(x, y);
            }
        if (own == 0 && !IsStatic(c))
            problems.push_back(who + " paints nothing of its own");
        if (missing > 0)
            problems.push_back(who + ": " + std::to_string(missing) + " of the " + std::to_string(own) +
                               " pixels it paints are not on the screen");
    }
    win16::RedrawScreen();
    return problems;
}

std::string Lines(const std::vector<std::string> &problems) {
    std::ostringstream s;
    for (const std::string &p : problems)
        s << "\n  " << p;
    return s.str();
}

// The dialogs (and message boxes) open on the screen, top first.
std::vector<HWND> OpenDialogs() {
    std::vector<HWND> out;
    for (const au::WindowInfo &w : au::Windows())
        if (w.visible && w.className == "#32770")
            out.push_back(w.hwnd);
    return out;
}

class EveryWindowOnScreen : public qvtest::SampleScreenTest {
public:
    win16::ScriptedInput &steps() { return input; }

    // The sample without its index file, for the libraries' message box.
    std::string SampleWithoutIndex() {
        std::filesystem::path from = qvtest::BinaryDir() / "examples/printer";
        for (const auto &entry : std::filesystem::directory_iterator(from))
            if (entry.path().extension() != ".xqv")
                std::filesystem::copy_file(entry.path(), copy.path() / entry.path().filename());
        return (copy.path() / "PRINTER.HLP").string();
    }

    // Looks at every dialog open, in a step of the modal loop that waits; offScreen as LookAt.
    void LookAtDialogsThen(std::vector<std::string> &problems, int &looked, std::function<void()> then,
                           std::map<std::string, std::vector<int>> offScreen = kOutsideByDesign) {
        input.Add([&problems, &looked, then, offScreen] {
            for (HWND d : OpenDialogs()) {
                auto byDesign = offScreen.find(au::Describe(d).caption);
                auto found = LookAt(d, byDesign == offScreen.end() ? std::vector<int>{} : byDesign->second);
                problems.insert(problems.end(), found.begin(), found.end());
                ++looked;
            }
            if (then)
                then();
        });
    }

protected:
    qvtest::TempDir copy;
};

// Where a scene is: some links are the Windows 95 viewer's own there, with dialogs of its own.
enum class On { Both, Windows31, Windows95 };

struct Scene {
    const char *name;
    On on;
    std::function<void(EveryWindowOnScreen &, viewer::Instance &, std::vector<std::string> &, int &)> run;
};

TEST_F(EveryWindowOnScreen, EachControlIsUnderThePointerAtItsCentreAndShowsItsOwnPixels) {
    auto click = [](HWND window, int id) {
        std::string why;
        EXPECT_TRUE(au::Click(window, id, &why)) << why;
    };
    // In the Full Text Search dialog: "paper" typed, then Find.
    auto searchPaper = [click] {
        au::Type(au::Active(), 102, "paper");
        click(au::Active(), 120);
    };
    // The search for "paper", and Display Topic on its second topic: the browser and the gauge.
    auto openBrowserAndGauge = [click, searchPaper](EveryWindowOnScreen &t) {
        t.steps().Add(searchPaper);
        t.steps().Add([] {
            std::string why;
            EXPECT_TRUE(au::Select(au::Active(), 103, 1, &why)) << why;
            au::PressEnter(au::Active()); // Display Topic
        });
        click(au::Find("Printer Help"), kSearch);
    };
    const Scene scenes[] = {
        {"the Contents dialog", On::Both,
         [&](EveryWindowOnScreen &t, viewer::Instance &, std::vector<std::string> &problems, int &looked) {
             t.LookAtDialogsThen(problems, looked, [] { au::PressEscape(au::Active()); });
             click(au::Find("Printer Help"), kContents);
         }},
        {"the Topics Found dialog", On::Both,
         [&](EveryWindowOnScreen &t, viewer::Instance &, std::vector<std::string> &problems, int &looked) {
             t.LookAtDialogsThen(problems, looked, [] { au::PressEscape(au::Active()); });
             click(au::Find("Printer Help"), kRelated);
         }},
        {"the Full Text Search dialog with a found list", On::Windows31,
         [&](EveryWindowOnScreen &t, viewer::Instance &, std::vector<std::string> &problems, int &looked) {
             t.steps().Add(searchPaper);
             t.LookAtDialogsThen(problems, looked, [] { au::PressEscape(au::Active()); });
             click(au::Find("Printer Help"), kSearch);
         }},
        {"the found-topics browser and the position gauge", On::Windows31,
         [&](EveryWindowOnScreen &t, viewer::Instance &, std::vector<std::string> &problems, int &looked) {
             openBrowserAndGauge(t);
             // Modeless, both: looked at here, after the search dialog has gone.
             std::vector<HWND> open = OpenDialogs();
             EXPECT_EQ(open.size(), 2u) << "the browser and the gauge";
             for (HWND d : open) {
                 auto byDesign = kOutsideByDesign.find(au::Describe(d).caption);
                 auto found = LookAt(d, byDesign == kOutsideByDesign.end() ? std::vector<int>{} : byDesign->second);
                 problems.insert(problems.end(), found.begin(), found.end());
                 ++looked;
             }
         }},
        {"the gauge's explanation (\"?\"), over the browser", On::Windows31,
         [&](EveryWindowOnScreen &t, viewer::Instance &, std::vector<std::string> &problems, int &looked) {
             openBrowserAndGauge(t);
             HWND gauge{};
             for (HWND d : OpenDialogs())
                 if (au::Describe(d).caption.empty())
                     gauge = d;
             ASSERT_NE(gauge, HWND{}) << "the gauge";
             // Its long text is broken into lines: the whole box is on the screen, above
             // the browser (both are always on top; the box belongs to the gauge).
             t.steps().Add([&problems, &looked] {
                 HWND box = au::FindMessageBox();
                 ASSERT_NE(box, HWND{});
                 RECT r;
                 GetWindowRect(box, &r);
                 if (r.left < 0 || r.top < 0 || r.right > GetSystemMetrics(SM_CXSCREEN) ||
                     r.bottom > GetSystemMetrics(SM_CYSCREEN))
                     problems.push_back("the message box is not whole on the screen");
                 auto found = LookAt(box);
                 problems.insert(problems.end(), found.begin(), found.end());
                 ++looked;
                 au::Answer(box, "OK");
             });
             click(gauge, 102);
         }},
        {"the message boxes of the navigation library", On::Both,
         [&](EveryWindowOnScreen &t, viewer::Instance &, std::vector<std::string> &problems, int &looked) {
             // Without its index file, a keyword link says so, and then that no topic is found.
             for (const char *text : {"Error: Unable to open index file.", "No further information is available."})
                 t.LookAtDialogsThen(problems, looked, [text] {
                     HWND box = au::FindMessageBox();
                     ASSERT_NE(box, HWND{});
                     EXPECT_EQ(au::ReadMessageBox(box).text, text);
                     au::Answer(box, "OK");
                 });
             click(au::Find("Printer Help"), kRelated);
         }},
        {"the embedded button of the contents topic", On::Both,
         [&](EveryWindowOnScreen &, viewer::Instance &i, std::vector<std::string> &problems, int &looked) {
             HWND topic = GetWindow(au::Find("Printer Help"), GW_CHILD);
             while (topic && au::Describe(topic).className != "MS_WINTOPIC")
                 topic = GetWindow(topic, GW_HWNDNEXT);
             ASSERT_NE(topic, HWND{});
             ASSERT_FALSE(i.embeddedWindows().empty()) << "the contents topic shows its button";
             auto found = LookAt(topic);
             problems.insert(problems.end(), found.begin(), found.end());
             ++looked;
         }},
        {"the media window of the ink cartridge topic", On::Both,
         [&](EveryWindowOnScreen &, viewer::Instance &i, std::vector<std::string> &problems, int &looked) {
             ASSERT_TRUE(i.Jump("", "", "ink_cartridges"));
             bool media = false;
             for (const auto &w : i.embeddedWindows())
                 media = media || w.ref.className == "QVMCI";
             ASSERT_TRUE(media) << "the topic shows its media window";
             HWND topic = GetWindow(au::Find("Printer Help"), GW_CHILD);
             while (topic && au::Describe(topic).className != "MS_WINTOPIC")
                 topic = GetWindow(topic, GW_HWNDNEXT);
             auto found = LookAt(topic);
             problems.insert(problems.end(), found.begin(), found.end());
             ++looked;
         }},
        {"the Windows 95 viewer's Topics Found dialog", On::Windows95,
         [&](EveryWindowOnScreen &t, viewer::Instance &, std::vector<std::string> &problems, int &looked) {
             // Its Display button is on the screen: Enter is its own.
             t.LookAtDialogsThen(problems, looked, [] { au::PressEscape(au::Active()); }, {});
             click(au::Find("Printer Help"), kPaper);
         }},
        {"Help Topics on each of its tabs, the word list typed into", On::Windows95,
         [&](EveryWindowOnScreen &t, viewer::Instance &, std::vector<std::string> &problems, int &looked) {
             // Find (with "jam" typed), then Contents and Index, chosen on the tab control.
             t.steps().Add([] { au::Type(au::Active(), 231, "jam"); });
             for (int tab : {0, 1}) {
                 t.LookAtDialogsThen(problems, looked, [tab] {
                     HWND tabs = au::Control(au::Active(), 200).hwnd;
                     RECT rc{};
                     SendMessage(tabs, TCM_GETITEMRECT, WPARAM(tab), reinterpret_cast<LPARAM>(&rc));
                     std::string why;
                     EXPECT_TRUE(au::ClickAt(tabs, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, &why)) << why;
                 });
             }
             t.LookAtDialogsThen(problems, looked, [] { au::PressEscape(au::Active()); });
             click(au::Find("Printer Help"), kSearch);
         }},
    };
    for (const char *version : {"3.10", "3.95"}) {
        for (const Scene &scene : scenes) {
            bool windows95 = std::string(version) == "3.95";
            if ((windows95 && scene.on == On::Windows31) || (!windows95 && scene.on == On::Windows95))
                continue;
            SCOPED_TRACE(std::string(scene.name) + " on " + version);
            ASSERT_TRUE(win16::SetWindowsVersion(version));
            win16::RedrawScreen(); // the desktop takes the version's look, as the version step does
            bool messageBox = std::string(scene.name).find("message box") != std::string::npos;
            std::string helpFile = messageBox ? SampleWithoutIndex() : SampleHelpFile();
            view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
            viewer::Instance *instance = view->Open(helpFile);
            ASSERT_NE(instance, nullptr);
            std::vector<std::string> problems;
            int looked = 0;
            scene.run(*this, *instance, problems, looked);
            EXPECT_EQ(steps().Remaining(), 0u);
            EXPECT_GT(looked, 0) << "no window was looked at";
            EXPECT_TRUE(problems.empty()) << Lines(problems);
            for (const au::WindowInfo &w : au::Windows())
                if (w.visible && w.className == "#32770")
                    au::Close(w.hwnd);
            au::Close(au::Find("Printer Help"));
            view->Collect();
            if (messageBox)
                for (const auto &entry : std::filesystem::directory_iterator(copy.path()))
                    std::filesystem::remove_all(entry.path());
        }
    }
}

} // namespace
