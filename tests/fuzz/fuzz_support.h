// What the fuzz targets share: a scratch folder for the files a reader is given, the
// stand-in started once with input that answers every message box, plain windows that hold
// the controls a reader fills, and the check that ends a run when an invariant fails.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvfuzz {

// A folder of this process's own (in /dev/shm when there is one), removed at exit.
const std::string &ScratchDir();
// Writes bytes to a file of the scratch folder and answers its full path.
std::string WriteScratchFile(const std::string &name, std::string_view bytes);

// Starts the stand-in once per process: its Windows directory in the scratch folder, shell
// requests recorded (nothing is started), a task that is current, and an input source that
// answers any message box with its first button. Later calls do nothing.
void StartStandIn();
// Forgets the records that grow with every run (message boxes, cursors, shell requests).
void ForgetRecords();

// A visible top-level window of a plain class, the parent of controls made with MakeControl.
HWND MakeWindow(const char *caption);
HWND MakeControl(HWND parent, const char *className, int id, DWORD style);
// The items of a list box or combo box of parent, as a person would read them.
std::vector<std::string> Items(HWND parent, int id);

// The input cut in two at the first separator byte (the separator belongs to neither part);
// without one, all of it is the first part.
struct Parts {
    std::string_view first;
    std::string_view rest;
};
Parts SplitAt(std::string_view data, char separator);
inline std::string_view AsText(const uint8_t *data, size_t size) {
    return {reinterpret_cast<const char *>(data), size};
}

// Prints the failed invariant and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char *file, int line, const std::string &what);

} // namespace qvfuzz

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::qvfuzz::Fail(__FILE__, __LINE__, std::string(#condition) + ": " + (what));           \
    } while (0)
