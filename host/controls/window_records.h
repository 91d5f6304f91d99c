// The list of per-window records that an embedded window class keeps (the button's
// ButtonTable, the media window's MediaTable): pointers in creation order, with a fixed
// capacity, shared by every viewer task that has the library loaded.
#pragma once

#include <windows.h>

#include <cstring>
#include <new>

template <typename Record, int Capacity> struct WindowRecordList {
    WORD count;
    Record *entries[Capacity];

    // Appends at the end; when the list is full nothing is appended and false is answered.
    bool Append(Record *record) {
        if (count >= Capacity)
            return false;
        entries[count++] = record;
        return true;
    }
    // The first record whose window is window; nullptr when there is none.
    Record *Find(HWND window) const {
        for (int i = 0; i < count; ++i)
            if (entries[i]->window == window)
                return entries[i];
        return nullptr;
    }
    // Takes the first record of window out of the list, moving the later ones down one
    // place, and answers it (nullptr when there is none). The caller frees it.
    Record *Remove(HWND window) {
        for (int i = 0; i < count; ++i) {
            Record *record = entries[i];
            if (record->window != window)
                continue;
            for (int j = i + 1; j < count; ++j)
                entries[j - 1] = entries[j];
            entries[--count] = nullptr;
            return record;
        }
        return nullptr;
    }
    // Takes every record out, handing each to release.
    template <typename Release> void Clear(Release release) {
        for (int i = 0; i < count; ++i) {
            release(entries[i]);
            entries[i] = nullptr;
        }
        count = 0;
    }
};

// A copy of text on the heap, owned by the caller (delete[]); nullptr when memory is short.
inline char *CopyOnHeap(LPCSTR text) {
    size_t length = std::strlen(text);
    char *copy = new (std::nothrow) char[length + 1];
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}
