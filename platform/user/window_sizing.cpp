// Moving, sizing, maximizing, minimizing and restoring a window, as DefWindowProc does it on
// Windows 3.1.
//
// A press on the caption sends WM_SYSCOMMAND SC_MOVE with HTCAPTION in its low bits, a press
// on a sizing border SC_SIZE with the border (1 left, 2 right, 3 top, 4 top left, 5 top
// right, 6 bottom, 7 bottom left, 8 bottom right); SC_MOVE and SC_SIZE with 0 there (the
// system menu's Move and Size) take the keys. Either way the window's own loop runs until the
// move ends: it has the mouse (SetCapture) and takes the task's messages itself, so a press
// and a release that both wait in the queue make a click that moves nothing. While it runs
// the window stays where it is and a grey outline shows where it is to go (gdi_user.h); the
// mouse moves the outline (or the borders held), the arrow keys move the pointer by 8 pixels,
// the release of the button or Enter puts the window there (SetWindowPos: WM_SIZE, WM_MOVE),
// Esc leaves it where it was. Sizing keeps the window between the least and greatest size of
// WM_GETMINMAXINFO. A maximized window moves and sizes not at all; a minimized one moves (its
// icon) and does not size.
//
// A press on the minimize or maximize box pushes it in while the pointer stays over it; the
// release there sends SC_MINIMIZE, SC_MAXIMIZE or (for a maximized window) SC_RESTORE. A
// double click on the caption maximizes a window with a maximize box and restores a maximized
// or minimized one.
//
// Maximized, a window takes the place and size WM_GETMINMAXINFO gives (by default its sizing
// frame just outside the screen, or its parent's client area). Minimized, it becomes its icon
// at the bottom of the screen (of its parent's client area for a child): a window of 75 x 50
// pixels in the first free place of a row of such places from the left, showing the class's
// icon (the system's application icon when the class has none) and the caption under it; it
// has no client area and its children do not show. Restored, it goes back where it was
// (maximized again when it was maximized before). WM_QUERYOPEN asks a minimized window first.
#include "caption95.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"
#include "../kernel/reset.h"

#include <win16/gdi.h>

#include <algorithm>

namespace win16::internal {
namespace {

constexpr int kKeyStep = 8;      // the arrow keys move the pointer this far
constexpr int kIconCellWidth = 75;  // the places of the icons along the bottom
constexpr int kIconCellHeight = 50; // an icon and one line of title

struct State {
    HWND tracking{};         // the window moved or sized now
    HWND boxWindow{};        // the window whose box is held down
    LRESULT box = HTNOWHERE; // and that box, while it shows pushed
};

State &Current() {
    static State state;
    return state;
}

ResetHook resetSizing{[] { Current() = State{}; }};

bool Empty(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

// The thickness of the window's border (the sizing frame, the dialog frame or a line).
int BorderWidth(const Window &w) { return BorderInsets(w.style & ~WS_MINIMIZE, w.exStyle).left; }

// The rectangle a maximized window takes, and the area its icon stands in (parent coordinates).
RECT Area(const Window &w) {
    RECT area{0, 0, static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)),
              static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN))};
    if (w.parent)
        GetClientRect(w.parent, &area);
    return area;
}

