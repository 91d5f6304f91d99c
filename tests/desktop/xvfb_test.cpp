// qvview in a real X11 window, under Xvfb: the window shows the viewer, a click on the
// "Related" button opens the Topics Found dialog in it, Esc closes the dialog, and closing
// the window ends qvview with status 0, with or without a dialog open. Skipped when Xvfb is not installed.
// Every wait has a deadline, after which the programs are killed, so nothing hangs.
//
// Where to click and where the dialog stands comes from the same viewer run in this process
// on the same sample, screen size and fresh Windows directory: the layout is the viewer's own.
#include "desktop_fixture.h"
#include "desktop_input.h"
#include "processes.h"

#include <test_support.h>
#include <viewer.h>
#include <win16/automation.h>
#include <windows.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace au = win16::automation;
using namespace qvtest::desktop;
constexpr auto kDeadline = std::chrono::seconds(30);
constexpr DWORD kActiveCaption = 0x000080, kGrey = 0xC0C0C0;

// The Xvfb server of the suite, on a free display number.
struct Server {
    pid_t pid = 0;
    std::string display;
    std::string log;
};

// Xvfb picks a free display number itself and writes it to descriptor 3 (-displayfd), so
// test programs running at the same time never share a server.
Server StartXvfb(const std::string &xvfb, const std::filesystem::path &logDir) {
    Server s;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return s;
    s.log = (logDir / "xvfb.log").string();
    s.pid = Spawn({xvfb, "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {}, s.log,
                  fds[1]);
    close(fds[1]);
    std::string number;
    Clock::time_point deadline = Clock::now() + kDeadline;
    while (s.pid && number.find('\n') == std::string::npos && Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[16];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break; // Xvfb ended without a display
        number.append(buffer, size_t(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    if (s.pid && !number.empty()) {
        s.display = ":" + number;
        bool up = Eventually(
            [&] {
                Display *d = XOpenDisplay(s.display.c_str());
                if (d)
                    XCloseDisplay(d);
                return d != nullptr;
            },
            deadline);
        if (up)
            return s;
    }
    if (s.pid) {
        kill(s.pid, SIGKILL);
        waitpid(s.pid, nullptr, 0);
    }
    return Server{};
}

// qvview's top-level X window, found by its title; 0 when there is none (yet).
::Window FindQvviewWindow(Display *d) {
    ::Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (XQueryTree(d, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            char *name = nullptr;
            if (XFetchName(d, children[i], &name) && name) {
                if (std::string(name) == "qvview")
                    found = children[i];
                XFree(name);
            }
        }
        if (children)
            XFree(children);
    }
    return found;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // The pixels of a rectangle, row after row.
    std::vector<DWORD> In(const RECT &r) const {
        std::vector<DWORD> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.push_back(At(x, y));
        return out;
    }
    int Count(const RECT &r, DWORD pixel) const {
        int n = 0;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); ++y)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, width); ++x)
                n += At(x, y) == pixel;
        return n;
    }
};

