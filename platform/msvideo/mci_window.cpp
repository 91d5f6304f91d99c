// The MCI window of Video for Windows: a child window that "opens" a media file, shows a
// face for it, plays it for the file's length with its position moving along the play bar,
// and records what it is asked (see vfw.h). Nothing is decoded.
#include <vfw.h>

#include "../kernel/reset.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace {

constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
constexpr int kPlayBarHeight = 26;
constexpr int kMenuButtonWidth = 20;
constexpr DWORD kUnknownLengthMs = 10000;
constexpr UINT kPositionTimer = 1;
constexpr UINT kPositionTimerMs = 100;
constexpr int kThumbWidth = 7;

// The clock time at which position 0 of the playing film went by, per window.
std::map<WORD, DWORD> &StartTimes() {
    static std::map<WORD, DWORD> times;
    return times;
}

std::vector<win16::MciWindowRecord> &Records() {
    static std::vector<win16::MciWindowRecord> records;
    return records;
}

win16::internal::ResetHook resetRecords{[] {
    Records().clear();
    StartTimes().clear();
}};

win16::MciWindowRecord *RecordOf(HWND window) {
    auto &records = Records();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->window == window && !it->destroyed)
            return &*it;
    return nullptr;
}

bool FileExists(const std::string &file) {
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

DWORD Le32(const unsigned char *p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// The length of a RIFF file's media in milliseconds, from its first 64 KB: an AVI film's main
// header (microseconds a frame times the frames), a WAVE sound's format and data (the data's
// bytes at the format's bytes a second); 0 when the file holds neither.
DWORD RiffLength(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b(65536);
    in.read(reinterpret_cast<char *>(b.data()), std::streamsize(b.size()));
    size_t size = size_t(in.gcount());
    if (size < 12 || std::memcmp(b.data(), "RIFF", 4) != 0)
        return 0;
    bool avi = std::memcmp(b.data() + 8, "AVI ", 4) == 0, wave = std::memcmp(b.data() + 8, "WAVE", 4) == 0;
    DWORD bytesPerSecond = 0;
    // The chunks one after another; a LIST's are walked into.
    for (size_t at = 12; at + 8 <= size;) {
        const unsigned char *chunk = b.data() + at;
        DWORD length = Le32(chunk + 4);
        if (std::memcmp(chunk, "LIST", 4) == 0) {
            at += 12;
            continue;
        }
        size_t data = at + 8;
        if (avi && std::memcmp(chunk, "avih", 4) == 0 && length >= 20 && data + 20 <= size)
            return DWORD(std::min<unsigned long long>(
                0xFFFFFFFFull, (unsigned long long)Le32(b.data() + data) * Le32(b.data() + data + 16) / 1000));
        if (wave && std::memcmp(chunk, "fmt ", 4) == 0 && length >= 12 && data + 12 <= size)
            bytesPerSecond = Le32(b.data() + data + 8);
        if (wave && std::memcmp(chunk, "data", 4) == 0 && bytesPerSecond > 0)
            return DWORD(std::min<unsigned long long>(0xFFFFFFFFull, (unsigned long long)length * 1000 / bytesPerSecond));
        at = data + length + (length & 1);
        if (at < data) // a length that runs past the end
            break;
    }
    return 0;
}

// The trackbar of the play bar, in client coordinates: its channel from left to right at
// the middle of the bar, between the play button and the menu button.
struct Track {
    int left, right, middle;
};
Track TrackOf(const win16::MciWindowRecord &record, const RECT &client) {
    int right = client.right - ((record.style & MCIWNDF_NOMENU) ? 6 : kMenuButtonWidth + 9);
    return Track{kPlayBarHeight + 6, std::max(kPlayBarHeight + 7, right), kPictureHeight + kPlayBarHeight / 2};
}
int ThumbCentre(const win16::MciWindowRecord &record, const Track &t) {
    if (record.length == 0)
        return t.left;
    return t.left + int((long long)(t.right - t.left) * std::min(record.position, record.length) / record.length);
}

void DrawTrack(HDC dc, const win16::MciWindowRecord &record, const RECT &client) {
    Track t = TrackOf(record, client);
    // The channel: a sunken groove, shadow grey over white.
    RECT groove{int16_t(t.left), int16_t(t.middle - 2), int16_t(t.right), int16_t(t.middle)};
    HBRUSH shadow = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &groove, shadow);
    RECT light{int16_t(t.left), int16_t(t.middle), int16_t(t.right), int16_t(t.middle + 2)};
    FillRect(dc, &light, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The thumb at the position: a raised grey box.
    int x = ThumbCentre(record, t) - kThumbWidth / 2;
    RECT thumb{int16_t(x), int16_t(t.middle - 7), int16_t(x + kThumbWidth), int16_t(t.middle + 7)};
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &thumb, face);
    RECT top{thumb.left, thumb.top, int16_t(thumb.right - 1), int16_t(thumb.top + 1)};
    RECT left{thumb.left, thumb.top, int16_t(thumb.left + 1), int16_t(thumb.bottom - 1)};
    FillRect(dc, &top, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT bottom{thumb.left, int16_t(thumb.bottom - 1), thumb.right, thumb.bottom};
    RECT right{int16_t(thumb.right - 1), thumb.top, thumb.right, thumb.bottom};
    FillRect(dc, &bottom, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(face);
    DeleteObject(shadow);
}

// Where the trackbar stands: what a move of the position paints again.
RECT TrackArea(const win16::MciWindowRecord &record, HWND window) {
    RECT client;
    GetClientRect(window, &client);
    Track t = TrackOf(record, client);
    return RECT{int16_t(t.left - kThumbWidth), int16_t(kPictureHeight), int16_t(t.right + kThumbWidth),
                int16_t(kPictureHeight + kPlayBarHeight)};
}

// The play button at the left end of the play bar, in client coordinates.
RECT PlayButton() {
    return RECT{0, kPictureHeight, kPlayBarHeight, kPictureHeight + kPlayBarHeight};
}

// The menu button at the right end of the play bar, in client coordinates.
RECT MenuButton(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return RECT{static_cast<int16_t>(client.right - kMenuButtonWidth - 3), kPictureHeight + 3,
                static_cast<int16_t>(client.right - 3), static_cast<int16_t>(client.bottom - 3)};
}

// The commands of the window's menu.
constexpr UINT kMenuPlay = 1, kMenuRepeat = 2, kMenuClose = 3;

// The menu button's menu, as far as this window can do it: Play (Stop while it plays),
// Repeat (checked while it repeats), Close (the file). It drops below the button.
void TrackWindowMenu(HWND window, const win16::MciWindowRecord &record) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING | (record.opened ? MF_ENABLED : MF_GRAYED), kMenuPlay,
               record.playing ? "&Stop" : "&Play");
    AppendMenu(menu, MF_STRING | (record.repeat ? MF_CHECKED : MF_UNCHECKED), kMenuRepeat, "&Repeat");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | (record.opened ? MF_ENABLED : MF_GRAYED), kMenuClose, "&Close");
    RECT button = MenuButton(window);
    POINT at{button.left, button.bottom};
    ClientToScreen(window, &at);
    TrackPopupMenu(menu, TPM_LEFTALIGN, at.x, at.y, 0, window, nullptr);
    DestroyMenu(menu);
}