MINMAXINFO MinMaxInfo(HWND hwnd) {
    MINMAXINFO info{};
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return info;
    RECT area = Area(*w);
    int border = BorderWidth(*w);
    info.ptMaxSize = POINT{static_cast<int16_t>(area.right + 2 * border), static_cast<int16_t>(area.bottom + 2 * border)};
    info.ptMaxPosition = POINT{static_cast<int16_t>(-border), static_cast<int16_t>(-border)};
    info.ptMinTrackSize = POINT{static_cast<int16_t>(GetSystemMetrics(SM_CXMINTRACK)),
                                static_cast<int16_t>(GetSystemMetrics(SM_CYMINTRACK))};
    info.ptMaxTrackSize = info.ptMaxSize;
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// Puts a window at a rectangle of the screen.
void PlaceOnScreen(HWND hwnd, const RECT &screen) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    POINT at{screen.left, screen.top};
    if (w->parent)
        ScreenToClient(w->parent, &at);
    SetWindowPos(hwnd, HWND{}, at.x, at.y, screen.right - screen.left, screen.bottom - screen.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The rectangle with the pointer moved by (dx, dy): all of it for HTCAPTION, else the edges
// that the sizing code holds, kept between the least and the greatest size.
RECT Tracked(const RECT &start, LRESULT hit, int dx, int dy, const MINMAXINFO &limits) {
    RECT r = start;
    if (hit == HTCAPTION) {
        OffsetRect(&r, dx, dy);
        return r;
    }
    bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    // One way at a time: the edge held moves by d, the size kept between least and most.
    auto edge = [](int16_t low, int16_t high, bool lowHeld, bool highHeld, int d, int least, int most,
                   int16_t &newLow, int16_t &newHigh) {
        if (!lowHeld && !highHeld)
            return;
        int size = std::max(least, std::min(high - low + (highHeld ? d : -d), std::max(least, most)));
        if (lowHeld)
            newLow = static_cast<int16_t>(high - size);
        else
            newHigh = static_cast<int16_t>(low + size);
    };
    edge(start.left, start.right, left, right, dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x, r.left, r.right);
    edge(start.top, start.bottom, top, bottom, dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y, r.top, r.bottom);
    return r;
}

// The sizing code for the borders the keys hold: horizontal -1 left, 1 right; vertical -1
// top, 1 bottom; HTNOWHERE for none.
LRESULT HitOf(int horizontal, int vertical) {
    static const LRESULT codes[3][3] = {{HTTOPLEFT, HTTOP, HTTOPRIGHT},
                                        {HTLEFT, HTNOWHERE, HTRIGHT},
                                        {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
    return codes[vertical + 1][horizontal + 1];
}

bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEMOVE && m <= WM_RBUTTONUP) || (m >= WM_NCMOUSEMOVE && m <= WM_NCLBUTTONDBLCLK);
}

// The pointer's place on the screen that a mouse message tells.
POINT ScreenPointOf(const MSG &msg) {
    POINT pt = PointOf(msg.lParam);
    if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_RBUTTONUP)
        ClientToScreen(msg.hwnd, &pt);
    return pt;
}

bool ReleaseWaits(HTASK task) {
    Task *t = FindTask(task);
    MSG m;
    return t && (TakeMessage(*t, &m, HWND{}, WM_LBUTTONUP, WM_LBUTTONUP, false) ||
                 TakeMessage(*t, &m, HWND{}, WM_NCLBUTTONUP, WM_NCLBUTTONUP, false));
}

// What a loop that follows the mouse hears.
struct Follower {
    // The pointer at a screen point, the button held or released (up).
    std::function<void(POINT, bool up)> pointer;
    // A key went down; false ends the loop.
    std::function<bool(WORD key)> key;
    // A press of the button (the keys' loops end with it).
    std::function<bool()> press;
};

// Takes the task's messages until the follower ends the loop, the button is released or the
// window goes: mouse messages and keys go to the follower, the rest are dispatched. With
// byMouse, a release that happened where no message of this task tells (the button is up
// and no release waits in the queue) ends the loop at the pointer's last place.
void FollowMouse(HWND hwnd, bool byMouse, const Follower &f, const std::string &what) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    HTASK task = w->task;
    TaskScope scope(task);
    HWND previousCapture = SetCapture(hwnd);
    bool released = false;
    auto stop = [&] { return !IsWindow(hwnd) || (byMouse && !MouseButtonHeld() && !ReleaseWaits(task)); };
    for (bool done = false; !done;) {
        ShowTrackOutline();
        MSG msg{};
        WaitResult r = WaitForMessage(task, &msg, HWND{}, 0, 0, stop, what);
        if (r == WaitResult::Quit) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (r == WaitResult::Stopped) {
            released = IsWindow(hwnd);
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            if (f.pointer)
                f.pointer(ScreenPointOf(msg), false);
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            if (byMouse) {
                if (f.pointer)
                    f.pointer(ScreenPointOf(msg), true);
                done = true;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
            if (!byMouse && f.press)
                done = !f.press();
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (f.key)
                done = !f.key(static_cast<WORD>(msg.wParam));
            break;
        default:
            // The keys' other messages and the other buttons mean nothing here.
            if (IsMouseMessage(msg.message) || (msg.message >= WM_KEYDOWN && msg.message <= 0x0108))
                break;
            DispatchMessage(&msg);
            break;
        }
    }
    if (released && f.pointer)
        f.pointer(PointerOnScreen(), true);
    if (GetCapture() == hwnd || !GetCapture()) {
        if (IsWindow(previousCapture) && previousCapture != hwnd)
            SetCapture(previousCapture);
        else
            ReleaseCapture();
    }
}

// SC_MOVE and SC_SIZE.
void MoveOrSize(HWND hwnd, WPARAM command, POINT pressed) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || (w->style & WS_MAXIMIZE) || Current().tracking)
        return;
    bool size = (command & 0xFFF0) == SC_SIZE;
    if (size && (!(w->style & WS_THICKFRAME) || (w->style & WS_MINIMIZE)))
        return;
    int part = static_cast<int>(command & 0x000F);
    bool byMouse = size ? (part >= 1 && part <= 8) : part == HTCAPTION;
    LRESULT hit = size ? (byMouse ? HTLEFT + part - 1 : HTNOWHERE) : HTCAPTION;
    int horizontal = 0, vertical = 0; // the borders the keys took hold of
    const RECT start = WindowScreenRect(hwnd);
    const MINMAXINFO limits = MinMaxInfo(hwnd);
    if (!IsWindow(hwnd))
        return;
    // The keys start with the pointer in the middle of the window.
    POINT from = byMouse ? pressed
                         : POINT{static_cast<int16_t>((start.left + start.right) / 2),
                                 static_cast<int16_t>((start.top + start.bottom) / 2)};
    POINT pointer = from;
    RECT now = start;
    bool accept = true;
    const int thickness = GetSystemMetrics(SM_CXFRAME);
    auto show = [&] {
        if (hit == HTNOWHERE)
            return;
        now = Tracked(start, hit, pointer.x - from.x, pointer.y - from.y, limits);
        SetTrackOutline(&now, thickness);
    };
    Current().tracking = hwnd;
    SetTrackOutline(&now, thickness);
    bool pointerSeen = byMouse;
    Follower f;
    f.pointer = [&](POINT at, bool) {
        if (!pointerSeen) {
            // The keys' Move and Size put the pointer in the middle of the window, where the
            // stand-in cannot put the real one: the mouse's first place counts as there, so the
            // window goes on from where the keys took it. The keys' Size with no border held yet
            // gives the mouse the bottom right corner.
            pointerSeen = true;
            from.x = static_cast<int16_t>(from.x + at.x - pointer.x);
            from.y = static_cast<int16_t>(from.y + at.y - pointer.y);
            pointer = at;
            if (hit == HTNOWHERE)
                hit = HTBOTTOMRIGHT;
            return;
        }
        pointer = at;
        show();
    };
    f.key = [&](WORD key) {
        if (key == VK_RETURN)
            return false;
        if (key == VK_ESCAPE) {
            accept = false;
            return false;
        }
        int kx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
        int ky = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
        if (!kx && !ky)
            return true;
        if (size && !byMouse && ((kx && !horizontal) || (ky && !vertical))) {
            // The first arrow of a direction takes hold of that border.
            if (kx)
                horizontal = kx;
            else
                vertical = ky;
            hit = HitOf(horizontal, vertical); // the pointer has not moved along that way yet
            return true;
        }
        pointer.x = static_cast<int16_t>(pointer.x + kx * kKeyStep);
        pointer.y = static_cast<int16_t>(pointer.y + ky * kKeyStep);
        show();
        return true;
    };
    f.press = [] { return false; };
    std::string what = std::string(size ? "sizing" : "moving") + " the window \"" + w->text + "\"";
    FollowMouse(hwnd, byMouse, f, what);
    Current().tracking = HWND{};
    SetTrackOutline(nullptr, 0);
    if (accept && IsWindow(hwnd) && !EqualRect(&now, &start))
        PlaceOnScreen(hwnd, now);
}

} // namespace

