#include "button/button_state.h"

#include "host/embedded_button.h"

#include <new>

ButtonTableValues ButtonTable;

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

bool AppendButton(ButtonState *state) { return ButtonTable.Append(state); }
ButtonState *FindButton(HWND window) { return ButtonTable.Find(window); }
ButtonState *RemoveButton(HWND window) { return ButtonTable.Remove(window); }

// The records are freed too: a window still alive then finds no record and behaves as a
// button that has none (see button_proc.cpp).
void ClearButtonTable() { ButtonTable.Clear(FreeButtonState); }
