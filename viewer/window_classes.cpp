#include "window_classes.h"

#include "viewer.h"

namespace viewer {
namespace {

LRESULT AppProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Viewer *v = Viewer::Current();
    Instance *instance = v ? v->ForWindow(hwnd) : nullptr;
    if (instance != nullptr && instance->app() == hwnd)
        return instance->AppMessage(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT TopicProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Viewer *v = Viewer::Current();
    Instance *instance = v ? v->ForWindow(hwnd) : nullptr;
    if (instance != nullptr && instance->view().window() == hwnd)
        return instance->view().Message(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Register(const char *name, WNDPROC proc, HBRUSH background) {
    WNDCLASS existing;
    if (GetClassInfo(HINSTANCE{}, name, &existing))
        return;
    WNDCLASS wc{};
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
    Register(kAppClass, AppProc, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
    Register(kTopicClass, TopicProc, static_cast<HBRUSH>(COLOR_WINDOW + 1));
}

} // namespace viewer
