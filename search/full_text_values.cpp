#include "search/full_text_values.h"

#include <cstring>

namespace {
// The one buffer there is; PreviouslyFound points at it while it exists, so nothing is left
// allocated when the library goes, whoever ended the found list.
char PreviouslyFoundStorage[PreviouslyFoundSize];
// The length of its text as the last append left it, so that an append does not count the
// whole text again; counted anew when the text no longer ends there.
size_t PreviouslyFoundLength;
} // namespace

char *PreviouslyFound;
HWND FoundListSource;
WORD HandOverToBrowser;
WORD EnterAction;
WORD SelectedFoundIndex;
int16_t FoundPosition;
WORD IndicatePosition = 1;
HWND FullTextDialog;

void ResetFullTextValues() {
    PreviouslyFound = nullptr;
    FoundListSource = (HWND)0;
    HandOverToBrowser = 0;
    EnterAction = EnterDoesNothing;
    SelectedFoundIndex = 0;
    FoundPosition = 0;
    IndicatePosition = 1;
    FullTextDialog = (HWND)0;
}

void CreatePreviouslyFound() {
    if (PreviouslyFound != nullptr)
        return;
    PreviouslyFound = PreviouslyFoundStorage;
    PreviouslyFound[0] = '\0';
    PreviouslyFoundLength = 0;
}

void FreePreviouslyFound() { PreviouslyFound = nullptr; }

void CutPreviouslyFound(size_t length) {
    if (PreviouslyFound == nullptr || std::strlen(PreviouslyFound) <= length)
        return;
    PreviouslyFound[length] = '\0';
    PreviouslyFoundLength = length;
}

bool RecordPreviouslyFound(const char *topicId) {
    if (PreviouslyFound == nullptr)
        return false;
    size_t used = PreviouslyFoundLength;
    if (used >= static_cast<size_t>(PreviouslyFoundSize) || PreviouslyFound[used] != '\0' ||
        (used > 0 && PreviouslyFound[used - 1] == '\0'))
        used = std::strlen(PreviouslyFound);
    size_t added = std::strlen(topicId) + 1; // and its ";"
    if (used + added + 1 > static_cast<size_t>(PreviouslyFoundSize))
        return false;
    std::memcpy(PreviouslyFound + used, topicId, added - 1);
    PreviouslyFound[used + added - 1] = ';';
    PreviouslyFound[used + added] = '\0';
    PreviouslyFoundLength = used + added;
    return true;
}

bool WasPreviouslyFound(const char *topicId) {
    if (PreviouslyFound == nullptr)
        return false;
    char pattern[140];
    size_t length = strnlen(topicId, sizeof pattern - 2);
    std::memcpy(pattern, topicId, length);
    pattern[length] = ';';
    pattern[length + 1] = '\0';
    // Only a whole entry counts: "B;" standing inside "IDH_B;" is another topic.
    for (const char *at = std::strstr(PreviouslyFound, pattern); at != nullptr;
         at = std::strstr(at + 1, pattern))
        if (at == PreviouslyFound || at[-1] == ';')
            return true;
    return false;
}
