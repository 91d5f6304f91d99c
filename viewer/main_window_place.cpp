/*
 * Converts the main window's place to and from its text record. Reading moves one pointer through
 * the record and gives the defaults at the first mismatch; only a complete set of numbers is
 * fitted to the screen.
 */
#include "main_window_place.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace viewer {
namespace {

void SkipBlanks(const char *&p) {
    while (*p == ' ' || *p == '\t')
        ++p;
}

// One signed decimal number, saturated to 16 bits.
bool ReadNumber(const char *&p, int &value) {
    SkipBlanks(p);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    long magnitude = 0;
    // Stopping at 32768 on each digit keeps long numbers from overflowing, and leaves room for
    // -32768. 99999 ends as 32767.
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        magnitude = std::min(magnitude * 10 + (*p - '0'), 32768L);
    value = static_cast<int>(std::clamp(negative ? -magnitude : magnitude, -32768L, 32767L));
    SkipBlanks(p);
    return true;
}

} // namespace

MainWindowPlace ReadMainWindowPlace(const char *record, int screenWidth, int screenHeight) {
    MainWindowPlace defaults;
    int v[5];
    const char *p = record ? record : "";
    SkipBlanks(p);
    if (*p++ != '[')
        return defaults;
    for (int i = 0; i < 5; ++i) {
        if (!ReadNumber(p, v[i]))
            return defaults;
        if (i < 4 && *p++ != ',')
            return defaults;
    }
    if (v[2] < 1 || v[3] < 1)
        return defaults;
    MainWindowPlace place;
    // The size is settled first because the corner's limit depends on it: width 440 on a 640
    // screen allows x up to 200. The inner max calls keep each upper limit from falling below the
    // lower one.
    place.width = std::min(v[2], std::max(screenWidth, 1));
    place.height = std::min(v[3], std::max(screenHeight, 1));
    place.x = std::clamp(v[0], 0, std::max(screenWidth - place.width, 0));
    place.y = std::clamp(v[1], 0, std::max(screenHeight - place.height, 0));
    place.maximized = v[4] != 0;
    return place;
}

std::string MainWindowPlaceRecord(const MainWindowPlace &place) {
    char record[64];
    std::snprintf(record, sizeof record, "[%d,%d,%d,%d,%d]", place.x, place.y, place.width, place.height,
                  place.maximized ? 1 : 0);
    return record;
}

} // namespace viewer
