// The author data of a QVBTN window ("caption|macro"): the button is made by qvnav as the
// viewer makes it, sized on the screen and on a printer, painted, pictured for printing and
// clicked. Invariants: the face is 12 x 12 or 20 high and at least 20 wide, never beyond
// 16 bits, and twice as large on a device of twice the screen's resolution (up to the
// largest 16-bit size); a click sends one macro, no longer than the author data, holding no
// bar (the bars of the author data's macro become commas).
#include "embedded_window.h"
#include "fuzz_support.h"
#include "library.h"

#include <win16/gdi_host.h>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    HINSTANCE qvnav = qvfuzz::LoadSystemLibrary("qvnav");
    qvfuzz::ForgetRecords();
    qvfuzz::ForgetMacros();
    // The viewer hands the author data over as a zero-terminated text.
    const std::string authorData = std::string(qvfuzz::AsText(data, size)).c_str();
    HWND button = qvfuzz::CreateEmbedded(qvnav, "QVBTN", authorData);
    FUZZ_CHECK(button != HWND{}, "no button window");

    HDC screen = GetDC(button);
    qvfuzz::EmbeddedSize face = qvfuzz::QueryEmbeddedSize(button, screen);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(button, screen);
    const bool empty = face.width == 12 && face.height == 12;
    FUZZ_CHECK(empty || (face.height == 20 && face.width >= 20), std::to_string(face.width) + " x " +
                                                                     std::to_string(face.height));
    HDC printer = win16::CreatePrinterDC(2 * dpi);
    qvfuzz::EmbeddedSize printed = qvfuzz::QueryEmbeddedSize(button, printer);
    FUZZ_CHECK(printed.width == std::min(2 * face.width, 32767) && printed.height == 2 * face.height,
               "printed " + std::to_string(printed.width) + " x " + std::to_string(printed.height));
    MoveWindow(button, 4, 4, std::min<int>(face.width, 2000), face.height, TRUE);
    UpdateWindow(button);
    FUZZ_CHECK(qvfuzz::RenderEmbedded(button, printer), "no picture");
    DeleteDC(printer);

    SendMessage(button, WM_LBUTTONDOWN, 1, MAKELPARAM(3, 3));
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    FUZZ_CHECK(qvfuzz::SentMacros().size() == 1, "a click sent " + std::to_string(qvfuzz::SentMacros().size()));
    const std::string &macro = qvfuzz::SentMacros().front();
    FUZZ_CHECK(macro.size() <= authorData.size(), macro);
    FUZZ_CHECK(macro.find('|') == std::string::npos, "a bar in the macro: " + macro);
    DestroyWindow(button);
    return 0;
}
