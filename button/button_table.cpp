#include "button/button_state.h"

#include "host/embedded_button.h"

#include <cstring>
#include <new>

ButtonTableValues ButtonTable;

namespace {

char *CopyOnHeap(LPCSTR text) {
    size_t length = std::strlen(text);
    char *copy = new (std::nothrow) char[length + 1];
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

// The records of buttons still alive when the library's memory goes at unload.
struct ButtonTableRelease {
    ~ButtonTableRelease() { ClearButtonTable(); }
} buttonTableRelease;

} // namespace

ButtonState *NewButtonState(HWND window, LPCSTR caption, LPCSTR macro) {
    auto *state = new (std::nothrow) ButtonState{window, 0, 0, 0, nullptr, nullptr};
    if (!state)
        return nullptr;
    state->caption = CopyOnHeap(caption);
    state->macro = CopyOnHeap(macro);
    if (!state->caption || !state->macro) {
        FreeButtonState(state);
        return nullptr;
    }
    return state;
}

void FreeButtonState(ButtonState *state) {
    if (!state)
        return;
    delete[] state->caption;
    delete[] state->macro;
    delete state;
}

bool AppendButton(ButtonState *state) {
    if (ButtonTable.count >= kButtonTableSize)
        return false;
    ButtonTable.entries[ButtonTable.count++] = state;
    return true;
}

ButtonState *FindButton(HWND window) {
    for (int i = 0; i < ButtonTable.count; ++i)
        if (ButtonTable.entries[i]->window == window)
            return ButtonTable.entries[i];
    return nullptr;
}

ButtonState *RemoveButton(HWND window) {
    for (int i = 0; i < ButtonTable.count; ++i) {
        ButtonState *state = ButtonTable.entries[i];
        if (state->window != window)
            continue;
        for (int j = i + 1; j < ButtonTable.count; ++j)
            ButtonTable.entries[j - 1] = ButtonTable.entries[j];
        ButtonTable.entries[--ButtonTable.count] = nullptr;
        return state;
    }
    return nullptr;
}

// The records are freed too: a window still alive then finds no record and behaves as a
// button that has none (see button_proc.cpp).
void ClearButtonTable() {
    for (int i = 0; i < ButtonTable.count; ++i) {
        FreeButtonState(ButtonTable.entries[i]);
        ButtonTable.entries[i] = nullptr;
    }
    ButtonTable.count = 0;
}
