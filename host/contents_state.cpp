#include "host/contents_state.h"

#include <cstdlib>
#include <strings.h>

void FreeContentsTables(ContentsState &contents) {
    std::free(contents.EntryText);
    std::free(contents.RowText);
    std::free(contents.EntryLevel);
    std::free(contents.RowEntry);
    for (char *chunk : contents.TextChunks)
        std::free(chunk);
    contents = ContentsState{};
}

bool ContentsReadForOtherFile(const ContentsState &contents, LPCSTR helpFile) {
    if (contents.Loaded == 0)
        return false;
    return strcasecmp(contents.HelpFile, helpFile ? helpFile : "") != 0;
}

void ForgetContents(ContentsState &contents) {
    contents.EntryCount = 0;
    contents.RowCount = 0;
    contents.SelectedRow = -1;
    contents.Loaded = 0;
    contents.CurrentChunk = 0;
    contents.WritePos = contents.TextChunks[0];
    if (contents.WritePos != nullptr)
        contents.WritePos[0] = '\0';
    contents.Caption[0] = '\0';
    contents.HelpFile[0] = '\0';
}
