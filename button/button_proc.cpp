// BUTTONPROC, the window procedure of the QVBTN class: a push button in a help topic that
// sends its macro to the viewer when clicked.
//
// A window that has no record (the list of live buttons was full when it was created, or
// memory was short) stays in the topic as an inert window: it paints nothing, its clicks
// send nothing, its size is 0 x 0 and it renders no picture.
#include "button/author_data.h"
#include "button/button_face.h"
#include "button/button_messages.h"
#include "button/button_state.h"

#include "host/embedded_button.h"
#include "host/exports.h"
#include "host/task_table.h"

#include <helpext.h>

#include <algorithm>
#include <string>

namespace {

// The face size of a caption: its width in the variable-width font plus 20, by 20; an
// empty caption gives 12 x 12. A caption too wide for a 16-bit width (GetTextExtent stops
// at 32,767) gives the widest face, 32,767 pixels, never a wrapped negative one.
void MeasureFace(ButtonState &state) {
    if (state.caption[0] == '\0') {
        state.width = state.height = 12;
        return;
    }
    HDC dc = CreateCompatibleDC(HDC{});
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    const std::string caption = state.caption;
    DWORD extent = GetTextExtent(dc, caption.c_str(), static_cast<int>(caption.size()));
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    state.width = static_cast<int16_t>(std::min<long>(LOWORD(extent) + 20L, kLargestFace));
    state.height = 20;
}

LRESULT OnCreate(HWND window, LPARAM lParam) {
    const auto *create = reinterpret_cast<const CREATESTRUCT *>(lParam);
    const auto *data = create ? static_cast<const EWDATA *>(create->lpCreateParams) : nullptr;
    ButtonTexts texts = ParseAuthorData(data ? data->authorData : nullptr);
    ButtonState *state = NewButtonState(window, texts.caption.c_str(), texts.macro.c_str());
    if (!state)
        return 0;
    MeasureFace(*state);
    if (!AppendButton(state))
        FreeButtonState(state);
    return 0;
}

void OnPaint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (const ButtonState *state = FindButton(window))
        DrawButtonFace(dc, *state);
    EndPaint(window, &ps);
}

void Redraw(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

// The macro goes through the HE_API entry of the current task's entry, with an empty help
// file. While no viewer task has registered there is no entry point, and nothing is sent.
void SendButtonMacro(const std::string &macro) {
    if (TaskTable.taskCount == 0)
        return;
    HELPAPIPROC api = TaskTable.api[FindTaskEntry()];
    if (!api)
        return;
    api("", HELP_COMMAND, reinterpret_cast<LPARAM>(macro.c_str()));
}

} // namespace

LRESULT BUTTONPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(window, lParam);
    case WM_DESTROY:
        FreeButtonState(RemoveButton(window));
        break;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_LBUTTONDOWN:
        if (ButtonState *state = FindButton(window)) {
            state->pressed = 1;
            Redraw(window);
        }
        break;
    case WM_LBUTTONUP: {
        ButtonState *state = FindButton(window);
        if (!state)
            break;
        state->pressed = 0;
        Redraw(window);
        // The viewer may run the macro at once and destroy this window (a jump to another
        // topic) before the call returns: the record is not touched after it, and the macro
        // travels as a copy of its own.
        const std::string macro = state->macro;
        LRESULT result = DefWindowProc(window, message, wParam, lParam);
        SendButtonMacro(macro);
        return result;
    }
    case EWM_QUERYSIZE:
        return QueryButtonSize(window, static_cast<HDC>(wParam), reinterpret_cast<POINT *>(lParam));
    case EWM_RENDER:
        return RenderButton(window, wParam, reinterpret_cast<const RENDERREQUEST *>(lParam));
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
