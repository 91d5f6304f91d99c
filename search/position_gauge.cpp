#include "search/position_gauge.h"

#include "host/controls/on_screen.h"

#include "host/exports.h"
#include "host/globals.h"
#include "host/task_record.h"
#include "search/full_text_values.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *IniFile = "qvnav.ini";
constexpr const char *IniSection = "Options";
constexpr const char *IniKey = "POS";
constexpr int PositionTextSize = 30;
constexpr int MessageTextSize = 256;

// The pointer's place in the client area, in pixels: its tip lies 12 to 13 pixels below the
// control's top, so 0 % points at the top of the scale and 100 % at its bottom.
constexpr int PointerX = 18;
constexpr int PointerTop = 13;
constexpr int PointerTravel = 211;
constexpr int PointerWidth = 31;
constexpr int PointerHeight = 33;

constexpr const char *HelpCaption = "Windows Help";
constexpr const char *HelpFirstSentence =
    "The gauge shows the approximate position of the found text within the topic as a "
    "percentage.";
constexpr const char *HelpSecondSentence =
    " Only text is taken into account; any graphics or blank space in the topic will cause "
    "the indicated position to be less accurate.";

// Reads one decimal number of a 16-bit rectangle at text; false when there is none there or
// it does not fit.
bool ReadNumber(const char *&text, int &value) {
    char *end = nullptr;
    long number = std::strtol(text, &end, 10);
    if (end == text || number < -32768 || number > 32767)
        return false;
    value = static_cast<int>(number);
    text = end;
    return true;
}

// The saved rectangle's left and top; false when there is no usable "POS" value.
bool ReadSavedPlace(int &left, int &top) {
    char text[PositionTextSize];
    int length = GetPrivateProfileString(IniSection, IniKey, "", text, sizeof text, IniFile);
    if (length <= 0 || length >= PositionTextSize - 1) // empty, or cut off at the buffer's end
        return false;
    int numbers[4];
    const char *at = text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            at = std::strchr(at, ' ');
            if (at == nullptr)
                return false;
        }
        if (!ReadNumber(at, numbers[i]))
            return false;
    }
    left = numbers[0];
    top = numbers[1];
    return true;
}

int16_t ShownPosition() {
    if (FoundPosition < 0)
        return 0;
    if (FoundPosition > 100)
        return 100;
    return FoundPosition;
}

void Start(HWND gauge) {
    GaugeWindow = gauge;
    int left = 0, top = 0;
    if (ReadSavedPlace(left, top)) {
        RECT r{};
        GetWindowRect(gauge, &r);
        int width = r.right - r.left, height = r.bottom - r.top;
        KeepOnScreen(left, top, width, height);
        SetWindowPos(gauge, (HWND)0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    int16_t position = ShownPosition();
    // 16-bit arithmetic, the division truncating; the clamped position cannot overflow it.
    int16_t y = static_cast<int16_t>(PointerTop + static_cast<int16_t>(position * PointerTravel) / 100);
    HWND pointer = GetDlgItem(gauge, IDC_GAUGE_POINTER);
    if (pointer != 0)
        MoveWindow(pointer, PointerX, y, PointerWidth, PointerHeight, TRUE); // and repaints it

    char text[8];
    std::snprintf(text, sizeof text, "%d%%", position);
    SetDlgItemText(gauge, IDC_GAUGE_PERCENT, text);

    // Shown without taking the activation or the focus from the window the person works in
    // (the help window or the browser).
    SetWindowPos(gauge, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(gauge, SW_SHOWNA);
}

void ShowHelp(HWND gauge) {
    char text[MessageTextSize];
    std::snprintf(text, sizeof text, "%s%s", HelpFirstSentence, HelpSecondSentence);
    MessageBox(gauge, text, HelpCaption, MB_OK);
}

// However the gauge ends (closed, or destroyed with its help window), its place is kept and
// GaugeWindow no longer names it.
void Ended(HWND gauge) {
    RECT rect{};
    GetWindowRect(gauge, &rect);
    char text[PositionTextSize];
    std::snprintf(text, sizeof text, "%d %d %d %d", rect.left, rect.top, rect.right, rect.bottom);
    WritePrivateProfileString(IniSection, IniKey, text, IniFile);
    if (GaugeWindow == gauge)
        GaugeWindow = (HWND)0;
}

} // namespace

BOOL POSDLGPROC(HWND gauge, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        Start(gauge);
        return FALSE; // the focus stays where it is
    case WM_COMMAND:
        if (wParam == IDC_GAUGE_PERCENT)
            SendMessage(gauge, WM_CLOSE, 0, 0);
        else if (wParam == IDC_GAUGE_HELP)
            ShowHelp(gauge);
        return FALSE;
    case WM_CLOSE:
        DestroyWindow(gauge);
        return FALSE;
    case WM_DESTROY:
        Ended(gauge);
        return FALSE;
    default:
        return FALSE;
    }
}

HWND OpenPositionGauge() {
    return CreateDialog(LibraryInstance, "DLG_POS", HelpContext().hwndContext, POSDLGPROC);
}