Picture ReadBack(Display *d, ::Window w) {
    XSync(d, False);
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Picture p;
    XImage *image = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image)
        return p;
    p.width = a.width;
    p.height = a.height;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            p.pixels.push_back(DWORD(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return p;
}

void SendButton(Display *d, ::Window w, int type, int x, int y, Time time, unsigned button = Button1) {
    XEvent e{};
    e.xbutton.type = type;
    e.xbutton.display = d;
    e.xbutton.window = w;
    e.xbutton.root = DefaultRootWindow(d);
    e.xbutton.time = time;
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.x_root = x;
    e.xbutton.y_root = y;
    e.xbutton.button = button;
    e.xbutton.state = type == ButtonRelease && button == Button1 ? Button1Mask : 0;
    e.xbutton.same_screen = True;
    XSendEvent(d, w, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    XFlush(d);
}

// The pointer moved with the left button held.
void SendDrag(Display *d, ::Window w, int x, int y) {
    XEvent e{};
    e.xmotion.type = MotionNotify;
    e.xmotion.display = d;
    e.xmotion.window = w;
    e.xmotion.root = DefaultRootWindow(d);
    e.xmotion.time = 1500;
    e.xmotion.x = x;
    e.xmotion.y = y;
    e.xmotion.x_root = x;
    e.xmotion.y_root = y;
    e.xmotion.state = Button1Mask;
    e.xmotion.same_screen = True;
    XSendEvent(d, w, False, Button1MotionMask, &e);
    XFlush(d);
}

void SendClick(Display *d, ::Window w, int x, int y, Time time = 1000) {
    SendButton(d, w, ButtonPress, x, y, time);
    SendButton(d, w, ButtonRelease, x, y, time);
}

void SendKey(Display *d, ::Window w, KeySym sym, unsigned int state = 0) {
    XEvent e{};
    e.xkey.state = state;
    e.xkey.type = KeyPress;
    e.xkey.display = d;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(d);
    e.xkey.time = 2000;
    e.xkey.keycode = XKeysymToKeycode(d, sym);
    e.xkey.same_screen = True;
    XSendEvent(d, w, False, KeyPressMask, &e);
    XFlush(d);
}

void SendClose(Display *d, ::Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

class QvviewWindowTest : public qvtest::DesktopTest {
protected:
    static void SetUpTestSuite() {
        std::optional<std::string> xvfb = OnPath("Xvfb");
        if (!xvfb)
            return;
        logs = new qvtest::TempDir;
        server = new Server(StartXvfb(*xvfb, logs->path()));
    }
    static void TearDownTestSuite() {
        if (server && server->pid) {
            kill(server->pid, SIGTERM);
            WaitFor(server->pid, Clock::now() + std::chrono::seconds(10)); // killed after that
        }
        delete server;
        server = nullptr;
        delete logs;
        logs = nullptr;
    }

    void SetUp() override {
        DesktopTest::SetUp();
        if (!OnPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs the package xvfb)";
        ASSERT_TRUE(server && server->pid) << "Xvfb did not start";
        // A busy machine may keep a new server from answering at once.
        Eventually([&] { return (display = XOpenDisplay(server->display.c_str())) != nullptr; },
                   Clock::now() + kDeadline);
        ASSERT_NE(display, nullptr) << "no answer from display " << server->display;
        win16::GetSettings().screenWidth = 640;
        win16::GetSettings().screenHeight = 480;
    }
    void TearDown() override {
        if (qvview)
            WaitFor(qvview, Clock::now()); // a test that failed early leaves it running: killed
        if (display)
            XCloseDisplay(display);
        DesktopTest::TearDown();
    }

    // Where a control of a window stands on the screen.
    static RECT ControlOnScreen(HWND window, int id) {
        RECT r;
        GetWindowRect(GetDlgItem(window, id), &r);
        return r;
    }

    static std::string HelpFile() { return (qvtest::BinaryDir() / "examples/printer/PRINTER.HLP").string(); }

    // Where the "Related" button and the Topics Found dialog it opens stand on the screen.
    void Layout(RECT &related, RECT &main, RECT &dialog) {
        viewer::Viewer view(qvtest::BinaryDir());
        ASSERT_NE(view.Open(HelpFile()), nullptr);
        HWND app = au::Find("Printer Help");
        main = au::Describe(app).rect;
        ASSERT_EQ(au::Control(app, 101).text, "&Related");
        related = ControlOnScreen(app, 101);
        input.Add([&] {
            HWND dlg = au::Find("Topics Found");
            dialog = au::Describe(dlg).rect;
            au::PressEscape(dlg);
        });
        au::Click(app, 101);
        ASSERT_NE(dialog.right, 0) << "the Topics Found dialog did not open";
        au::Close(app);
    }

    // Starts qvview on the sample (or another help file, with more options) in the server's
    // display and waits for its window.
    void Start(const std::string &helpFile = HelpFile(), const std::vector<std::string> &options = {}) {
        logFile = (windows / "qvview.log").string();
        std::vector<std::string> args = {(qvtest::BinaryDir() / "qvview").string(), "--log", logFile, "--windows-dir",
                                         (windows / "win").string()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(helpFile);
        qvview = Spawn(args, {"DISPLAY=" + server->display, "QV_SCREEN=640x480", "QV_WINDOWS_VERSION=3.10"},
                       (windows / "qvview.out").string());
        ASSERT_NE(qvview, 0);
        deadline = Clock::now() + kDeadline;
        ASSERT_TRUE(Eventually([&] { return (window = FindQvviewWindow(display)) != 0; }, deadline))
            << "no qvview window: " << qvtest::ReadFile(windows / "qvview.out");
        ASSERT_TRUE(LogHas("shown \"Printer Help\"")) << qvtest::ReadFile(windows / "qvview.out");
    }

    // For a test of xdotool's real input: the layout and qvview started (Layout, Start); the
    // test is skipped when xdotool is not installed (the test goes on only when neither that
    // nor a failure stopped it: IsSkipped, HasFailure).
    void StartForXdotool(RECT &related, RECT &main, RECT &dialog) {
        std::optional<std::string> found = OnPath("xdotool");
        if (!found)
            GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs the package xdotool)";
        xdotool = *found;
        Layout(related, main, dialog);
        if (!HasFailure())
            Start();
    }
    // Runs xdotool with these arguments on the server's display.
    void Xdotool(const std::string &args) {
        std::string output;
        std::string command = "DISPLAY=" + server->display + " " + qvtest::ShellQuoted(xdotool) + " " + args;
        EXPECT_EQ(qvtest::RunCommand(command, output), 0) << command << "\n" << output;
    }

    // Waits until the log holds the text, each wait with a deadline of its own (a test of many
    // steps on a busy machine may take longer in all than one deadline).
    bool LogHas(const std::string &text) {
        return Eventually([&] { return qvtest::ReadFile(logFile).find(text) != std::string::npos; },
                          Clock::now() + kDeadline);
    }

    int Close() {
        SendClose(display, window);
        int status = WaitFor(qvview, deadline);
        qvview = 0;
        return status;
    }

    static inline Server *server = nullptr;
    static inline qvtest::TempDir *logs = nullptr;
    qvtest::TempDir windows;
    Display *display = nullptr;
    pid_t qvview = 0;
    ::Window window = 0;
    std::string logFile;
    std::string xdotool;
    Clock::time_point deadline;
};

TEST_F(QvviewWindowTest, TheWindowShowsTheViewerAndAClickOpensTheTopicsFoundDialog) {
    RECT related{}, main{}, dialog{};
    Layout(related, main, dialog);
    ASSERT_FALSE(HasFailure());
    Start();
    ASSERT_FALSE(HasFailure());

    Picture before = ReadBack(display, window);
    ASSERT_EQ(before.width, 640);
    ASSERT_EQ(before.height, 480);
    RECT caption{int16_t(main.left + 24), int16_t(main.top + 4), int16_t(main.right - 44), int16_t(main.top + 18)};
    int captionArea = (caption.right - caption.left) * (caption.bottom - caption.top);
    EXPECT_GT(before.Count(caption, kActiveCaption), captionArea / 2) << "the viewer's active caption bar";

    SendClick(display, window, (related.left + related.right) / 2, (related.top + related.bottom) / 2);
    ASSERT_TRUE(LogHas("shown \"Topics Found\" class=#32770")) << qvtest::ReadFile(logFile);
    // Only what changed went to the window again: the dialog and the viewer's caption (now
    // inactive), nothing of the desktop beside them.
    ASSERT_TRUE(Eventually(
        [&] {
            std::string log = qvtest::ReadFile(logFile);
            return log.find("put ", log.find("shown \"Topics Found\"")) != std::string::npos;
        },
        deadline))
        << qvtest::ReadFile(logFile);
    {
        std::string log = qvtest::ReadFile(logFile);
        std::istringstream lines(log.substr(log.find("shown \"Topics Found\"")));
        RECT changed{int16_t(std::min(main.left, dialog.left)), int16_t(std::min(main.top, dialog.top)),
                     int16_t(std::max(main.right, dialog.right)), int16_t(std::max(main.bottom, dialog.bottom))};
        std::string line;
        int parts = 0;
        while (std::getline(lines, line)) {
            if (line.rfind("put ", 0) != 0)
                continue;
            std::istringstream words(line.substr(4));
            int l, t, r, b;
            char comma;
            while (words >> l >> comma >> t >> comma >> r >> comma >> b) {
                ++parts;
                EXPECT_TRUE(l >= changed.left && t >= changed.top && r <= changed.right && b <= changed.bottom)
                    << line << " lies outside the dialog and the viewer";
            }
        }
        EXPECT_GT(parts, 0);
    }
    Picture after = ReadBack(display, window);
    RECT dialogCaption{int16_t(dialog.left + 24), int16_t(dialog.top + 4), int16_t(dialog.right - 4),
                       int16_t(dialog.top + 18)};
    int dialogCaptionArea = (dialogCaption.right - dialogCaption.left) * (dialogCaption.bottom - dialogCaption.top);
    EXPECT_GT(after.Count(dialogCaption, kActiveCaption), dialogCaptionArea / 2) << "the dialog's caption bar";
    // On Windows 3.1 the library's dialogs have the grey CTL3D look.
    RECT low{dialog.left, int16_t(dialog.bottom - 40), dialog.right, dialog.bottom};
    EXPECT_GT(after.Count(low, kGrey), (low.right - low.left) * 40 / 3);
    EXPECT_LT(after.Count(caption, kActiveCaption), captionArea / 10) << "the viewer is no longer active";

    // Esc on the keyboard closes the dialog; the viewer is active again.
    SendKey(display, window, XK_Escape);
    ASSERT_TRUE(LogHas("gone \"Topics Found\"")) << qvtest::ReadFile(logFile);
    Picture closed = ReadBack(display, window);
    EXPECT_GT(closed.Count(caption, kActiveCaption), captionArea / 2);

    EXPECT_EQ(Close(), 0) << qvtest::ReadFile(windows / "qvview.out");
}

TEST_F(QvviewWindowTest, ADragOnTheCaptionMovesTheDialogAndADoubleClickOnItsSystemMenuBoxClosesIt) {
    RECT related{}, main{}, dialog{};
    Layout(related, main, dialog);
    ASSERT_FALSE(HasFailure());
    Start();
    ASSERT_FALSE(HasFailure());
    SendClick(display, window, (related.left + related.right) / 2, (related.top + related.bottom) / 2);
    ASSERT_TRUE(LogHas("shown \"Topics Found\" class=#32770")) << qvtest::ReadFile(logFile);

    // The caption bar of the dialog where it stands and 30 pixels left and 25 up of it.
    auto captionAt = [](const RECT &d, int dx, int dy) {
        return RECT{int16_t(d.left + 30 + dx), int16_t(d.top + 6 + dy), int16_t(d.right - 30 + dx),
                    int16_t(d.top + 16 + dy)};
    };
    const int dx = -30, dy = -25;
    RECT old = captionAt(dialog, 0, 0), moved = captionAt(dialog, dx, dy);
    int area = (moved.right - moved.left) * (moved.bottom - moved.top);
    int grabX = (dialog.left + dialog.right) / 2, grabY = dialog.top + 10;
    SendButton(display, window, ButtonPress, grabX, grabY, 5000);
    SendDrag(display, window, grabX + dx / 2, grabY + dy / 2);
    SendDrag(display, window, grabX + dx, grabY + dy);
    SendButton(display, window, ButtonRelease, grabX + dx, grabY + dy, 5200);
    // The caption bar now stands where the pointer took it; where it stood, the dialog's
    // inside shows (a selected row may be as dark: a tenth of it at most).
    EXPECT_TRUE(Eventually([&] { return ReadBack(display, window).Count(moved, kActiveCaption) > area / 2; },
                           deadline))
        << "the caption bar did not follow the pointer";
    Picture after = ReadBack(display, window);
    EXPECT_LT(after.Count(old, kActiveCaption), area / 10) << "the old caption bar is still on the screen";

    // A double click on the system-menu box (the caption's left end) closes the dialog.
    int boxX = dialog.left + dx + 12, boxY = dialog.top + dy + 12;
    SendClick(display, window, boxX, boxY, 8000);
    SendClick(display, window, boxX, boxY, 8200);
    ASSERT_TRUE(LogHas("gone \"Topics Found\"")) << qvtest::ReadFile(logFile);
    EXPECT_EQ(Close(), 0) << qvtest::ReadFile(windows / "qvview.out");
}

// The real mouse (xdotool moves the X server's pointer and presses its button): the help
// window's bottom right corner dragged inwards sizes it, the maximize box maximizes it, a
// double click on its caption restores it. qvview checks the screen against a fresh repaint
// after each event (the fixture's QV_CHECK_REPAINT) and would end with status 1 otherwise.
TEST_F(QvviewWindowTest, TheRealMouseSizesMaximizesAndRestoresTheHelpWindow) {
    RECT related{}, main{}, dialog{};
    StartForXdotool(related, main, dialog);
    if (IsSkipped() || HasFailure())
        return;
    auto mouse = [&](const std::string &actions) { Xdotool(actions); };
    const std::string in = "--window " + std::to_string(window) + " ";
    auto caption = [](const Picture &p, int y, int left, int right) { return p.Count(RECT{int16_t(left), int16_t(y), int16_t(right), int16_t(y + 1)}, kActiveCaption); };

    // The corner taken 2 pixels inside, let go 60 left and 40 up of it.
    int cx = main.right - 2, cy = main.bottom - 2;
    mouse("mousemove " + in + std::to_string(cx) + " " + std::to_string(cy) + " mousedown 1 sleep 0.1 mousemove " + in +
          std::to_string(cx - 30) + " " + std::to_string(cy - 20) + " sleep 0.1 mousemove " + in + std::to_string(cx - 60) +
          " " + std::to_string(cy - 40) + " sleep 0.1 mouseup 1");
    const int right = main.right - 60, bottom = main.bottom - 40;
    EXPECT_TRUE(Eventually(
        [&] {
            Picture p = ReadBack(display, window);
            // The frame's black outer line at the new right edge, the desktop beyond the old one.
            return p.width == 640 && p.At(right - 1, (main.top + bottom) / 2) == 0x000000 &&
                   p.At(main.right - 10, (main.top + bottom) / 2) == kGrey && p.At(right + 5, main.top + 50) == kGrey;
        },
        deadline))
        << "the window did not take the size the pointer gave it";

    // The maximize box at the caption's right end; then a double click on the caption.
    mouse("mousemove " + in + std::to_string(right - 4 - 10) + " " + std::to_string(main.top + 12) + " click 1");
    EXPECT_TRUE(Eventually([&] { return caption(ReadBack(display, window), 2, 0, 640) > 560; }, deadline))
        << "the caption bar does not run along the top of the screen";
    mouse("mousemove " + in + "320 10 click --repeat 2 --delay 80 1");
    EXPECT_TRUE(Eventually(
        [&] {
            Picture p = ReadBack(display, window);
            return caption(p, 2, 0, 640) < 100 && caption(p, main.top + 12, main.left + 30, right - 50) > 0;
        },
        deadline))
        << "the double click did not restore the window";
    EXPECT_EQ(Close(), 0) << qvtest::ReadFile(windows / "qvview.out");
}

TEST_F(QvviewWindowTest, TheCaretBlinksInRealTimeInTheFieldTypedInto) {
    // Where the Search button and the dialog's first field stand, from the viewer run here.
    RECT search{}, field{};
    {
        viewer::Viewer view(qvtest::BinaryDir());
        ASSERT_NE(view.Open(HelpFile()), nullptr);
        HWND app = au::Find("Printer Help");
        search = ControlOnScreen(app, 91);
        input.Add([&] {
            HWND dlg = au::Find("Full Text Search");
            GetWindowRect(GetDlgItem(dlg, 102), &field);
            au::PressEscape(dlg);
        });
        au::Click(app, 91);
        ASSERT_NE(field.right, 0) << "the Full Text Search dialog did not open";
        au::Close(app);
    }
    Start();
    ASSERT_FALSE(HasFailure());
    SendClick(display, window, (search.left + search.right) / 2, (search.top + search.bottom) / 2);
    ASSERT_TRUE(LogHas("shown \"Full Text Search\"")) << qvtest::ReadFile(logFile);
    for (KeySym k : {XK_j, XK_a, XK_m})
        SendKey(display, window, k);
    // Without any further input the field changes by itself, a column of pixels at a time.
    auto fieldPixels = [&] { return ReadBack(display, window).In(field); };
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the keys have arrived
    std::vector<DWORD> first = fieldPixels();
    std::vector<DWORD> other;
    ASSERT_TRUE(Eventually(
        [&] {
            other = fieldPixels();
            return other != first;
        },
        Clock::now() + std::chrono::seconds(5)))
        << "the field never changed: no caret blinks";
    int columns = 0, width = field.right - field.left;
    std::vector<bool> seen(size_t(width), false);
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != other[i] && !seen[i % size_t(width)]) {
            seen[i % size_t(width)] = true;
            ++columns;
        }
    EXPECT_EQ(columns, 1) << "the caret is one pixel wide";
    EXPECT_TRUE(Eventually([&] { return fieldPixels() == first; }, Clock::now() + std::chrono::seconds(5)))
        << "the caret did not blink back";
    EXPECT_EQ(Close(), 0) << qvtest::ReadFile(windows / "qvview.out");
}

TEST_F(QvviewWindowTest, ClosingTheWindowEndsQvviewWithStatusZeroWithOrWithoutADialogOpen) {
    RECT related{}, main{}, dialog{};
    Layout(related, main, dialog);
    ASSERT_FALSE(HasFailure());
    for (bool dialogOpen : {false, true}) {
        SCOPED_TRACE(dialogOpen ? "with the dialog open" : "without a dialog");
        Start();
        ASSERT_FALSE(HasFailure());
        if (dialogOpen) {
            SendClick(display, window, (related.left + related.right) / 2, (related.top + related.bottom) / 2);
            ASSERT_TRUE(LogHas("shown \"Topics Found\"")) << qvtest::ReadFile(logFile);
        }
        EXPECT_EQ(Close(), 0) << qvtest::ReadFile(windows / "qvview.out");
        EXPECT_NE(qvtest::ReadFile(logFile).find("log: jump file="), std::string::npos) << qvtest::ReadFile(logFile);
    }
}

// The keyboard as a person uses it, through xdotool (real key presses and releases of the X
// server, modifiers included): Alt+Space drops the dialog's system menu below its inverted
// box, C (Close's letter) closes the dialog, and Alt+F4 closes the help window, which ends
// qvview with status 0. Skipped when xdotool is not installed.
TEST_F(QvviewWindowTest, KeysFromTheXServerWorkTheSystemMenuAndAltF4) {
    RECT related{}, main{}, dialog{};
    StartForXdotool(related, main, dialog);
    if (IsSkipped() || HasFailure())
        return;
    auto keys = [&](const std::string &names) {
        Xdotool("windowfocus --sync " + std::to_string(window) + " key --delay 20 " + names);
    };
    RECT menu{int16_t(dialog.left + 6), int16_t(dialog.top + 26), int16_t(dialog.left + 90), int16_t(dialog.top + 60)};
    Picture before = ReadBack(display, window);
    SendClick(display, window, (related.left + related.right) / 2, (related.top + related.bottom) / 2);
    ASSERT_TRUE(LogHas("shown \"Topics Found\" class=#32770")) << qvtest::ReadFile(logFile);

    keys("alt+space");
    // The system-menu box inverted (the button face's grey turned dark) and the menu below it.
    RECT box{int16_t(dialog.left + 6), int16_t(dialog.top + 6), int16_t(dialog.left + 20), int16_t(dialog.top + 18)};
    EXPECT_TRUE(Eventually([&] { return ReadBack(display, window).Count(box, 0x3F3F3F) > 100; }, deadline))
        << "no inverted system-menu box";
    Picture open = ReadBack(display, window);
    EXPECT_GT(open.Count(menu, 0xFFFFFF) + open.Count(menu, kActiveCaption), (menu.right - menu.left) * 25)
        << "no menu dropped below the box";
    keys("c");
    ASSERT_TRUE(LogHas("gone \"Topics Found\"")) << qvtest::ReadFile(logFile);
    // Where the menu and the dialog were, the help window shows again as it was.
    auto sameAsBefore = [&] {
        Picture now = ReadBack(display, window);
        for (int y = menu.top; y < menu.bottom; ++y)
            for (int x = menu.left; x < menu.right; ++x)
                if (now.At(x, y) != before.At(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(Eventually(sameAsBefore, Clock::now() + std::chrono::seconds(5))) << "the menu is still on the screen";

    keys("alt+F4");
    EXPECT_EQ(WaitFor(qvview, deadline), 0) << qvtest::ReadFile(windows / "qvview.out");
    qvview = 0;
}

// Asks for a selection as another X11 program does (XConvertSelection to a property of a
// window of its own) and answers the text that comes, or nullopt when the owner refused.
std::optional<std::string> ReadSelection(Display *d, Atom selection, Atom target, Atom *type,
                                         Clock::time_point deadline) {
    ::Window mine = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    Atom property = XInternAtom(d, "TEST_SELECTION", False);
    XConvertSelection(d, selection, target, property, mine, CurrentTime);
    XFlush(d);
    std::optional<std::string> text;
    XEvent e;
    bool answered = Eventually([&] { return XCheckTypedWindowEvent(d, mine, SelectionNotify, &e) == True; }, deadline);
    if (answered && e.xselection.property != None) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, mine, property, 0, 1 << 20, True, AnyPropertyType, &actual, &format, &count,
                               &after, &data) == Success) {
            *type = actual;
            size_t bytes = format == 32 ? count * sizeof(long) : count * size_t(format / 8);
            text = std::string(reinterpret_cast<char *>(data), bytes);
        }
        if (data)
            XFree(data);
    }
    XDestroyWindow(d, mine);
    return text;
}

// Edit > Copy's key, Ctrl+Insert, in qvview's window puts the topic's text on the stand-in's
// clipboard, and qvview hands it on: another X11 program reads the same text from CLIPBOARD
// (UTF-8) and PRIMARY (ISO 8859-1), with LF line ends, and sees what it may ask for.
TEST_F(QvviewWindowTest, CopiedTopicTextReachesOtherProgramsThroughTheSelections) {
    std::string expected;
    {
        viewer::Viewer view(qvtest::BinaryDir());
        viewer::Instance *i = view.Open(HelpFile());
        ASSERT_NE(i, nullptr);
        ASSERT_NE(i->topic(), nullptr);
        expected = i->topic()->text;
        au::Close(i->app());
    }
    ASSERT_FALSE(expected.empty());
    Start();
    ASSERT_FALSE(HasFailure());
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False), utf8 = XInternAtom(display, "UTF8_STRING", False);
    EXPECT_EQ(XGetSelectionOwner(display, clipboard), ::Window(None)) << "nothing is copied yet";
    SendKey(display, window, XK_Insert, ControlMask);
    ASSERT_TRUE(Eventually([&] { return XGetSelectionOwner(display, clipboard) == window; }, deadline))
        << "qvview did not take the clipboard";
    Atom type = None;
    std::optional<std::string> text = ReadSelection(display, clipboard, utf8, &type, deadline);
    ASSERT_TRUE(text.has_value()) << "CLIPBOARD refused UTF8_STRING";
    EXPECT_EQ(*text, expected);
    EXPECT_EQ(type, utf8);
    EXPECT_EQ(text->find('\r'), std::string::npos);
    std::optional<std::string> primary = ReadSelection(display, XA_PRIMARY, XA_STRING, &type, deadline);
    ASSERT_TRUE(primary.has_value()) << "PRIMARY refused STRING";
    EXPECT_EQ(*primary, expected);
    EXPECT_EQ(type, Atom(XA_STRING));
    std::optional<std::string> targets =
        ReadSelection(display, clipboard, XInternAtom(display, "TARGETS", False), &type, deadline);
    ASSERT_TRUE(targets.has_value());
    const Atom *offered = reinterpret_cast<const Atom *>(targets->data());
    std::vector<Atom> list(offered, offered + targets->size() / sizeof(Atom));
    EXPECT_NE(std::find(list.begin(), list.end(), utf8), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), Atom(XA_STRING)), list.end());
    EXPECT_FALSE(ReadSelection(display, clipboard, XInternAtom(display, "image/png", False), &type, deadline))
        << "a target qvview does not have is refused";
    EXPECT_EQ(Close(), 0) << qvtest::ReadFile(windows / "qvview.out");
}

