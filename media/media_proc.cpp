// QVMCIPROC, the window procedure of the QVMCI class: a media file played in a help topic
// by an MCI child window, which does all the drawing and user interaction. The window
// itself paints nothing of its own (the class brush erases it) and never sizes itself or
// its child; the viewer sizes it from the size query.
#include "media/media_create.h"
#include "media/media_exports.h"

LRESULT QVMCIPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateMedia(window, reinterpret_cast<const CREATESTRUCT *>(lParam));
        return 0;
    case WM_DESTROY:
        DestroyMedia(window);
        break;
    case EWM_QUERYSIZE:
        return QueryMediaSize(window, static_cast<HDC>(wParam), reinterpret_cast<POINT *>(lParam));
    case EWM_RENDER:
        return RenderMedia(window, wParam, reinterpret_cast<const RENDERREQUEST *>(lParam));
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
