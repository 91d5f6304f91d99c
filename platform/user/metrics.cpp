// System metrics and colours of a VGA screen (96 dots per inch): those of Windows 3.1 and its
// default colour scheme, and on a Windows 95 stand-in (a version from 3.53 on, as Windows 95
// reports 3.95) those of Windows 95 and its "Windows Standard" scheme, with the colours of
// three-dimensional elements (COLOR_3DDKSHADOW, COLOR_3DLIGHT) and of tool tips that Windows
// 3.1 does not have (0 there).
#include <win16/host.h>
#include <win16/user.h>

#include "window_internal.h"

namespace win16::internal {

bool Windows95Look() {
    const Settings &s = GetSettings();
    return s.versionMajor > 3 || (s.versionMajor == 3 && s.versionMinor > 52);
}

} // namespace win16::internal

using win16::internal::Windows95Look;

int GetSystemMetrics(int nIndex) {
    const bool w95 = Windows95Look();
    switch (nIndex) {
    case SM_CXSCREEN:
        return win16::GetSettings().screenWidth;
    case SM_CYSCREEN:
        return win16::GetSettings().screenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return w95 ? 16 : 17;
    case SM_CYCAPTION:
        return w95 ? 19 : 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return w95 ? 3 : 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return w95 ? 19 : 18;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return w95 ? 18 : 19;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return w95 ? 2 : 0;
    case SM_CXMINTRACK: // the frame and the caption's three boxes
        return 2 * GetSystemMetrics(SM_CXFRAME) + 3 * GetSystemMetrics(SM_CXSIZE);
    case SM_CYMINTRACK: // the frame and the caption
        return 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    default:
        return 0;
    }
}

namespace {

// The colours of Windows 3.1's default scheme, by index.
DWORD Windows31Colour(int nIndex) {
    switch (nIndex) {
    case COLOR_SCROLLBAR: return RGB(192, 192, 192);
    case COLOR_BACKGROUND: return RGB(192, 192, 192);
    case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION: return RGB(255, 255, 255);
    case COLOR_MENU: return RGB(255, 255, 255);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_INACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_APPWORKSPACE: return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(192, 192, 192);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    default: return 0;
    }
}

// Windows 95's "Windows Standard" scheme: where it differs from Windows 3.1's, and the
// colours Windows 3.1 does not have.
DWORD Windows95Colour(int nIndex) {
    switch (nIndex) {
    case COLOR_BACKGROUND: return RGB(0, 128, 128);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_MENU: return RGB(192, 192, 192);
    case COLOR_APPWORKSPACE: return RGB(128, 128, 128);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(192, 192, 192);
    case COLOR_3DDKSHADOW: return RGB(0, 0, 0);
    case COLOR_3DLIGHT: return RGB(192, 192, 192);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return Windows31Colour(nIndex);
    }
}

} // namespace

DWORD GetSysColor(int nIndex) { return Windows95Look() ? Windows95Colour(nIndex) : Windows31Colour(nIndex); }