// The minimize or maximize box on the screen (empty when the window has none).
RECT CaptionBoxOnScreen(HWND hwnd, LRESULT box) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || w->parent || (w->style & WS_CAPTION) != WS_CAPTION || (w->style & WS_MINIMIZE))
        return RECT{};
    RECT outer = WindowScreenRect(hwnd);
    if (Windows95Look()) {
        Caption95 c = LayOutCaption95(hwnd);
        RECT r = box == HTZOOM ? c.maximize : box == HTREDUCE ? c.minimize : RECT{};
        if (!Empty(r))
            OffsetRect(&r, outer.left, outer.top);
        return r;
    }
    RECT in = BorderInsets(w->style, w->exStyle);
    int size = GetSystemMetrics(SM_CXSIZE);
    int right = outer.right - in.left, top = outer.top + in.left;
    int bottom = outer.top + in.top - 1;
    if (w->style & WS_MAXIMIZEBOX) {
        if (box == HTZOOM)
            return RECT{static_cast<int16_t>(right - size), static_cast<int16_t>(top), static_cast<int16_t>(right),
                        static_cast<int16_t>(bottom)};
        right -= size + 1;
    }
    if (box == HTREDUCE && (w->style & WS_MINIMIZEBOX))
        return RECT{static_cast<int16_t>(right - size), static_cast<int16_t>(top), static_cast<int16_t>(right),
                    static_cast<int16_t>(bottom)};
    return RECT{};
}

