// The stand-in's settings (Windows version, Windows directory, screen size), read once from
// the environment, and the KERNEL calls that answer them.
//
// QV_WINDOWS_VERSION is "major.minor" with the minor in hundredths, as Windows reports it:
// "3.10" is 3/10, "3.95" is 3/95, "4.0" is 4/0; a single digit after the dot is tenths
// ("3.1" is 3/10), no dot means minor 0. QV_WINDOWS_DIR names the Windows directory (default
// $XDG_CONFIG_HOME/qv/windows, else ~/.config/qv/windows), created when first used.
// QV_SCREEN is "WIDTHxHEIGHT". A value that does not parse leaves the default.
#include "reset.h"
#include "version_change.h"
#include "settings_internal.h"

#include <win16/host.h>
#include <win16/kernel.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace win16 {
namespace {

bool ParseVersion(const std::string &text, BYTE &major, BYTE &minor) {
    size_t dot = text.find('.');
    std::string majorText = text.substr(0, dot);
    std::string minorText = dot == std::string::npos ? "" : text.substr(dot + 1);
    auto allDigits = [](const std::string &s) {
        return s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (majorText.empty() || majorText.size() > 3 || !allDigits(majorText))
        return false;
    if (dot != std::string::npos && (minorText.empty() || minorText.size() > 2))
        return false;
    if (!allDigits(minorText))
        return false;
    int maj = std::atoi(majorText.c_str());
    if (maj > 255)
        return false;
    int min = minorText.empty() ? 0 : std::atoi(minorText.c_str());
    if (minorText.size() == 1)
        min *= 10;
    major = static_cast<BYTE>(maj);
    minor = static_cast<BYTE>(min);
    return true;
}

std::string DefaultWindowsDir() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] != '\0')
        return std::string(xdg) + "/qv/windows";
    const char *home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] != '\0' ? home : "/tmp") +
           "/.config/qv/windows";
}

void ParseScreen(const char *text, Settings &s) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text, "%d%c%d%c", &w, &x, &h, &extra) == 3 && (x == 'x' || x == 'X') &&
        w > 0 && h > 0 && w <= 32767 && h <= 32767) {
        s.screenWidth = w;
        s.screenHeight = h;
    }
}

Settings ReadEnvironment() {
    Settings s;
    if (const char *v = std::getenv("QV_WINDOWS_VERSION"))
        ParseVersion(v, s.versionMajor, s.versionMinor);
    const char *dir = std::getenv("QV_WINDOWS_DIR");
    s.windowsDir = dir != nullptr && dir[0] != '\0' ? dir : DefaultWindowsDir();
    if (const char *screen = std::getenv("QV_SCREEN"))
        ParseScreen(screen, s);
    if (const char *width = std::getenv("QV_VECTOR_WIDTH"))
        s.vectorWidth = std::strcmp(width, "16") == 0 ? 16 : std::strcmp(width, "32") == 0 ? 32 : 0;
    if (const char *mapping = std::getenv("QV_FILE_MAPPING"))
        s.fileMapping = std::strcmp(mapping, "always") == 0  ? Settings::FileMapping::Always
                        : std::strcmp(mapping, "never") == 0 ? Settings::FileMapping::Never
                                                             : Settings::FileMapping::WherePays;
    return s;
}

const Settings &StartSettings() {
    static const Settings start = ReadEnvironment();
    return start;
}

internal::ResetHook resetSettings{[] { GetSettings() = StartSettings(); }};

} // namespace

Settings &GetSettings() {
    static Settings current = StartSettings();
    return current;
}

namespace internal {
namespace {
std::vector<std::function<void()>> &VersionChangeHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace
void AddVersionChangeHook(std::function<void()> hook) { VersionChangeHooks().push_back(std::move(hook)); }
} // namespace internal

bool SetWindowsVersion(const std::string &text) {
    Settings &s = GetSettings();
    const int major = s.versionMajor, minor = s.versionMinor;
    if (!ParseVersion(text, s.versionMajor, s.versionMinor))
        return false;
    if (s.versionMajor != major || s.versionMinor != minor)
        for (const auto &hook : internal::VersionChangeHooks())
            hook();
    return true;
}

void SetWindowsDirectory(const std::string &dir) {
    GetSettings().windowsDir = dir;
    internal::WindowsDirectory();
}

namespace internal {
const std::string &WindowsDirectory() {
    const std::string &dir = GetSettings().windowsDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}
} // namespace internal

} // namespace win16

extern "C" DWORD GetVersion(void) {
    const win16::Settings &s = win16::GetSettings();
    return 0x05000000u | (static_cast<DWORD>(s.versionMinor) << 8) | s.versionMajor;
}

// Answers the length copied (without the terminating zero), or the size needed (with it)
// when the buffer is too small; the buffer then holds the empty text.
extern "C" UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize) {
    const std::string &dir = win16::internal::WindowsDirectory();
    if (lpBuffer == nullptr || dir.size() + 1 > uSize) {
        if (lpBuffer != nullptr && uSize > 0)
            lpBuffer[0] = '\0';
        return static_cast<UINT>(dir.size() + 1);
    }
    std::memcpy(lpBuffer, dir.c_str(), dir.size() + 1);
    return static_cast<UINT>(dir.size());
}
