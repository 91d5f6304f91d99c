// System metrics of a VGA screen under Windows 3.1 and the default colour scheme.
#include <win16/host.h>
#include <win16/user.h>

int GetSystemMetrics(int nIndex) {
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
        return 17;
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 18;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 19;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXMINTRACK: // room for the caption's three boxes and a little of its text
        return 100;
    case SM_CYMINTRACK: // the caption and the sizing frame
        return 28;
    default:
        return 0;
    }
}

DWORD GetSysColor(int nIndex) {
    switch (nIndex) {
    case COLOR_SCROLLBAR:
        return RGB(192, 192, 192);
    case COLOR_BACKGROUND:
        return RGB(192, 192, 192);
    case COLOR_ACTIVECAPTION:
        return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION:
        return RGB(255, 255, 255);
    case COLOR_MENU:
        return RGB(255, 255, 255);
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
        return RGB(0, 0, 0);
    case COLOR_MENUTEXT:
        return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT:
        return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT:
        return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER:
        return RGB(192, 192, 192);
    case COLOR_INACTIVEBORDER:
        return RGB(192, 192, 192);
    case COLOR_APPWORKSPACE:
        return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
        return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_BTNFACE:
        return RGB(192, 192, 192);
    case COLOR_BTNSHADOW:
        return RGB(128, 128, 128);
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_BTNTEXT:
        return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT:
        return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    default:
        return 0;
    }
}