namespace {

// A press on the minimize or maximize box: pushed in while the pointer stays on it, the
// command at a release there.
void TrackBox(HWND hwnd, LRESULT box) {
    RECT rect = CaptionBoxOnScreen(hwnd, box);
    if (Empty(rect) || Current().boxWindow)
        return;
    State &st = Current();
    st.boxWindow = hwnd;
    st.box = box;
    RedrawFrame(hwnd);
    bool over = true;
    Follower f;
    f.pointer = [&](POINT at, bool) {
        bool inside = PtInRect(&rect, at) != FALSE;
        if (inside == over)
            return;
        over = inside;
        Current().box = over ? box : HTNOWHERE;
        RedrawFrame(hwnd);
    };
    Window *w = FindWindowRecord(hwnd);
    FollowMouse(hwnd, true, f, "the box of the window \"" + (w ? w->text : std::string()) + "\"");
    st.boxWindow = HWND{};
    st.box = HTNOWHERE;
    if (!IsWindow(hwnd))
        return;
    RedrawFrame(hwnd);
    if (!over)
        return;
    WPARAM command = box == HTREDUCE ? SC_MINIMIZE : IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
    POINT at = PointerOnScreen();
    SendMessage(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(at.x, at.y));
}

// The place of a new icon: the first place along the bottom that no other icon of the same
// parent takes.
RECT IconPlace(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    RECT area = w ? Area(*w) : RECT{};
    std::vector<int> taken;
    for (HWND other : ChildrenInZOrder(w ? w->parent : HWND{}))
        if (Window *o = FindWindowRecord(other); o && other != hwnd && (o->style & WS_MINIMIZE))
            taken.push_back(o->rect.left);
    int top = area.bottom - kIconCellHeight - 2;
    for (int cell = 0;; ++cell) {
        int left = area.left + cell * kIconCellWidth;
        if (std::find(taken.begin(), taken.end(), left) == taken.end() || left + kIconCellWidth > area.right)
            return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top),
                        static_cast<int16_t>(left + kIconCellWidth), static_cast<int16_t>(top + kIconCellHeight)};
    }
}

} // namespace

