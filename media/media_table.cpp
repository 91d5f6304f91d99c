#include "media/media_state.h"

#include <cstring>
#include <new>

MediaTableValues MediaTable;

namespace {

char *CopyOnHeap(LPCSTR text) {
    size_t length = std::strlen(text);
    char *copy = new (std::nothrow) char[length + 1];
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

// The records of media windows still alive when the library's memory goes at unload.
struct MediaTableRelease {
    ~MediaTableRelease() {
        for (int i = 0; i < MediaTable.count; ++i) {
            FreeMediaState(MediaTable.entries[i]);
            MediaTable.entries[i] = nullptr;
        }
        MediaTable.count = 0;
    }
} mediaTableRelease;

} // namespace

MediaState *NewMediaState(HWND window, LPCSTR options, LPCSTR file) {
    auto *state = new (std::nothrow) MediaState{window, HWND{}, 0, 0, 0, nullptr, nullptr};
    if (!state)
        return nullptr;
    state->options = CopyOnHeap(options);
    state->file = CopyOnHeap(file);
    if (!state->options || !state->file) {
        FreeMediaState(state);
        return nullptr;
    }
    return state;
}

void FreeMediaState(MediaState *state) {
    if (!state)
        return;
    delete[] state->options;
    delete[] state->file;
    delete state;
}

bool AppendMedia(MediaState *state) {
    if (MediaTable.count >= kMediaTableSize)
        return false;
    MediaTable.entries[MediaTable.count++] = state;
    return true;
}

MediaState *FindMedia(HWND window) {
    for (int i = 0; i < MediaTable.count; ++i)
        if (MediaTable.entries[i]->window == window)
            return MediaTable.entries[i];
    return nullptr;
}

MediaState *RemoveMedia(HWND window) {
    for (int i = 0; i < MediaTable.count; ++i) {
        MediaState *state = MediaTable.entries[i];
        if (state->window != window)
            continue;
        for (int j = i + 1; j < MediaTable.count; ++j)
            MediaTable.entries[j - 1] = MediaTable.entries[j];
        MediaTable.entries[--MediaTable.count] = nullptr;
        return state;
    }
    return nullptr;
}
