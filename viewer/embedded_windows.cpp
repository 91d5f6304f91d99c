#include "embedded_windows.h"

#include "viewer.h"

#include <algorithm>

namespace viewer {
namespace {

constexpr int kEmbeddedIdBase = 0x200;

// The size an embedded window answers to EWM_QUERYSIZE: two words.
struct QuerySize {
    WORD width;
    WORD height;
};

WindowSize AskSize(HWND hwnd, HDC dc) {
    QuerySize size{0, 0};
    SendMessage(hwnd, EWM_QUERYSIZE, static_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&size));
    return {size.width, size.height};
}

// Moves an embedded window to (x, y) with the size it answered, cut where its rectangle
// would pass the largest 16-bit coordinate (a wider window would wrap to a negative right
// edge); a size above 32,767 in the answer's words counts as 32,767, and a place beyond the
// 16-bit coordinates (far outside a scrolled window) is put at their end. A window that stands
// there already does not move.
void PlaceWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    constexpr int kLargest = 0x7FFF, kSmallest = -0x8000;
    x = std::clamp(x, kSmallest, kLargest);
    y = std::clamp(y, kSmallest, kLargest);
    width = std::max(0, std::min({width, kLargest, kLargest - std::max(x, 0)}));
    height = std::max(0, std::min({height, kLargest, kLargest - std::max(y, 0)}));
    RECT now;
    GetWindowRect(hwnd, &now);
    POINT corner{now.left, now.top};
    if (HWND parent = GetParent(hwnd); parent != HWND{})
        ScreenToClient(parent, &corner);
    if (corner.x == x && corner.y == y && now.right - now.left == width && now.bottom - now.top == height)
        return;
    MoveWindow(hwnd, x, y, width, height, repaint);
}

} // namespace

void EmbeddedWindows::Create(Instance &owner, const helpproject::Topic &topic,
                             const std::function<HWND(size_t ref)> &parentOf) {
    std::vector<helpproject::EmbeddedWindowRef> refs = topic.windows; // loading may reenter
    const int margin = 4; // placed by the layout once all are made
    DWORD version = GetVersion();
    for (size_t index = 0; index < refs.size(); ++index) {
        const helpproject::EmbeddedWindowRef &ref = refs[index];
        ExtensionLibrary *lib = owner.extensionLibraries().Use(ref.library);
        if (lib == nullptr)
            continue;
        HINSTANCE module = lib->module;
        auto record = std::make_unique<EmbeddedRecord>();
        record->helpFile = owner.helpFile();
        record->authorData = ref.authorData;
        record->data.majorVersion = LOBYTE(LOWORD(version));
        record->data.minorVersion = HIBYTE(LOWORD(version));
        record->data.helpFile = record->helpFile.c_str();
        record->data.authorData = record->authorData.c_str();
        int id = kEmbeddedIdBase + static_cast<int>(windows_.size());
        const HWND parent = parentOf(index);
        HWND hwnd = CreateWindow(ref.className.c_str(), "", WS_CHILD | WS_VISIBLE, margin, margin, 0, 0, parent,
                                 static_cast<HMENU>(id), module, &record->data);
        if (hwnd == HWND{}) {
            owner.Report("Cannot create the embedded window " + ref.className + " of " + ref.library + ".");
            continue;
        }
        HDC dc = GetDC(parent);
        WindowSize size = AskSize(hwnd, dc);
        ReleaseDC(parent, dc);
        if (IsWindow(hwnd))
            PlaceWindow(hwnd, margin, margin, size.width, size.height, FALSE);
        EmbeddedWindow ew;
        ew.hwnd = hwnd;
        ew.ref = ref;
        ew.record = std::move(record);
        ew.width = size.width;
        ew.height = size.height;
        ew.refIndex = index;
        ew.parent = parent;
        windows_.push_back(std::move(ew));
    }
}

void EmbeddedWindows::Destroy() {
    std::vector<EmbeddedWindow> old = std::move(windows_);
    windows_.clear();
    for (auto &ew : old)
        if (ew.hwnd != HWND{} && IsWindow(ew.hwnd))
            DestroyWindow(ew.hwnd);
}

std::vector<WindowSize> EmbeddedWindows::Sizes(size_t refCount) const {
    std::vector<WindowSize> sizes(refCount);
    for (const auto &ew : windows_)
        if (ew.refIndex < sizes.size())
            sizes[ew.refIndex] = {ew.width, ew.height};
    return sizes;
}

std::vector<WindowSize> EmbeddedWindows::SizesFor(HDC dc, size_t refCount) const {
    std::vector<WindowSize> sizes(refCount);
    for (const auto &ew : windows_) {
        WindowSize size = AskSize(ew.hwnd, dc);
        if (ew.refIndex < sizes.size())
            sizes[ew.refIndex] = size;
    }
    return sizes;
}

void EmbeddedWindows::Place(const TopicLayout &layout, HWND parent, int scrollX, int scrollY) const {
    for (const auto &ew : windows_)
        if (ew.parent == parent && ew.refIndex < layout.windows.size() && IsWindow(ew.hwnd))
            PlaceWindow(ew.hwnd, layout.windows[ew.refIndex].x - scrollX, layout.windows[ew.refIndex].y - scrollY,
                        ew.width, ew.height, TRUE);
}

} // namespace viewer