LRESULT PushedCaptionBox(HWND hwnd) { return Current().boxWindow == hwnd ? Current().box : HTNOWHERE; }

void MaximizeWindow(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || (w->style & WS_MAXIMIZE))
        return;
    if (!(w->style & WS_MINIMIZE))
        w->restoreRect = w->rect;
    MINMAXINFO info = MinMaxInfo(hwnd);
    if (!(w = FindWindowRecord(hwnd)))
        return;
    w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
    w->restoreMaximized = false;
    RECT to{info.ptMaxPosition.x, info.ptMaxPosition.y, static_cast<int16_t>(info.ptMaxPosition.x + info.ptMaxSize.x),
            static_cast<int16_t>(info.ptMaxPosition.y + info.ptMaxSize.y)};
    InvalidateRect(hwnd, nullptr, TRUE); // the frame changes with the state even where the window stays
    MoveWindowRecord(hwnd, to);
}

void MinimizeWindow(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || (w->style & WS_MINIMIZE))
        return;
    bool wasMaximized = (w->style & WS_MAXIMIZE) != 0;
    if (!wasMaximized)
        w->restoreRect = w->rect;
    RECT icon = IconPlace(hwnd);
    w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
    w->restoreMaximized = wasMaximized;
    if (w->style & WS_VISIBLE)
        WindowGoing(hwnd); // the focus and activation go to another window
    if (IsWindow(hwnd))
        MoveWindowRecord(hwnd, icon);
}

void RestoreWindow(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || !(w->style & (WS_MAXIMIZE | WS_MINIMIZE)))
        return;
    if (w->style & WS_MINIMIZE) {
        if (!SendMessage(hwnd, WM_QUERYOPEN, 0, 0) || !(w = FindWindowRecord(hwnd)))
            return;
        bool maximize = w->restoreMaximized;
        w->style &= ~WS_MINIMIZE;
        w->restoreMaximized = false;
        if (maximize) {
            RECT normal = w->restoreRect; // where it goes when it is restored from maximized
            MaximizeWindow(hwnd);
            if ((w = FindWindowRecord(hwnd)))
                w->restoreRect = normal;
            return;
        }
    } else {
        w->style &= ~WS_MAXIMIZE;
    }
    if ((w = FindWindowRecord(hwnd))) {
        InvalidateRect(hwnd, nullptr, TRUE);
        MoveWindowRecord(hwnd, w->restoreRect);
    }
}

bool FrameCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE:
        MoveOrSize(hwnd, command, PointOf(lParam));
        return true;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        return true;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        return true;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        return true;
    default:
        return false;
    }
}

bool FramePress(HWND hwnd, UINT message, WPARAM hit, POINT screen) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return false;
    LPARAM at = MAKELPARAM(screen.x, screen.y);
    bool maximized = (w->style & WS_MAXIMIZE) != 0, minimized = (w->style & WS_MINIMIZE) != 0;
    if (hit == HTZOOM || hit == HTREDUCE) {
        TrackBox(hwnd, static_cast<LRESULT>(hit));
        return true;
    }
    if (message == WM_NCLBUTTONDBLCLK) {
        if (hit != HTCAPTION)
            return false;
        if (minimized || maximized)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, at);
        else if (w->style & WS_MAXIMIZEBOX)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, at);
        return true;
    }
    if (hit == HTCAPTION) {
        if (!maximized)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, at);
        return true;
    }
    if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        if ((w->style & WS_THICKFRAME) && !maximized)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), at);
        return true;
    }
    return false;
}

} // namespace win16::internal

namespace win16 {

bool MovingWindow() { return internal::Current().tracking != HWND{}; }

} // namespace win16
