/*
 * Makes and frees the media records and holds the single list they are kept in. RemoveMedia only
 * unlinks a record; its caller must then free it.
 */
#include "media/media_state.h"

#include <new>

MediaTableValues MediaTable;

MediaState *NewMediaState(HWND window, LPCSTR options, LPCSTR file) {
    auto *state = new (std::nothrow) MediaState{window, HWND{}, 0, 0, 0, nullptr, nullptr};
    if (!state)
        return nullptr;
    state->options = CopyOnHeap(options);
    state->file = CopyOnHeap(file);
    // Either copy may be missing here; FreeMediaState still works, since delete[] ignores null.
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

bool AppendMedia(MediaState *state) { return MediaTable.Append(state); }
MediaState *FindMedia(HWND window) { return MediaTable.Find(window); }
MediaState *RemoveMedia(HWND window) { return MediaTable.Remove(window); }
