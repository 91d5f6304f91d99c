/*
 * Makes a child window of a library's class under one shared topic window, then questions it by
 * message: EWM_QUERYSIZE fills a size record in place, while EWM_RENDER answers with a bitmap.
 */
#include "embedded_window.h"

#include "fuzz_support.h"

#include <helpext.h>

namespace qvfuzz {

HWND TopicWindow() {
    static HWND topic = MakeWindow("Topic");
    return topic;
}

HWND CreateEmbedded(HINSTANCE library, const char *className, const std::string &authorData) {
    HWND topic = TopicWindow();
    EWDATA data{};
    DWORD version = GetVersion();
    // GetVersion keeps the major version in the low byte of its low word and the minor in the high
    // byte: 0x0A03 gives 3 and 10.
    data.majorVersion = LOBYTE(LOWORD(version));
    data.minorVersion = HIBYTE(LOWORD(version));
    data.helpFile = "HELP.HLP";
    data.authorData = authorData.c_str();
    // The record is read during creation only.
    return CreateWindow(className, "", WS_CHILD | WS_VISIBLE, 4, 4, 0, 0, topic, static_cast<HMENU>(0x200),
                        library, &data);
}

EmbeddedSize QueryEmbeddedSize(HWND window, HDC target) {
    // Starts as 0 x 0, which is what the caller sees if the window writes nothing.
    EmbeddedSize size;
    SendMessage(window, EWM_QUERYSIZE, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&size));
    return size;
}

bool RenderEmbedded(HWND window, HDC page) {
    RENDERREQUEST request{};
    SetRect(&request.rect, 50, 50, 60, 60);
    request.hdc = page;
    auto picture = static_cast<HBITMAP>(static_cast<WORD>(
        SendMessage(window, EWM_RENDER, CF_BITMAP, reinterpret_cast<LPARAM>(&request))));
    if (picture == HBITMAP{})
        return false;
    // The picture belongs to the asker, so each one is deleted here.
    DeleteObject(static_cast<HGDIOBJ>(picture));
    return true;
}

} // namespace qvfuzz
