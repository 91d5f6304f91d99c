#include "contents/contents_file.h"

#include "host/contents_state.h"
#include "host/controls/blanks.h"
#include "host/controls/dlg_control.h"
#include "host/globals.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

char ContentsCaption[kContentsCaptionSize];

namespace {

constexpr int kPathSize = 256;
constexpr int kBaseFileSize = 256;
// A line read whole, plus room for "@" and the longest base file name, so that a long topic
// line keeps its whole base file.
constexpr int kEntryBufferSize = kLineRead + 1 + 1 + kBaseFileSize;
constexpr int kMessageSize = 99;

// The running state of one read.
struct Reader {
    HWND dialog;
    DlgControl list;
    char baseFile[kBaseFileSize];
};

// The help file path with ".cnt" from its last "."; a path without "." is used unchanged.
void ContentsFileName(char *path) {
    CopyText(path, kPathSize, HelpContext.qchPath);
    char *dot = std::strrchr(path, '.');
    if (dot != nullptr && (dot - path) + 5 <= kPathSize)
        std::strcpy(dot, ".cnt");
}

void CutAt(char *line, char c) {
    if (char *p = std::strchr(line, c))
        *p = '\0';
}

void Directive(Reader &reader, char *line) {
    if (std::strstr(line, ":Title") != nullptr) {
        // A ":Title" without a space has no title text and leaves the caption as it is.
        if (const char *space = std::strchr(line, ' ')) {
            char title[kTitleKept + 1];
            CopyText(title, sizeof title, space + 1);
            std::snprintf(ContentsCaption, sizeof ContentsCaption, "Contents: %s", title);
            SetWindowText(reader.dialog, ContentsCaption);
        }
    }
    if (std::strstr(line, ":Base") != nullptr) {
        if (KeepBaseWindow == 0)
            CutAt(line, '>');
        if (const char *space = std::strchr(line, ' '))
            CopyText(reader.baseFile, sizeof reader.baseFile, space + 1);
    }
}

// false when the tables are full and reading must stop.
bool Entry(Reader &reader, char *line) {
    if (char *equals = std::strchr(line, '=')) {
        *equals = '\t';
        if (reader.baseFile[0] != '\0' && std::strchr(line, '@') == nullptr) {
            CutAt(line, '>');
            if (std::strchr(line, '!') == nullptr) {
                std::strcat(line, "@");
                std::strcat(line, reader.baseFile);
            }
        }
    }
    int level = LeadingNumber(line);
    if (level < 0 || level > kHighestLevel)
        level = 0;
    WORD entry = WorkingContents.EntryCount;
    if (!StoreContentsLine(line, level))
        return false;
    WorkingContents.EntryLevel[entry] = static_cast<int16_t>(-level);
    WorkingContents.EntryLevel[entry + 1] = 0;
    WorkingContents.EntryLevel[entry + 2] = 0;
    if (level == 1)
        reader.list.ListAddString(" ");
    return true;
}

void ReadLines(Reader &reader, FILE *file) {
    char *line = static_cast<char *>(std::malloc(kEntryBufferSize));
    if (line == nullptr)
        return;
    // fgets returns a longer line in pieces of kLineRead characters.
    while (std::fgets(line, kLineRead + 1, file) != nullptr) {
        CutAt(line, '\r');
        CutAt(line, '\n');
        if (*SkipLeadingBlanks(line) == '\0')
            continue;
        if (line[0] == ':')
            Directive(reader, line);
        else if (!Entry(reader, line))
            break; // the tables are full: the rest of the file is left out
    }
    std::free(line);
}

} // namespace

int LeadingNumber(LPCSTR text) {
    char *end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (end == text)
        return 0;
    if (value > SHRT_MAX)
        return SHRT_MAX;
    if (value < SHRT_MIN)
        return SHRT_MIN;
    return static_cast<int>(value);
}

void PrepareContents() {
    WorkingContentsState &w = WorkingContents;
    if (w.EntryText != nullptr)
        return;
    char *chunk = static_cast<char *>(std::malloc(kChunkSize));
    auto **entryText = static_cast<char **>(std::calloc(kEntryTableSize, sizeof(char *)));
    auto **rowText = static_cast<char **>(std::calloc(kEntryTableSize, sizeof(char *)));
    auto *entryLevel = static_cast<int16_t *>(std::calloc(kLevelTableSize, sizeof(int16_t)));
    auto *rowEntry = static_cast<WORD *>(std::calloc(kLevelTableSize, sizeof(WORD)));
    if (!chunk || !entryText || !rowText || !entryLevel || !rowEntry || !w.TextChunks) {
        std::free(chunk);
        std::free(entryText);
        std::free(rowText);
        std::free(entryLevel);
        std::free(rowEntry);
        return;
    }
    w.TextChunks[0] = chunk;
    w.EntryText = entryText;
    w.RowText = rowText;
    w.EntryLevel = entryLevel;
    w.RowEntry = rowEntry;
    w.CurrentChunk = 0;
    chunk[0] = '\0';
    w.WritePos = chunk;
    w.EntryCount = 0;
    w.RowCount = 0;
    // The task's block owns the tables from now on, so they are released with it at unload
    // even if the dialog never ends.
    StoreContentsState();
}

bool StoreContentsLine(LPCSTR text, int level) {
    WorkingContentsState &w = WorkingContents;
    if (w.EntryText == nullptr || w.EntryCount >= kMaxEntries)
        return false;
    size_t n = std::strlen(text);
    if (n + 1 > static_cast<size_t>(kChunkFill))
        return false;
    size_t used = static_cast<size_t>(w.WritePos - w.TextChunks[w.CurrentChunk]);
    if (used + n + 1 > static_cast<size_t>(kChunkFill)) {
        if (w.CurrentChunk + 1 >= kTextChunkCount)
            return false;
        // A chunk kept from an earlier read of the task (ForgetContents) is filled again.
        char *chunk = w.TextChunks[w.CurrentChunk + 1];
        if (chunk == nullptr)
            chunk = static_cast<char *>(std::malloc(kChunkSize));
        if (chunk == nullptr)
            return false;
        ++w.CurrentChunk;
        w.TextChunks[w.CurrentChunk] = chunk;
        w.WritePos = chunk;
    }
    std::memcpy(w.WritePos, text, n + 1);
    if (level == 1) {
        w.RowEntry[w.RowCount] = w.EntryCount;
        w.RowText[w.RowCount] = w.WritePos;
        ++w.RowCount;
    }
    w.EntryText[w.EntryCount] = w.WritePos;
    ++w.EntryCount;
    w.WritePos += n + 1;
    return true;
}

void ReadContentsFile(HWND dialog) {
    Reader reader{dialog, AttachListBox(dialog, IDC_CONTENTS_LIST), ""};
    reader.list.ListReset();
    char path[kPathSize];
    ContentsFileName(path);
    FILE *file = std::fopen(path, "r");
    if (file == nullptr) {
        char text[kMessageSize];
        if (LoadString(LibraryInstance, IDS_NO_CONTENTS_FILE, text, sizeof text) <= 0)
            text[0] = '\0';
        MessageBox(HelpContext.hwndContext, text, "Windows Help", MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    HCURSOR previous = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    ShowCursor(TRUE);
    // Without tables (memory short) nothing is read, and the next opening tries again.
    if (WorkingContents.EntryText != nullptr)
        ReadLines(reader, file);
    std::fclose(file);
    reader.list.ListSetSelection(0);
    if (WorkingContents.EntryText != nullptr)
        WorkingContents.Loaded = 1;
    ShowCursor(FALSE);
    SetCursor(previous);
}
