#include "search/found_entry.h"

#include "host/controls/blanks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void BuildFoundEntry(std::string_view title, std::string_view topicId, int percentage, char *entry) {
    char number[16] = "";
    if (percentage >= 0)
        std::snprintf(number, sizeof number, "\t%d", percentage);
    const size_t tail = 1 + topicId.size() + std::strlen(number);
    const size_t room = tail < static_cast<size_t>(MaxFoundEntryLength) ? MaxFoundEntryLength - tail : 0;
    if (title.size() > room)
        title = title.substr(0, room);
    char *at = entry;
    std::memcpy(at, title.data(), title.size());
    at += title.size();
    *at++ = '\t';
    const size_t idRoom = static_cast<size_t>(MaxFoundEntryLength) - title.size() - 1;
    const size_t idLength = topicId.size() < idRoom ? topicId.size() : idRoom;
    std::memcpy(at, topicId.data(), idLength);
    at += idLength;
    const size_t numberRoom = static_cast<size_t>(MaxFoundEntryLength) - (at - entry);
    const size_t numberLength = std::strlen(number) < numberRoom ? std::strlen(number) : numberRoom;
    std::memcpy(at, number, numberLength);
    at[numberLength] = '\0';
}

char *FoundEntryTopicId(char *entry, int16_t &position) {
    char *topicId = std::strchr(entry, '\t');
    if (topicId == nullptr)
        return nullptr;
    ++topicId;
    if (char *tab = std::strchr(topicId, '\t')) {
        *tab = '\0';
        position = static_cast<int16_t>(std::strtol(tab + 1, nullptr, 10));
    }
    TrimTrailingBlanks(topicId);
    return topicId;
}
