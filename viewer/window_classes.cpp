/*
 * Registers the viewer's window classes and passes each window's messages on to the instance it
 * belongs to. The window procedures differ only in the two functions they give ToPart: one names
 * the part's window, the other hands the message to that part. ToPart finds the instance through
 * the current Viewer, so the procedures keep no state of their own.
 */
#include "window_classes.h"

#include "viewer.h"

namespace viewer {
namespace {

// Hands a window's message to the part of its instance that owns the window (the one whose
// window owns() answers), else to DefWindowProc.
template <typename Owns, typename Handle>
LRESULT ToPart(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Owns owns, Handle handle) {
    Viewer *v = Viewer::Current();
    Instance *instance = v ? v->ForWindow(hwnd) : nullptr;
    // Messages sent from inside CreateWindow come before it returns the handle. A part that has
    // not stored its handle yet does not match here, and DefWindowProc answers for it.
    if (instance != nullptr && owns(*instance) == hwnd)
        return handle(*instance, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT AppProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ToPart(
        hwnd, message, wParam, lParam, [](Instance &i) { return i.app(); },
        [](Instance &i, UINT m, WPARAM w, LPARAM l) { return i.AppMessage(m, w, l); });
}

LRESULT TopicProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ToPart(
        hwnd, message, wParam, lParam, [](Instance &i) { return i.view().window(); },
        [](Instance &i, UINT m, WPARAM w, LPARAM l) { return i.view().Message(m, w, l); });
}

LRESULT NonScrollingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ToPart(
        hwnd, message, wParam, lParam, [](Instance &i) { return i.view().nonScrollingWindow(); },
        [](Instance &i, UINT m, WPARAM w, LPARAM l) { return i.view().NonScrollingMessage(m, w, l); });
}

// The popup's Message also takes the window, which ToPart does not pass on, so the second function
// captures hwnd.
LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ToPart(
        hwnd, message, wParam, lParam, [](Instance &i) { return i.popup().window(); },
        [hwnd](Instance &i, UINT m, WPARAM w, LPARAM l) { return i.popup().Message(hwnd, m, w, l); });
}

void Register(const char *name, WNDPROC proc, HBRUSH background) {
    WNDCLASS existing;
    // A class already registered under this name is left as it is, which lets
    // RegisterViewerClasses be called again.
    if (GetClassInfo(HINSTANCE{}, name, &existing))
        return;
    WNDCLASS wc{};
    // CS_HREDRAW and CS_VREDRAW repaint the whole window when its width or height changes;
    // CS_GLOBALCLASS lets other modules create windows of the class.
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace

void RegisterViewerClasses() {
    // Windows takes a system color number plus 1 in place of a brush; the 1 keeps color 0 apart
    // from a null brush.
    Register(kAppClass, AppProc, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
    Register(kTopicClass, TopicProc, static_cast<HBRUSH>(COLOR_WINDOW + 1));
    Register(kNonScrollingClass, NonScrollingProc, static_cast<HBRUSH>(COLOR_WINDOW + 1));
    Register(kPopupClass, PopupProc, static_cast<HBRUSH>(COLOR_WINDOW + 1));
}

} // namespace viewer
