// The MCI window of Video for Windows: a child window that "opens" a media file, shows a
// face for it and records what it is asked (see vfw.h). Nothing is decoded.
#include <vfw.h>

#include "../kernel/reset.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
constexpr int kPlayBarHeight = 26;
constexpr int kMenuButtonWidth = 20;

std::vector<win16::MciWindowRecord> &Records() {
    static std::vector<win16::MciWindowRecord> records;
    return records;
}

win16::internal::ResetHook resetRecords{[] { Records().clear(); }};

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

// The play button at the left end of the play bar, in client coordinates.
RECT PlayButton() {
    return RECT{0, kPictureHeight, kPlayBarHeight, kPictureHeight + kPlayBarHeight};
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
        Rectangle(dc, client.right - kMenuButtonWidth - 3, kPictureHeight + 3, client.right - 3,
                  client.bottom - 3);
        SelectObject(dc, oldBrush);
    }
    SelectObject(dc, oldPen);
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
        record->playing = true;
        return 0;
    case WM_LBUTTONDOWN: {
        // A press on the play button starts the film (as MCI_PLAY does) or stops it.
        POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        RECT button = PlayButton();
        if (!record || (record->style & MCIWNDF_NOPLAYBAR) || !PtInRect(&button, at))
            return 0;
        if (record->playing)
            record->playing = false;
        else
            SendMessage(window, MCI_PLAY, 0, 0);
        InvalidateRect(window, &button, FALSE);
        return 0;
    }
    case WM_CLOSE:
        if (record) {
            ++record->closes;
            record->opened = false;
            record->playing = false;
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
