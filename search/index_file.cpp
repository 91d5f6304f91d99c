#include "search/index_file.h"

#include "host/globals.h"
#include "host/controls/sibling_file.h"

#include <cstring>

namespace dos = win16::dos;

namespace {

constexpr UINT IDS_INDEX_OPEN_ERROR = 200;
constexpr int ErrorTextSize = 100;

} // namespace

bool IndexFilePath(const char *helpPath, char *path, int size) {
    return SiblingFilePath(helpPath, ".xqv", path, size);
}

dos::File *OpenIndexFileSection(const char *helpPath, IndexSection section) {
    char path[IndexPathSize];
    if (!IndexFilePath(helpPath, path, sizeof path))
        return nullptr;
    dos::File *file = dos::fopen(path, "r");
    if (file == nullptr)
        return nullptr;
    // The header fields are read in order up to the wanted one.
    int wanted = static_cast<int>(section);
    DWORD offset = 0;
    for (int field = 0; field <= wanted; ++field) {
        unsigned char bytes[4];
        if (dos::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
            dos::fclose(file);
            return nullptr;
        }
        offset = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 |
                 static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24;
    }
    if (offset < static_cast<DWORD>(IndexHeaderSize) ||
        dos::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
        dos::fclose(file);
        return nullptr;
    }
    return file;
}

dos::File *OpenIndexSection(IndexSection section) {
    return OpenIndexFileSection(HelpContext.qchPath, section);
}

void CloseIndexFile(dos::File *file) {
    if (file)
        dos::fclose(file);
}

int ReadIndexLine(dos::File *file, char *buffer, int capacity) {
    if (file == nullptr || capacity < 2 || dos::fgets(buffer, capacity, file) == nullptr)
        return -1;
    return DescrambleLine(buffer);
}

int DescrambleLine(char *line) {
    int length = 0;
    for (; line[length] != '\0'; ++length)
        line[length] = static_cast<char>(static_cast<unsigned char>(line[length]) ^ IndexMask);
    return length;
}

bool IsEndMarkerLine(const char *line) { return std::strstr(line, IndexEndMarker) != nullptr; }

void ReportIndexOpenError() {
    char text[ErrorTextSize];
    if (LoadString(LibraryInstance, IDS_INDEX_OPEN_ERROR, text, sizeof text) <= 0)
        text[0] = '\0';
    MessageBox(HelpContext.hwndContext, text, "Windows Help", MB_OK | MB_ICONEXCLAMATION);
}
