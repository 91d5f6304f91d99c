// An embedded window made the way the viewer makes one: a child of a topic window, of a
// library's class, with the viewer's creation record holding the author data.
#pragma once

#include <windows.h>

#include <string>

namespace qvfuzz {

struct EmbeddedSize {
    int16_t width = 0, height = 0;
};

// The topic window, the parent of the embedded windows, made at the first call.
HWND TopicWindow();
// Creates the window (0 when it could not be made).
HWND CreateEmbedded(HINSTANCE library, const char *className, const std::string &authorData);
// The size the window answers to EWM_QUERYSIZE on a device context.
EmbeddedSize QueryEmbeddedSize(HWND window, HDC target);
// Asks for the window's picture on a printer page, as printing does, and deletes it; answers
// whether there was one.
bool RenderEmbedded(HWND window, HDC page);

} // namespace qvfuzz
