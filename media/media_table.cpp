/*
 * Makes and frees the media windows' records and keeps them in one shared list. NewMediaState does
 * not list the record: its caller appends it, or frees it when the list is full. RemoveMedia only
 * unlinks a record, so its result goes on to FreeMediaState, which accepts null.
 */
#include "media/media_state.h"

#include <new>

MediaTableValues MediaTable;

namespace {

// The records of media windows still alive when the library's memory goes at unload.
struct MediaTableRelease {
    ~MediaTableRelease() { MediaTable.Clear(FreeMediaState); }
} mediaTableRelease;

} // namespace

MediaState *NewMediaState(HWND window, LPCSTR options, LPCSTR file) {
    auto *state = new (std::nothrow) MediaState{window, HWND{}, 0, 0, 0, nullptr, nullptr};
    if (!state)
        return nullptr;
    state->options = CopyOnHeap(options);
    state->file = CopyOnHeap(file);
    // One copy may have succeeded; FreeMediaState releases it, and delete[] ignores the null one.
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
