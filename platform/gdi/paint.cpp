// Painting: update rectangles, InvalidateRect, ValidateRect, UpdateWindow, BeginPaint and
// EndPaint, the WM_PAINT that a message loop takes when its queue is empty, the desktop, and
// screenshots.
#include "three_d_look.h"
#include "gdi_internal.h"
#include "gdi_user.h"
#include "painting.h"

#include "../kernel/reset.h"
#include "../kernel/version_change.h"

#include <win16/user.h>

#include <algorithm>
#include <set>

namespace win16::internal {
namespace {

// Windows whose frame is to be drawn at their next painting.
std::set<WORD> &FrameDue() {
    static std::set<WORD> due;
    return due;
}

ResetHook resetPainting{[] { FrameDue().clear(); }};
// Another Windows version draws frames, controls and the desktop in its own look: the
// screen paints again whole, every window with its frame.
VersionChangeHook repaintForVersion{[] {
    if (!ChildrenInZOrder(HWND(0)).empty())
        InvalidateScreen(RECT{0, 0, int16_t(ScreenRaster().width), int16_t(ScreenRaster().height)}, true, HWND(0));
}};

bool EmptyRect(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Meet(const RECT &a, const RECT &b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return EmptyRect(r) ? RECT{} : r;
}

RECT Join(const RECT &a, const RECT &b) {
    if (EmptyRect(a))
        return b;
    if (EmptyRect(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT ClientRectOf(HWND hwnd) {
    RECT c{};
    GetClientRect(hwnd, &c);
    return c;
}

// Windows in painting order: top-level windows from the bottom of the z-order up, each
// followed by its children (lowest first), so that what lies above paints last.
void CollectTree(HWND hwnd, std::vector<HWND> &out) {
    out.push_back(hwnd);
    std::vector<HWND> children = ChildrenInZOrder(hwnd);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        CollectTree(*it, out);
}

std::vector<HWND> PaintingOrder() {
    std::vector<HWND> order;
    std::vector<HWND> tops = ChildrenInZOrder(HWND(0));
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        CollectTree(*it, order);
    return order;
}

void DrawFrameIfDue(HWND hwnd) {
    if (FrameDue().erase(WORD(hwnd)) && IsVisibleOnScreen(hwnd))
        DrawWindowFrame(hwnd);
}

bool Waiting(const UpdateState &u) { return u.pending && !EmptyRect(u.rect); }
bool ClientPending(const Window &w) { return Waiting(w.update); }

// Frame-only updates are done at once; answers whether the client still waits.
bool Settle(HWND hwnd) {
    DrawFrameIfDue(hwnd);
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return false;
    if (!ClientPending(*w)) {
        w->update = UpdateState{};
        return false;
    }
    return true;
}

void Forget(HWND hwnd) { FrameDue().erase(WORD(hwnd)); }

struct DestroyedHook {
    DestroyedHook() {
        AddWindowDestroyedHook([](HWND hwnd) {
            Forget(hwnd);
            Window *w = FindWindowRecord(hwnd);
            if (w && !w->parent) // what lay beneath a top-level window shows again
                InvalidateScreen(WindowScreenRect(hwnd), true, hwnd);
        });
    }
} destroyedHook;

} // namespace

void Invalidate(HWND hwnd, const RECT *rect, bool erase, bool allChildren) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    RECT client = ClientRectOf(hwnd);
    RECT part = rect ? Meet(*rect, client) : client;
    if (!rect)
        FrameDue().insert(WORD(hwnd));
    if (!EmptyRect(part)) {
        w->update.rect = ClientPending(*w) ? Join(w->update.rect, part) : part;
        w->update.needsErase = w->update.needsErase || erase;
    }
    // A frame that is due is drawn when the window's painting comes, even when nothing of the
    // client area waits (a window above went from its caption only).
    if (!EmptyRect(part) || !rect || FrameDue().count(WORD(hwnd)))
        w->update.pending = true;
    if ((!allChildren && (w->style & WS_CLIPCHILDREN)) || EmptyRect(part))
        return;
    // Children are drawn over by the parent (or, uncovered, show again): they paint again.
    // A parent that paints over its children paints its whole update, the bounding rectangle
    // that this part may have made larger: every child there paints again, not only those in
    // the part.
    RECT over = (w->style & WS_CLIPCHILDREN) ? part : w->update.rect;
    POINT origin = ClientOriginOnScreen(hwnd);
    for (HWND child : ChildrenInZOrder(hwnd)) {
        Window *c = FindWindowRecord(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        RECT onScreen = over;
        OffsetRect(&onScreen, origin.x, origin.y);
        RECT childWindow = WindowScreenRect(child);
        if (EmptyRect(Meet(onScreen, childWindow)))
            continue;
        FrameDue().insert(WORD(child));
        POINT childOrigin = ClientOriginOnScreen(child);
        OffsetRect(&onScreen, -childOrigin.x, -childOrigin.y);
        Invalidate(child, &onScreen, erase, allChildren);
    }
}

void InvalidateUncovered(HWND parent, const RECT &rect) {
    if (parent == HWND(0))
        InvalidateScreen(rect, true, HWND(0));
    else
        Invalidate(parent, &rect, true, true);
}

void InvalidateMoved(HWND hwnd) { Invalidate(hwnd, nullptr, true, true); }

void InvalidateScreen(const RECT &screenRect, bool erase, HWND except) {
    // The desktop, where no other top-level window covers it.
    std::vector<RECT> desktop{Meet(screenRect, RECT{0, 0, int16_t(ScreenRaster().width),
                                                     int16_t(ScreenRaster().height)})};
    std::vector<HWND> tops = ChildrenInZOrder(HWND(0));
    for (HWND top : tops)
        if (top != except && IsVisibleOnScreen(top))
            desktop = SubtractRect(desktop, WindowScreenRect(top));
    DWORD pixel = ToPixel(GetSysColor(COLOR_BACKGROUND));
    TakeOverlaysOff();
    Raster &screen = ScreenRaster();
    for (const RECT &r : desktop)
        if (r.right > r.left)
            for (int y = r.top; y < r.bottom; ++y)
                std::fill_n(&screen.At(r.left, y), r.right - r.left, pixel);
    for (HWND top : tops) {
        if (top == except || !IsVisibleOnScreen(top))
            continue;
        RECT windowRect = WindowScreenRect(top);
        if (EmptyRect(Meet(windowRect, screenRect)))
            continue;
        FrameDue().insert(WORD(top));
        RECT part = screenRect;
        POINT o = ClientOriginOnScreen(top);
        OffsetRect(&part, -o.x, -o.y);
        Invalidate(top, &part, erase, true); // what shows again is the window and its children
    }
}

void Validate(HWND hwnd, const RECT *rect) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    // The frame is not part of the client's update: it is drawn now rather than lost.
    DrawFrameIfDue(hwnd);
    w = FindWindowRecord(hwnd);
    if (!w)
        return;
    RECT &u = w->update.rect;
    if (rect && ClientPending(*w)) {
        // A rectangle that covers a whole side of the update shortens it; any other part
        // leaves the bounding rectangle as it is.
        RECT cut = Meet(*rect, u);
        if (cut.left <= u.left && cut.right >= u.right) {
            if (cut.top <= u.top)
                u.top = std::min(cut.bottom, u.bottom);
            else if (cut.bottom >= u.bottom)
                u.bottom = std::max(cut.top, u.top);
        } else if (cut.top <= u.top && cut.bottom >= u.bottom) {
            if (cut.left <= u.left)
                u.left = std::min(cut.right, u.right);
            else if (cut.right >= u.right)
                u.right = std::max(cut.left, u.left);
        }
        if (!EmptyRect(u))
            return;
    }
    UpdateState update = w->update;
    w->update = UpdateState{};
    // Validating the whole window carries out an erase that is due, as DefWindowProc's
    // painting of a window that does not paint itself shows its class brush.
    if (!rect && update.needsErase && Waiting(update) && IsVisibleOnScreen(hwnd)) {
        HDC hdc = NewWindowDC(hwnd, true);
        DeviceContext *dc = FindDC(hdc);
        dc->hasClip = true;
        dc->clip = update.rect;
        EraseBackground(hwnd, hdc);
        ReleaseDC(hwnd, hdc);
    }
}

void Update(HWND hwnd) {
    if (!IsVisibleOnScreen(hwnd))
        return;
    if (Settle(hwnd))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    for (HWND child : ChildrenInZOrder(hwnd))
        if (IsWindow(child))
            Update(child);
}

bool TakePaintMessage(HTASK task, MSG *msg, HWND filter) {
    if (!msg)
        return false;
    for (HWND hwnd : PaintingOrder()) {
        Window *w = FindWindowRecord(hwnd);
        if (!w || !w->update.pending || w->task != task || !IsVisibleOnScreen(hwnd))
            continue;
        if (filter && hwnd != filter && !IsChild(filter, hwnd))
            continue;
        if (!Settle(hwnd))
            continue;
        *msg = MSG{};
        msg->hwnd = hwnd;
        msg->message = WM_PAINT;
        return true;
    }
    return false;
}

LRESULT EraseBackground(HWND hwnd, HDC hdc) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || !w->cls)
        return 0;
    // A dialog of a module that subclasses with the CTL3D kit is grey.
    HBRUSH brush = ThreeDDialog(hwnd) ? HBRUSH(COLOR_BTNFACE + 1) : w->cls->background;
    if (brush == HBRUSH(0))
        return 0;
    RECT client = ClientRectOf(hwnd);
    FillRect(hdc, &client, brush);
    return 1;
}

void InvalidateFrame(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    FrameDue().insert(WORD(hwnd));
    w->update.pending = true;
}

void RedrawFrame(HWND hwnd) {
    if (FindWindowRecord(hwnd) && IsVisibleOnScreen(hwnd))
        DrawWindowFrame(hwnd);
}

} // namespace win16::internal

using namespace win16::internal;

namespace win16 {

void UpdateScreen() {
    // Each round paints what waits; a window that leaves its update in place is validated,
    // so a faulty window procedure cannot keep this going.
    for (int round = 0; round < 100; ++round) {
        bool painted = false;
        for (HWND hwnd : PaintingOrder()) {
            Window *w = FindWindowRecord(hwnd);
            if (!w || !w->update.pending || !IsVisibleOnScreen(hwnd))
                continue;
            painted = true;
            if (Settle(hwnd)) {
                SendMessage(hwnd, WM_PAINT, 0, 0);
                if (Window *again = FindWindowRecord(hwnd); again && again->update.pending)
                    Validate(hwnd, nullptr);
            }
        }
        if (!painted)
            break;
    }
    SyncOverlays();
}

void RedrawScreen() {
    Raster &screen = ScreenRaster();
    InvalidateScreen(RECT{0, 0, int16_t(screen.width), int16_t(screen.height)}, true, HWND(0));
    for (HWND hwnd : PaintingOrder())
        if (IsVisibleOnScreen(hwnd))
            Invalidate(hwnd, nullptr, true, false);
    UpdateScreen();
}

bool SaveScreenPng(const std::string &path) {
    UpdateScreen();
    return SavePng(ScreenRaster(), path);
}

bool SaveWindowPng(HWND window, const std::string &path) {
    if (!FindWindowRecord(window))
        return false;
    UpdateScreen();
    return SavePng(ScreenRaster(), WindowScreenRect(window), path);
}

} // namespace win16

extern "C" {

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    if (!lpPaint)
        return HDC(0);
    *lpPaint = PAINTSTRUCT{};
    if (!FindWindowRecord(hWnd))
        return HDC(0);
    DrawFrameIfDue(hWnd);
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return HDC(0);
    UpdateState update = w->update;
    w->update = UpdateState{}; // validated: what is drawn from here on is the new picture
    HDC hdc = NewWindowDC(hWnd, true);
    DeviceContext *dc = FindDC(hdc);
    dc->hasClip = true;
    dc->clip = Waiting(update) ? update.rect : RECT{};
    lpPaint->hdc = hdc;
    lpPaint->rcPaint = dc->clip;
    if (update.needsErase && !EmptyRect(dc->clip)) {
        // Erasing is the window's affair; what it leaves to DefWindowProc (an answer of 0)
        // is filled with the class brush here.
        if (SendMessage(hWnd, WM_ERASEBKGND, WORD(hdc), 0) == 0 && IsWindow(hWnd))
            EraseBackground(hWnd, hdc);
    }
    lpPaint->fErase = FALSE;
    return hdc;
}

void EndPaint(HWND hWnd, const PAINTSTRUCT *lpPaint) {
    if (lpPaint)
        ReleaseDC(hWnd, lpPaint->hdc);
    SyncOverlays(); // the caret and the outline show again over what was painted
}

HDC GetWindowDC(HWND hWnd) {
    if (hWnd == HWND(0))
        return GetDC(HWND(0));
    return NewWindowDC(hWnd, false);
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    bool waiting = ClientPending(*w);
    if (lpRect)
        *lpRect = waiting ? w->update.rect : RECT{};
    if (waiting && bErase && w->update.needsErase) {
        HDC hdc = NewWindowDC(hWnd, true);
        DeviceContext *dc = FindDC(hdc);
        dc->hasClip = true;
        dc->clip = w->update.rect;
        if (SendMessage(hWnd, WM_ERASEBKGND, WORD(hdc), 0) == 0 && IsWindow(hWnd))
            EraseBackground(hWnd, hdc);
        ReleaseDC(hWnd, hdc);
        if (Window *again = FindWindowRecord(hWnd))
            again->update.needsErase = false;
    }
    return waiting ? TRUE : FALSE;
}

void InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase) {
    if (hWnd == HWND(0)) {
        win16::Raster &screen = win16::ScreenRaster();
        RECT all{0, 0, int16_t(screen.width), int16_t(screen.height)};
        InvalidateScreen(lpRect ? *lpRect : all, bErase != FALSE, HWND(0));
        return;
    }
    Invalidate(hWnd, lpRect, bErase != FALSE, false);
}

void ValidateRect(HWND hWnd, LPCRECT lpRect) { Validate(hWnd, lpRect); }

void UpdateWindow(HWND hWnd) { Update(hWnd); }

} // extern "C"