// A play triangle pointing right, drawn as vertical lines that shorten toward its tip.
void DrawPlayTriangle(HDC dc, int left, int top, int height) {
    for (int i = 0; i <= height / 2; ++i) {
        MoveTo(dc, left + i, top + i);
        LineTo(dc, left + i, top + height - i);
    }
}

void PaintFace(HWND window, HDC dc) {
    const win16::MciWindowRecord *record = RecordOf(window);
    RECT client;
    GetClientRect(window, &client);

    RECT picture{0, 0, static_cast<int16_t>(client.right),
                 static_cast<int16_t>(client.bottom < kPictureHeight ? client.bottom : kPictureHeight)};
    HBRUSH dark = CreateSolidBrush(RGB(32, 32, 32));
    FillRect(dc, &picture, dark);
    DeleteObject(dark);
    if (record) {
        HFONT oldFont = SelectObject(dc, static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        DrawText(dc, record->file.c_str(), -1, &picture,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, oldFont);
    }

    if (!record || (record->style & MCIWNDF_NOPLAYBAR) || client.bottom <= kPictureHeight)
        return;
    RECT bar{0, kPictureHeight, client.right, client.bottom};
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &bar, grey);
    DeleteObject(grey);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // The play button: a triangle, or while the film plays a square that stops it.
    if (record->playing) {
        RECT stop{8, kPictureHeight + 7, 8 + kPlayBarHeight - 14, kPictureHeight + kPlayBarHeight - 7};
        FillRect(dc, &stop, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    } else {
        DrawPlayTriangle(dc, 8, kPictureHeight + 6, kPlayBarHeight - 12);
    }
    if (!(record->style & MCIWNDF_NOMENU)) {
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        RECT button = MenuButton(window);
        Rectangle(dc, button.left, button.top, button.right, button.bottom);
        // Its mark: a small triangle pointing down.
        int middle = (button.left + button.right) / 2, top = (button.top + button.bottom) / 2 - 2;
        for (int i = 0; i < 4; ++i) {
            MoveTo(dc, middle - 3 + i, top + i);
            LineTo(dc, middle + 4 - i, top + i);
        }
        SelectObject(dc, oldBrush);
    }
    SelectObject(dc, oldPen);
    DrawTrack(dc, *record, client);
}

// The position follows the clock while the film plays; at the end it starts again
// (repeating) or stops there.
void FollowClock(HWND window, win16::MciWindowRecord &record) {
    if (!record.playing)
        return;
    DWORD now = GetTickCount();
    DWORD &start = StartTimes()[WORD(window)];
    RECT before = TrackArea(record, window);
    DWORD elapsed = now - start;
    if (record.length == 0 || elapsed < record.length) {
        record.position = elapsed;
    } else if (record.repeat) {
        record.position = elapsed % record.length;
        start = now - record.position;
    } else {
        record.position = record.length;
        record.playing = false;
        KillTimer(window, kPositionTimer);
        RECT button = PlayButton();
        InvalidateRect(window, &button, FALSE);
    }
    InvalidateRect(window, &before, FALSE);
}

void StartPlaying(HWND window, win16::MciWindowRecord &record) {
    if (record.position >= record.length)
        record.position = 0; // a film at its end plays from the start
    record.playing = true;
    StartTimes()[WORD(window)] = GetTickCount() - record.position;
    SetTimer(window, kPositionTimer, kPositionTimerMs, nullptr);
    RECT area = TrackArea(record, window);
    InvalidateRect(window, &area, FALSE);
}

void StopPlaying(HWND window, win16::MciWindowRecord &record) {
    FollowClock(window, record);
    record.playing = false;
    KillTimer(window, kPositionTimer);
}

// The client area the face needs, with the frame of the window's style around it.
int FaceHeight(DWORD style) {
    return kPictureHeight + ((style & MCIWNDF_NOPLAYBAR) ? 0 : kPlayBarHeight);
}

void SizeToFace(HWND window, DWORD style) {
    const int height = FaceHeight(style);
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    const int extraX = (frame.right - frame.left) - client.right;
    const int extraY = (frame.bottom - frame.top) - client.bottom;
    POINT place{frame.left, frame.top};
    ScreenToClient(GetParent(window), &place);
    MoveWindow(window, place.x, place.y, kPictureWidth + extraX, height + extraY, TRUE);
}

LRESULT CALLBACK MciWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    win16::MciWindowRecord *record = RecordOf(window);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        PaintFace(window, dc);
        EndPaint(window, &ps);
        return 0;
    }
    case MCIWNDM_SETREPEAT:
        if (record)
            record->repeat = lParam != 0;
        return 0;
    case MCI_PLAY:
        if (!record)
            return 1;
        ++record->plays;
        if (!record->opened)
            return 1;
        if (!record->playing)
            StartPlaying(window, *record);
        return 0;
    case WM_TIMER:
        if (record && wParam == kPositionTimer)
            FollowClock(window, *record);
        return 0;
    case WM_LBUTTONDOWN: {
        // A press on the play button starts the film (as MCI_PLAY does) or stops it; one on
        // the menu button (without MCIWNDF_NOMENU) opens the window's menu.
        POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        RECT button = PlayButton();
        RECT menuButton = MenuButton(window);
        if (record && !(record->style & (MCIWNDF_NOPLAYBAR | MCIWNDF_NOMENU)) && PtInRect(&menuButton, at)) {
            TrackWindowMenu(window, *record);
            return 0;
        }
        if (!record || (record->style & MCIWNDF_NOPLAYBAR) || !PtInRect(&button, at))
            return 0;
        if (record->playing)
            StopPlaying(window, *record);
        else
            SendMessage(window, MCI_PLAY, 0, 0);
        InvalidateRect(window, &button, FALSE);
        return 0;
    }
    case WM_COMMAND:
        if (!record || lParam != 0)
            return 0;
        if (wParam == kMenuPlay && record->playing)
            record->playing = false;
        else if (wParam == kMenuPlay)
            SendMessage(window, MCI_PLAY, 0, 0);
        else if (wParam == kMenuRepeat)
            SendMessage(window, MCIWNDM_SETREPEAT, 0, record->repeat ? 0 : 1);
        else if (wParam == kMenuClose)
            record->opened = record->playing = false;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_CLOSE:
        if (record) {
            ++record->closes;
            record->opened = false;
            StopPlaying(window, *record);
        }
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        if (record)
            record->destroyed = true;
        break;
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void RegisterMciClass() {
    WNDCLASS existing;
    if (GetClassInfo(HINSTANCE{}, MCIWND_WINDOW_CLASS, &existing))
        return;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = MciWndProc;
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.lpszClassName = MCIWND_WINDOW_CLASS;
    RegisterClass(&wc);
}

} // namespace

