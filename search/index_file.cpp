#include "search/index_file.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "host/controls/sibling_file.h"

#include <algorithm>
#include <cstring>

namespace dos = win16::dos;

namespace {

constexpr UINT IDS_INDEX_OPEN_ERROR = 200;
constexpr int ErrorTextSize = 100;

} // namespace

bool IndexFilePath(const char *helpPath, char *path, int size) {
    return SiblingFilePath(helpPath, ".xqv", path, size);
}

dos::File *OpenIndexFileSection(const char *helpPath, IndexSection section, DWORD *offsets) {
    char path[IndexPathSize];
    if (!IndexFilePath(helpPath, path, sizeof path))
        return nullptr;
    dos::File *file = dos::fopen(path, "r");
    if (file == nullptr)
        return nullptr;
    // The header fields are read in order up to the wanted one.
    int wanted = static_cast<int>(section);
    DWORD offset = 0;
    if (offsets != nullptr)
        std::fill(offsets, offsets + IndexSectionCount, 0);
    for (int field = 0; field <= wanted; ++field) {
        unsigned char bytes[4];
        if (dos::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
            dos::fclose(file);
            return nullptr;
        }
        offset = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 |
                 static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24;
        if (offsets != nullptr)
            offsets[field] = offset;
    }
    if (offset < static_cast<DWORD>(IndexHeaderSize) ||
        dos::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
        dos::fclose(file);
        return nullptr;
    }
    return file;
}

dos::File *OpenIndexSection(IndexSection section, DWORD *offsets) {
    return OpenIndexFileSection(HelpContext().qchPath, section, offsets);
}

void CloseIndexFile(dos::File *file) {
    if (file)
        dos::fclose(file);
}

const char *ReadScrambledIndexLine(dos::File *file, char *buffer, int capacity, int *length,
                                   bool *ended) {
    size_t all = 0, text = 0;
    const char *line = nullptr;
    if (file != nullptr && capacity >= 2)
        line = dos::ReadLine(file, buffer, capacity, &all, &text);
    *length = line != nullptr ? static_cast<int>(text) : -1;
    if (ended != nullptr)
        *ended = line != nullptr && all > 0 && line[all - 1] == '\n';
    return line;
}

int ReadIndexLine(dos::File *file, char *buffer, int capacity) {
    int length;
    const char *line = ReadScrambledIndexLine(file, buffer, capacity, &length);
    if (line == nullptr)
        return -1;
    // The line may lie in the file's block or already in buffer; both work because each byte is
    // read before its own place is written.
    DescrambleText(line, static_cast<size_t>(length), buffer);
    buffer[length] = '\0';
    return length;
}

void DescrambleText(const char *scrambled, size_t length, char *out) {
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(scrambled[i]) ^ IndexMask;
        out[i] = static_cast<char>(c == 0 ? DescrambledZeroReadsAs : c);
    }
}

int DescrambleLine(char *line) {
    // Measured while still scrambled; the length stays valid because de-scrambling replaces bytes
    // one for one.
    size_t length = std::strlen(line);
    DescrambleText(line, length, line);
    return static_cast<int>(length);
}

bool IsRefusedTopicId(const char *topicId, size_t length, unsigned char mask) {
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(topicId[i]) ^ mask;
        if (c == '"' || c == '\\')
            return true;
    }
    return false;
}

// The marker counts wherever it stands in the line, not only at its start.
bool IsEndMarkerLine(const char *line) { return std::strstr(line, IndexEndMarker) != nullptr; }

void ReportIndexOpenError() {
    char text[ErrorTextSize];
    if (LoadString(LibraryInstance, IDS_INDEX_OPEN_ERROR, text, sizeof text) <= 0)
        text[0] = '\0';
    MessageBox(HelpContext().hwndContext, text, "Windows Help", MB_OK | MB_ICONEXCLAMATION);
}
