#include "contents/contents_file.h"

#include "host/controls/blanks.h"
#include "host/controls/dlg_control.h"
#include "host/globals.h"
#include "host/library_message.h"
#include "host/controls/sibling_file.h"
#include "host/task_record.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <cstring>

namespace dos = win16::dos;

namespace {

constexpr int kPathSize = 256;
constexpr int kBaseFileSize = 256;
// A line read whole, plus room for "@" and the longest base file name, so that a long topic
// line keeps its whole base file.
constexpr int kEntryBufferSize = kLineRead + 1 + 1 + kBaseFileSize;

// The running state of one read.
struct Reader {
    ContentsState &contents; // the task's
    WORD keepBaseWindow;     // the argument of the task's last QVTOPICS
    HWND dialog;
    DlgControl list;
    char baseFile[kBaseFileSize];
    bool full; // an entry did not fit the tables and the rest of the file was left out
};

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
            std::snprintf(reader.contents.Caption, sizeof reader.contents.Caption, "Contents: %s", title);
            SetWindowText(reader.dialog, reader.contents.Caption);
        }
    }
    if (std::strstr(line, ":Base") != nullptr) {
        if (reader.keepBaseWindow == 0)
            CutAt(line, '>');
        if (const char *space = std::strchr(line, ' '))
            CopyText(reader.baseFile, sizeof reader.baseFile, space + 1);
    }
}

void TabsToSpaces(char *text, const char *end) {
    for (; text < end; ++text)
        if (*text == '\t')
            *text = ' ';
}

// A topic's target under ":Base": a context without a file of its own loses its window and
// gets "@" and the base file. A macro ("!" first) is left whole.
void ApplyBaseFile(const Reader &reader, char *target) {
    if (reader.baseFile[0] == '\0' || *SkipLeadingBlanks(target) == '!' || std::strchr(target, '@'))
        return;
    CutAt(target, '>');
    std::strcat(target, "@");
    std::strcat(target, reader.baseFile);
}

// false when the tables are full and reading must stop.
bool Entry(Reader &reader, char *line) {
    // The level may stand after spaces and TABs; the line is kept from the level on, and a
    // TAB before the target becomes a space, so that the only TAB of a stored line is the
    // one that ends a topic's title.
    while (*line == ' ' || *line == '\t')
        ++line;
    char *equals = std::strchr(line, '=');
    TabsToSpaces(line, equals != nullptr ? equals : line + std::strlen(line));
    if (equals != nullptr) {
        *equals = '\t';
        ApplyBaseFile(reader, equals + 1);
    }
    int level = LeadingNumber(line);
    if (level < 0 || level > kHighestLevel)
        level = 0;
    ContentsState &w = reader.contents;
    WORD entry = w.EntryCount;
    if (!StoreContentsLine(line, level))
        return false;
    w.EntryLevel[entry] = static_cast<int16_t>(-level);
    w.EntryLevel[entry + 1] = 0;
    w.EntryLevel[entry + 2] = 0;
    if (level == 1)
        reader.list.ListAddString(" ");
    return true;
}

void ReadLines(Reader &reader, dos::File *file) {
    char *line = static_cast<char *>(std::malloc(kEntryBufferSize));
    if (line == nullptr)
        return;
    // fgets returns a longer line in pieces of kLineRead characters.
    while (dos::fgets(line, kLineRead + 1, file) != nullptr) {
        CutAt(line, '\r');
        CutAt(line, '\n');
        if (*SkipLeadingBlanks(line) == '\0')
            continue;
        if (line[0] == ':')
            Directive(reader, line);
        else if (!Entry(reader, line)) {
            reader.full = true; // the rest of the file is left out
            break;
        }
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

StoredTitle TitleOf(LPCSTR line) {
    const char *tab = std::strchr(line, '\t');
    size_t head = tab != nullptr ? static_cast<size_t>(tab - line) : std::strlen(line);
    const void *space = head > 1 ? std::memchr(line + 1, ' ', head - 1) : nullptr;
    if (space == nullptr)
        return {line + head, 0};
    const char *title = static_cast<const char *>(space) + 1;
    return {title, static_cast<size_t>(line + head - title)};
}

LPCSTR TargetOf(LPCSTR line) {
    const char *tab = std::strchr(line, '\t');
    return tab != nullptr ? tab + 1 : nullptr;
}

void PrepareContents() {
    ContentsState &w = WorkingContents();
    if (w.EntryText != nullptr)
        return;
    char *chunk = static_cast<char *>(std::malloc(kChunkSize));
    auto **entryText = static_cast<char **>(std::calloc(kEntryTableSize, sizeof(char *)));
    auto **rowText = static_cast<char **>(std::calloc(kEntryTableSize, sizeof(char *)));
    auto *entryLevel = static_cast<int16_t *>(std::calloc(kLevelTableSize, sizeof(int16_t)));
    auto *rowEntry = static_cast<WORD *>(std::calloc(kLevelTableSize, sizeof(WORD)));
    if (!chunk || !entryText || !rowText || !entryLevel || !rowEntry) {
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
}

bool StoreContentsLine(LPCSTR text, int level) {
    ContentsState &w = WorkingContents();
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

namespace {

dos::File *OpenContentsFile(LPCSTR helpFile) {
    char path[kPathSize];
    if (!SiblingFilePath(helpFile, ".cnt", path, sizeof path))
        return nullptr;
    return dos::fopen(path, "r");
}

} // namespace

bool HasContentsFile(LPCSTR helpFile) {
    dos::File *file = OpenContentsFile(helpFile);
    if (file == nullptr)
        return false;
    dos::fclose(file);
    return true;
}

void ReadContentsFile(HWND dialog) {
    TaskRecord &task = CurrentTaskRecord();
    Reader reader{task.Contents, task.KeepBaseWindow, dialog, AttachListBox(dialog, IDC_CONTENTS_LIST), "",
                  false};
    reader.list.ListReset();
    dos::File *file = OpenContentsFile(task.HelpContext.qchPath);
    if (file == nullptr) {
        ShowLibraryMessage(IDS_NO_CONTENTS_FILE);
        return;
    }
    HCURSOR previous = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    ShowCursor(TRUE);
    // Without tables (memory short) nothing is read, and the next opening tries again.
    if (reader.contents.EntryText != nullptr)
        ReadLines(reader, file);
    dos::fclose(file);
    reader.list.ListSetSelection(0);
    if (reader.contents.EntryText != nullptr) {
        reader.contents.Loaded = 1;
        CopyText(reader.contents.HelpFile, kHelpPathSize, task.HelpContext.qchPath);
    }
    ShowCursor(FALSE);
    SetCursor(previous);
    if (reader.full)
        ShowLibraryMessage(IDS_CONTENTS_TOO_LONG);
}
