/*
 * Builds the tab-separated entries of a found list and takes the topicId and position back out of
 * one. Computing the length and building the entry share TitleRoom, so both arrive at the same
 * size. The title gives way first; the other fields are cut only when they alone overfill the
 * entry.
 */
#include "search/found_entry.h"

#include "host/controls/blanks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The characters of "\t%d" for the percentage; none below 0.
size_t PercentageLength(int percentage) {
    if (percentage < 0)
        return 0;
    size_t digits = 1;
    // 57 takes one division: two digits, 3 characters with the tab.
    for (int rest = percentage; rest >= 10; rest /= 10)
        ++digits;
    return 1 + digits;
}

// The title's characters in the entry: cut so that it fits with the rest.
size_t TitleRoom(size_t titleLength, size_t topicIdLength, int percentage) {
    const size_t tail = 1 + topicIdLength + PercentageLength(percentage);
    // Compared before subtracting, since the unsigned difference would wrap when the tail alone
    // fills the entry.
    const size_t room = tail < static_cast<size_t>(MaxFoundEntryLength) ? MaxFoundEntryLength - tail : 0;
    return titleLength > room ? room : titleLength;
}

} // namespace

size_t FoundEntryLength(size_t titleLength, size_t topicIdLength, int percentage) {
    size_t length = TitleRoom(titleLength, topicIdLength, percentage) + 1 + topicIdLength +
                    PercentageLength(percentage);
    return length < static_cast<size_t>(MaxFoundEntryLength) ? length : MaxFoundEntryLength;
}

void BuildFoundEntry(std::string_view title, std::string_view topicId, int percentage, char *entry) {
    char number[16] = "";
    if (percentage >= 0)
        std::snprintf(number, sizeof number, "\t%d", percentage);
    title = title.substr(0, TitleRoom(title.size(), topicId.size(), percentage));
    char *at = entry;
    std::memcpy(at, title.data(), title.size());
    at += title.size();
    *at++ = '\t';
    const size_t idRoom = static_cast<size_t>(MaxFoundEntryLength) - title.size() - 1;
    // An overlong topicId is cut here and the number after it below, so the terminator lands at
    // entry[MaxFoundEntryLength] at the latest.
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
    // Must follow the cut at the second tab, which makes blanks before that tab trailing ones.
    TrimTrailingBlanks(topicId);
    return topicId;
}
