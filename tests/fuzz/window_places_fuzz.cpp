// The saved window places: the input's three lines are the viewer's "M_WindowPosition" of
// WIN.INI and the position gauge's "POS" and the found-topics browser's "BRWS" of
// qvnav.ini. The viewer's record is read onto the screen; the gauge and the browser are
// opened (their resources from the loaded qvnav), closed (which saves their places) and
// opened again.
// Invariants: the viewer's place lies on the screen and reads back from the record it
// writes; each window's rectangle has a positive width and height (a place never wraps it
// round the 16-bit coordinates), and a window opened again from the place it saved opens
// where it was.
#include "fuzz_support.h"
#include "library.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "main_window_place.h"
#include "search/found_topics_browser.h"
#include "search/full_text_values.h"
#include "search/position_gauge.h"

namespace {

std::string Rect(const RECT &r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}

RECT CheckedRect(HWND window, const char *what) {
    RECT r{};
    GetWindowRect(window, &r);
    FUZZ_CHECK(r.right > r.left && r.bottom > r.top, std::string(what) + " at " + Rect(r));
    return r;
}

void CheckViewerPlace(const std::string &record) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    viewer::MainWindowPlace place = viewer::ReadMainWindowPlace(record.c_str(), w, h);
    FUZZ_CHECK(place.x >= 0 && place.y >= 0 && place.width > 0 && place.height > 0 &&
                   place.x + place.width <= w && place.y + place.height <= h,
               record);
    viewer::MainWindowPlace again =
        viewer::ReadMainWindowPlace(viewer::MainWindowPlaceRecord(place).c_str(), w, h);
    FUZZ_CHECK(again.x == place.x && again.y == place.y && again.width == place.width &&
                   again.height == place.height && again.maximized == place.maximized,
               record + " read back as " + viewer::MainWindowPlaceRecord(again));
}

HWND SearchDialog() {
    static HWND dialog = [] {
        HWND d = qvfuzz::MakeWindow("Full Text Search");
        qvfuzz::MakeControl(d, "LISTBOX", 103, LBS_USETABSTOPS);
        SendDlgItemMessage(d, 103, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Title\tIDH_A\t10"));
        return d;
    }();
    return dialog;
}

// Opens the window twice, closing it in between; the second opening is where the first was.
template <typename Open, typename Close> void OpenTwice(const char *what, Open open, Close close) {
    HWND first = open();
    if (first == HWND{})
        return;
    RECT was = CheckedRect(first, what);
    close(first);
    HWND second = open();
    FUZZ_CHECK(second != HWND{}, std::string(what) + " did not open again");
    RECT now = CheckedRect(second, what);
    FUZZ_CHECK(now.left == was.left && now.top == was.top, std::string(what) + " moved from " + Rect(was) +
                                                                " to " + Rect(now));
    close(second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    HINSTANCE qvnav = qvfuzz::LoadSystemLibrary("qvnav");
    LibraryInstance = qvnav; // the dialogs' templates
    qvfuzz::ForgetRecords();
    qvfuzz::Parts viewerLine = qvfuzz::SplitAt(qvfuzz::AsText(data, size), '\n');
    qvfuzz::Parts gaugeLine = qvfuzz::SplitAt(viewerLine.rest, '\n');
    qvfuzz::Parts browserLine = qvfuzz::SplitAt(gaugeLine.rest, '\n');
    auto text = [](std::string_view part) { return std::string(std::string(part).c_str()); };

    CheckViewerPlace(text(viewerLine.first));

    static HWND help = qvfuzz::MakeWindow("Help");
    HelpContext().hwndContext = help;
    WritePrivateProfileString("Options", "POS", text(gaugeLine.first).c_str(), "qvnav.ini");
    WritePrivateProfileString("Options", "BRWS", text(browserLine.first).c_str(), "qvnav.ini");
    FoundPosition = 50;
    OpenTwice("the gauge", [] { return OpenPositionGauge(); },
              [](HWND gauge) { SendMessage(gauge, WM_CLOSE, 0, 0); });
    OpenTwice("the browser",
              [] {
                  FoundListSource = SearchDialog();
                  return OpenFoundTopicsBrowser();
              },
              [](HWND browser) { SendMessage(browser, WM_COMMAND, IDC_BROWSER_CLOSE, 0); });
    FoundListSource = HWND{};
    return 0;
}
