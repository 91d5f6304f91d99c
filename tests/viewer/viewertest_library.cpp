// A test extension library: it records every notification, call and embedded-window message
// it gets, one line each, in viewertest.log in the Windows directory (so the record outlives
// the library). Its answer to DW_WHATMSG is read from viewertest.ini, section [Library],
// key "Answer" (default 0x17).
#include <helpext.h>
#include <win16/module.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Stays null until a DW_CALLBACKS notification brings a table; TESTSEND checks it before calling.
HELPAPIPROC api = nullptr;

std::string LogPath() {
    char dir[260] = "";
    GetWindowsDirectory(dir, sizeof dir);
    return std::string(dir) + "/viewertest.log";
}

// Opens, appends and closes for each line, so a line is handed to the file system before the next
// step runs. If the file can't be opened, the line is dropped silently.
void Record(const std::string &line) {
    if (FILE *f = std::fopen(LogPath().c_str(), "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

std::string Num(long long v) { return std::to_string(v); }

// The message value is the array index, so the order of the names must follow the DW_ values from
// 0 up to DW_CALLBACKS. WORD is unsigned, so the upper bound is the only check needed.
const char *NotificationName(WORD message) {
    static const char *const names[] = {"NOTUSED", "WHATMSG", "MINMAX", "SIZE", "INIT", "TERM",
                                        "STARTJUMP", "ENDJUMP", "CHGFILE", "ACTIVATE", "CALLBACKS"};
    return message <= DW_CALLBACKS ? names[message] : "OTHER";
}

// Laid directly over the memory that lParam points to, so the order and width of the fields
// matter.
struct QuerySize {
    WORD width;
    WORD height;
};

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        auto *cs = reinterpret_cast<CREATESTRUCT *>(lParam);
        // The window must be created with an EWDATA as its creation parameter, since the fields
        // are read without a null check.
        auto *data = static_cast<const EWDATA *>(cs->lpCreateParams);
        char parentClass[64] = "";
        GetClassName(GetParent(hwnd), parentClass, sizeof parentClass);
        Record("create class=" + std::string(cs->lpszClass ? cs->lpszClass : "") +
               " major=" + Num(data->majorVersion) + " minor=" + Num(data->minorVersion) +
               " file=" + data->helpFile + " data=" + data->authorData + " parent=" + parentClass);
        return 0;
    }
    case EWM_QUERYSIZE: {
        auto *size = reinterpret_cast<QuerySize *>(lParam);
        size->width = 120;
        size->height = 30;
        Record("querysize dpi=" + Num(GetDeviceCaps(static_cast<HDC>(wParam), LOGPIXELSX)));
        return 1;
    }
    case EWM_RENDER: {
        // A red picture of the size asked for, matching the device context given.
        auto *request = reinterpret_cast<const RENDERREQUEST *>(lParam);
        const RECT &r = request->rect;
        Record("render format=" + Num(wParam) + " rect=" + Num(r.left) + "," + Num(r.top) + "," +
               Num(r.right) + "," + Num(r.bottom) + " dpi=" + Num(GetDeviceCaps(request->hdc, LOGPIXELSX)));
        // Other formats are logged but get no picture.
        if (wParam != CF_BITMAP)
            return 0;
        int w = r.right - r.left, h = r.bottom - r.top;
        // Made from the request's context, because a new memory context holds a monochrome bitmap
        // and would yield a monochrome picture.
        HBITMAP picture = CreateCompatibleBitmap(request->hdc, w, h);
        HDC dc = CreateCompatibleDC(request->hdc);
        HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(picture));
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // The picture has its own origin: a rect of 10,5,130,35 gives a fill of 0,0,120,30.
        RECT all{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
        FillRect(dc, &all, red);
        DeleteObject(static_cast<HGDIOBJ>(red));
        // The picture must be out of the context before the context goes, so that the receiver can
        // select it elsewhere.
        SelectObject(dc, old);
        DeleteDC(dc);
        // The bitmap is not deleted here; the receiver of the handle has to free it.
        return static_cast<LRESULT>(static_cast<WORD>(picture));
    }
    case WM_DESTROY:
        Record("destroy");
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

WORD Start(HINSTANCE instance, WORD, WORD, LPSTR) {
    WNDCLASS wc{};
    // A global class can be used by windows that other modules create.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "VTWIN";
    RegisterClass(&wc);
    return 1;
}

} // namespace

WIN16_MODULE("VIEWERTEST", Start, 0, nullptr)

extern "C" {

// The meaning of param1 depends on the message: a callback table, a file name or a plain number.
// The line is recorded before any answer is worked out.
LONG LDLLHANDLER(WORD message, LPARAM param1, LPARAM param2) {
    std::string line = std::string("notify ") + NotificationName(message);
    if (message == DW_CALLBACKS) {
        auto *table = reinterpret_cast<HELPCALLBACK *>(param1);
        // A null table clears an earlier pointer.
        api = table ? reinterpret_cast<HELPAPIPROC>(table[HE_API]) : nullptr;
        line += api ? " api=set" : " api=none";
    } else if (message == DW_CHGFILE) {
        line += std::string(" file=") + reinterpret_cast<const char *>(param1);
    } else if (message == DW_ENDJUMP || message == DW_MINMAX || message == DW_ACTIVATE) {
        line += " p1=" + Num(static_cast<LONG>(param1));
    }
    (void)param2;
    Record(line);
    if (message == DW_WHATMSG) {
        char ini[300];
        char dir[260] = "";
        GetWindowsDirectory(dir, sizeof dir);
        std::snprintf(ini, sizeof ini, "%s/viewertest.ini", dir);
        // Read anew at each DW_WHATMSG, so an edited answer takes effect at the next query.
        return static_cast<LONG>(GetPrivateProfileInt("Library", "Answer", 0x17, ini));
    }
    return 1;
}

// One routine for each argument width.
WORD TESTU(WORD v) { Record("call TESTU " + Num(v)); return 0; }
// The signed type shows in the log: the bits 0xFFFF print as -1 here but as 65535 in TESTU.
WORD TESTI(int16_t v) { Record("call TESTI " + Num(v)); return 0; }
WORD TESTBIGU(DWORD v) { Record("call TESTBIGU " + Num(v)); return 0; }
WORD TESTBIGI(LONG v) { Record("call TESTBIGI " + Num(v)); return 0; }
WORD TESTS(LPCSTR v) { Record(std::string("call TESTS ") + v); return 0; }
void TESTV(void) { Record("call TESTV"); }
WORD TESTMIX(WORD a, LONG b, LPCSTR c, int16_t d, DWORD e) {
    Record("call TESTMIX " + Num(a) + " " + Num(b) + " " + c + " " + Num(d) + " " + Num(e));
    return 0;
}

// Sends a macro to the viewer through HE_API, as the system's libraries do.
WORD TESTSEND(LPCSTR helpFile, LPCSTR macro) {
    // Anything recorded while the api call runs lands between the begin and end lines, which tells
    // nested work from later work.
    Record("send begin");
    if (api != nullptr)
        api(helpFile, HELP_COMMAND, reinterpret_cast<LPARAM>(macro));
    else
        Record("send without api");
    Record("send end");
    return 0;
}

} // extern "C"