HWND MCIWndCreate(HWND hwndParent, HINSTANCE hInstance, DWORD dwStyle, LPCSTR szFile) {
    if (!IsWindow(hwndParent))
        return HWND{};
    RegisterMciClass();
    const DWORD style = dwStyle | WS_CHILD;
    const std::string file = szFile ? szFile : "";
    // The record exists before the window, so that its first messages find it.
    win16::MciWindowRecord record;
    record.parent = hwndParent;
    record.instance = hInstance;
    record.style = dwStyle;
    record.file = file;
    record.opened = FileExists(file);
    if (record.opened) {
        record.length = RiffLength(file);
        if (record.length == 0)
            record.length = kUnknownLengthMs;
    }
    Records().push_back(record);
    const size_t index = Records().size() - 1;
    // Made at the face's size first, so that the frame's width can be measured around it.
    HWND window = CreateWindow(MCIWND_WINDOW_CLASS, file.c_str(), style, 0, 0, kPictureWidth,
                               FaceHeight(style), hwndParent, HMENU{}, hInstance, nullptr);
    if (!window) {
        Records().erase(Records().begin() + static_cast<long>(index));
        return HWND{};
    }
    Records()[index].window = window;
    SizeToFace(window, style);
    return window;
}

namespace win16 {

const std::vector<MciWindowRecord> &MciWindows() { return Records(); }

void ForgetDestroyedMciWindows() {
    std::erase_if(Records(), [](const MciWindowRecord &r) { return r.destroyed; });
}

const MciWindowRecord *FindMciWindow(HWND window) {
    auto &records = Records();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->window == window)
            return &*it;
    return nullptr;
}

} // namespace win16
