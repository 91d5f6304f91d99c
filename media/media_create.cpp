// Creation and destruction of a QVMCI window.
//
// The author data is "options|media file". The options are looked for as words anywhere in
// the upper-cased option text: NOPLAYBAR and NOMENU choose the MCI window's style, REPEAT
// sets it to repeat, PLAY starts it (which NOPLAYBAR, containing PLAY, does too).
//
// Author data without a bar, author data of 260 characters or more (which does not fit the
// work buffer) and missing author data all give no options and the file "error!": the MCI
// window is made with the plain style and shows that it has nothing to play.
//
// A window whose record cannot be kept (the list already holds 500 media windows, or memory
// is short) makes no MCI window and stays an empty window: its size is 0 x 0 and it renders
// no picture.
#include "media/media_create.h"

#include "media/media_state.h"

#include "host/controls/blanks.h"

#include <vfw.h>

#include <cstring>

namespace {

constexpr size_t kAuthorDataBuffer = 260;
constexpr DWORD kPlainStyle = WS_CHILD | WS_VISIBLE | WS_BORDER; // 0x50800000

void UpperCaseAscii(char *text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
}

bool ClassNameHasMci(LPCSTR className) {
    return className && !IS_INTRESOURCE(className) && std::strstr(className, "MCI") != nullptr;
}

LPCSTR AuthorDataOf(const CREATESTRUCT *create) {
    const auto *data = create ? static_cast<const EWDATA *>(create->lpCreateParams) : nullptr;
    return data ? data->authorData : nullptr;
}

// Makes the record with the options (upper-cased) and the file of the author data.
MediaState *ParseIntoState(HWND window, LPCSTR authorData) {
    char work[kAuthorDataBuffer] = {};
    if (authorData && std::strlen(authorData) < kAuthorDataBuffer)
        std::strcpy(work, authorData);
    char *bar = std::strchr(work, '|');
    if (!bar)
        return NewMediaState(window, "", "error!");
    *bar = '\0';
    char *options = SkipLeadingBlanks(work);
    TrimTrailingBlanks(options);
    char *file = SkipLeadingBlanks(bar + 1);
    TrimTrailingBlanks(file);
    UpperCaseAscii(options);
    return NewMediaState(window, options, file);
}

} // namespace

void CreateMedia(HWND window, const CREATESTRUCT *create) {
    MediaState *state = ParseIntoState(window, AuthorDataOf(create));
    if (!state)
        return;
    if (MediaTable.count >= kMediaTableSize) {
        FreeMediaState(state);
        return;
    }
    state->mciClass = ClassNameHasMci(create ? create->lpszClass : nullptr) ? 1 : 0;

    DWORD style = kPlainStyle;
    if (std::strstr(state->options, "NOPLAYBAR"))
        style |= MCIWNDF_NOPLAYBAR;
    if (std::strstr(state->options, "NOMENU"))
        style |= MCIWNDF_NOMENU;
    state->mediaWindow = MCIWndCreate(window, MediaInstance, style, state->file);
    if (state->mediaWindow) {
        if (std::strstr(state->options, "REPEAT"))
            SendMessage(state->mediaWindow, MCIWNDM_SETREPEAT, 0, 1);
        if (std::strstr(state->options, "PLAY"))
            SendMessage(state->mediaWindow, MCI_PLAY, 0, 0);
    }
    AppendMedia(state);
}

void DestroyMedia(HWND window) {
    MediaState *state = FindMedia(window);
    if (!state)
        return;
    if (state->mciClass && state->mediaWindow)
        SendMessage(state->mediaWindow, WM_CLOSE, 0, 0);
    FreeMediaState(RemoveMedia(window));
}