// The mouse wheel of the X server in qvview's window: a click on the contents topic's hotspot
// opens the sample's long topic, and a notch of the wheel down over its text scrolls it three
// lines, showing the very pixels the viewer in this process shows after the same notch.
TEST_F(QvviewWindowTest, TheWheelScrollsTheLongTopicThreeLines) {
    POINT hotspot{}, text{};
    RECT client{};
    std::vector<DWORD> expected;
    {
        viewer::Viewer view(qvtest::BinaryDir());
        viewer::Instance *i = view.Open(HelpFile());
        ASSERT_NE(i, nullptr);
        const auto &hotspots = i->topic()->hotspots;
        size_t index = 0;
        while (index < hotspots.size() && hotspots[index].target != "yearly_check")
            ++index;
        ASSERT_LT(index, hotspots.size()) << "the contents topic leads to the long topic";
        for (const auto &run : i->layout().runs)
            if (run.hotspot == static_cast<int>(index) && hotspot.x == 0) {
                hotspot = POINT{int16_t(run.x + 3), int16_t(run.y + run.height / 2)};
                ClientToScreen(i->topicWindow(), &hotspot);
            }
        ASSERT_TRUE(i->FollowHotspot(index));
        GetClientRect(i->topicWindow(), &client);
        POINT corner{0, 0};
        ClientToScreen(i->topicWindow(), &corner);
        OffsetRect(&client, corner.x, corner.y);
        text = POINT{int16_t(client.left + 60), int16_t(client.top + 60)};
        qvview::DesktopInput().Wheel(text.x, text.y, false, false, false);
        EXPECT_EQ(i->view().scroll().y(), 3 * i->view().scroll().line());
        win16::UpdateScreen();
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x)
                expected.push_back(win16::ScreenRaster().At(x, y));
        au::Close(i->app());
    }
    Start();
    ASSERT_FALSE(HasFailure());
    SendClick(display, window, hotspot.x, hotspot.y);
    ASSERT_TRUE(LogHas("context=\"yearly_check\"")) << qvtest::ReadFile(logFile);
    SendButton(display, window, ButtonPress, text.x, text.y, 3000, Button5);
    SendButton(display, window, ButtonRelease, text.x, text.y, 3000, Button5);
    auto shown = [&] {
        Picture p = ReadBack(display, window);
        return p.width == 640 && p.In(client) == expected;
    };
    EXPECT_TRUE(Eventually(shown, deadline)) << "the topic did not scroll three lines";
    EXPECT_EQ(Close(), 0) << qvtest::ReadFile(windows / "qvview.out");
}

