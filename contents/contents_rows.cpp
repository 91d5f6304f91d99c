#include "contents/contents_rows.h"

#include "contents/contents_file.h"
#include "host/globals.h"
#include "host/task_record.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kIndentWidth = 30;
constexpr int kDrawnLevels = 10; // deeper levels are drawn as level 1

void DeletePicture(HBITMAP &picture) {
    if (picture != HBITMAP{})
        DeleteObject(picture);
    // Nulling the handle makes a repeated delete do nothing and lets DrawPicture skip the picture.
    picture = HBITMAP{};
}

// Copies the picture at its full size, converted to the row's logical units.
void DrawPicture(HDC hdc, HBITMAP picture, int x, int y) {
    BITMAP info{};
    if (picture == HBITMAP{} || GetObject(picture, sizeof info, &info) == 0)
        return;
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP previous = SelectObject(memory, picture);
    POINT size{info.bmWidth, info.bmHeight};
    DPtoLP(hdc, &size, 1);
    BitBlt(hdc, x, y, size.x, size.y, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while selected into a device context, so it is deselected here
    // for DeletePicture to succeed later.
    SelectObject(memory, previous);
    DeleteDC(memory);
}

} // namespace

void TakeContentsPictures() {
    TaskRecord &task = CurrentTaskRecord();
    if (task.PictureUsers++ != 0)
        return;
    task.Pictures.open = LoadBitmap(LibraryInstance, "OPEN");
    task.Pictures.closed = LoadBitmap(LibraryInstance, "CLOSED");
    task.Pictures.topic = LoadBitmap(LibraryInstance, "TOPIC");
}

void GiveBackContentsPictures() {
    TaskRecord &task = CurrentTaskRecord();
    if (task.PictureUsers == 0 || --task.PictureUsers != 0)
        return;
    DeletePicture(task.Pictures.open);
    DeletePicture(task.Pictures.closed);
    DeletePicture(task.Pictures.topic);
}

void DrawContentsRow(const DRAWITEMSTRUCT &item) {
    const TaskRecord &task = CurrentTaskRecord();
    const ContentsState &w = task.Contents;
    const ContentsPictures &pictures = task.Pictures;
    if (w.RowText == nullptr || item.itemID >= w.RowCount)
        return;
    HDC hdc = item.hDC;
    int saved = SaveDC(hdc);

    // The level, topic or book, and title are read from the whole stored line, as the
    // dialog acts on it; the title drawn is cut to the drawing buffer.
    LPCSTR line = w.RowText[item.itemID];
    WORD entry = w.RowEntry[item.itemID];
    int level = std::abs(w.EntryLevel[entry]);
    if (level < 1 || level > kDrawnLevels)
        level = 1;
    int indent = level - 1;
    HBITMAP picture = TargetOf(line) != nullptr ? pictures.topic
                      : w.EntryLevel[entry] > 0 ? pictures.open
                                                 : pictures.closed;
    StoredTitle stored = TitleOf(line);
    char title[kDrawLineSize];
    size_t kept = stored.length < sizeof title - 1 ? stored.length : sizeof title - 1;
    std::memcpy(title, stored.text, kept);
    title[kept] = '\0';

    SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    int width = LOWORD(GetTextExtent(hdc, title, static_cast<int>(std::strlen(title))));
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    SetBkColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

    int textLeft = item.rcItem.left + kIndentWidth * (indent + 1);
    RECT background{static_cast<int16_t>(textLeft), item.rcItem.top,
                    static_cast<int16_t>(textLeft + width + 3), item.rcItem.bottom};
    ExtTextOut(hdc, textLeft, item.rcItem.top + 1, ETO_OPAQUE, &background, title,
               static_cast<UINT>(std::strlen(title)), nullptr);
    DrawPicture(hdc, picture, item.rcItem.left + kIndentWidth * indent + 5, item.rcItem.top + 2);
    RestoreDC(hdc, saved);
}
