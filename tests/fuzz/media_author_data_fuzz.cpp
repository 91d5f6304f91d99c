// The author data of a QVMCI window ("options|media file"): the media window is made by
// qvmedia as the viewer makes it, sized on the screen and on a printer, pictured for
// printing and destroyed. Invariants: the sizes are not negative, and every window it made
// goes with it.
#include "embedded_window.h"
#include "fuzz_support.h"
#include "library.h"

#include <win16/gdi_host.h>
#include <win16/host.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    HINSTANCE qvmedia = qvfuzz::LoadSystemLibrary("qvmedia");
    qvfuzz::ForgetRecords();
    const std::string authorData = std::string(qvfuzz::AsText(data, size)).c_str();
    qvfuzz::TopicWindow();
    const size_t windowsBefore = win16::TopLevelWindows().size();
    HWND media = qvfuzz::CreateEmbedded(qvmedia, "QVMCI", authorData);
    FUZZ_CHECK(media != HWND{}, "no media window");
    MoveWindow(media, 4, 4, 200, 150, TRUE);
    UpdateWindow(media);
    HDC screen = GetDC(media);
    qvfuzz::EmbeddedSize shown = qvfuzz::QueryEmbeddedSize(media, screen);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(media, screen);
    FUZZ_CHECK(shown.width >= 0 && shown.height >= 0, "size " + std::to_string(shown.width));
    HDC printer = win16::CreatePrinterDC(3 * dpi);
    qvfuzz::EmbeddedSize printed = qvfuzz::QueryEmbeddedSize(media, printer);
    FUZZ_CHECK(printed.width >= 0 && printed.height >= 0, "printed size " + std::to_string(printed.width));
    qvfuzz::RenderEmbedded(media, printer);
    DeleteDC(printer);
    DestroyWindow(media);
    FUZZ_CHECK(!IsWindow(media), "the media window stays");
    FUZZ_CHECK(win16::TopLevelWindows().size() == windowsBefore, "a window stays behind");
    return 0;
}