// qvview --watch in the window: a topic file of the help file shown changes on disk, and
// the window shows the topic again as the viewer lays out the new text, while nothing but the
// change happens in the window (no step, no event): the pixels of the topic window are those
// the same viewer paints for the changed project, run here. A change while a dialog of the
// library is open waits until the dialog has closed.
TEST_F(QvviewWindowTest, WithWatchTheWindowShowsATopicChangedOnDisk) {
    RECT related{}, main{}, dialog{};
    Layout(related, main, dialog);
    ASSERT_FALSE(HasFailure());
    qvtest::TempDir copy;
    std::filesystem::copy(qvtest::BinaryDir() / "examples/printer", copy.path(),
                          std::filesystem::copy_options::recursive);
    const std::string help = (copy / "PRINTER.HLP").string();
    const std::string before = qvtest::ReadFile(copy / "basics.rtf");
    const std::string from = "This help file tells you how to set up";
    ASSERT_NE(before.find(from), std::string::npos);
    std::string after = before;
    after.replace(after.find(from), from.size(), "Changed on disk: this help file tells you how to set up");

    // What the viewer shows of the changed project: the topic window's place and pixels.
    RECT topic{};
    std::vector<DWORD> expected;
    {
        qvtest::TempDir changed;
        std::filesystem::copy(copy.path(), changed.path(), std::filesystem::copy_options::recursive);
        changed.Write("basics.rtf", after);
        viewer::Viewer view(qvtest::BinaryDir());
        viewer::Instance *i = view.Open((changed / "PRINTER.HLP").string());
        ASSERT_NE(i, nullptr);
        win16::UpdateScreen();
        topic = au::Describe(i->topicWindow()).rect;
        const win16::Raster &screen = win16::ScreenRaster();
        for (int y = topic.top; y < topic.bottom; ++y)
            for (int x = topic.left; x < topic.right; ++x)
                expected.push_back(screen.At(x, y) & 0xFFFFFF);
        au::Close(i->app());
    }
    auto topicPixels = [&] { return ReadBack(display, window).In(topic); };

    Start(help, {"--watch"});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(LogHas("log: watch file=\"" + help + "\"")) << qvtest::ReadFile(logFile);
    const std::vector<DWORD> shown = topicPixels();
    EXPECT_NE(shown, expected) << "the topic already looks changed";

    copy.Write("basics.rtf", after);
    ASSERT_TRUE(LogHas("log: reload file=\"" + help + "\" changed=\"basics.rtf\" topic=0 context=\"contents\""))
        << qvtest::ReadFile(logFile) << qvtest::ReadFile(windows / "qvview.out");
    EXPECT_TRUE(Eventually([&] { return topicPixels() == expected; }, Clock::now() + kDeadline))
        << "the window does not show the changed topic";

    // A change while the library's Topics Found dialog is open waits until it has closed.
    SendClick(display, window, (related.left + related.right) / 2, (related.top + related.bottom) / 2);
    ASSERT_TRUE(LogHas("shown \"Topics Found\" class=#32770")) << qvtest::ReadFile(logFile);
    copy.Write("basics.rtf", before);
    ASSERT_TRUE(LogHas("changed=\"basics.rtf\" waits=\"Topics Found\"")) << qvtest::ReadFile(logFile);
    const std::string read = "changed=\"basics.rtf\" topic=0";
    auto reads = [&] {
        std::string log = qvtest::ReadFile(logFile);
        size_t n = 0;
        for (size_t at = log.find(read); at != std::string::npos; at = log.find(read, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(reads(), 1u) << "read again while the dialog is open";
    SendKey(display, window, XK_Escape);
    ASSERT_TRUE(LogHas("gone \"Topics Found\"")) << qvtest::ReadFile(logFile);
    EXPECT_TRUE(Eventually([&] { return reads() == 2; }, Clock::now() + kDeadline)) << qvtest::ReadFile(logFile);
    EXPECT_TRUE(Eventually([&] { return topicPixels() == shown; }, Clock::now() + kDeadline))
        << "the topic as it was again does not show once the dialog has closed";
    EXPECT_EQ(Close(), 0) << qvtest::ReadFile(windows / "qvview.out");
}

} // namespace
