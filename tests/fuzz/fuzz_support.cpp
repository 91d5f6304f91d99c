#include "fuzz_support.h"

#include <vfw.h>
#include <win16/automation.h>
#include <win16/host.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace qvfuzz {
namespace {

void RemoveScratch() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing; an exception leaving an exit
    // handler would terminate the process.
    std::filesystem::remove_all(ScratchDir(), ignored);
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

constexpr const char *kPlainClass = "QvFuzzWindow";

} // namespace

const std::string &ScratchDir() {
    // Kept to the very end (never destroyed), as the exit handler that removes it reads it.
    static const std::string *dir = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        // The process id keeps fuzzers running side by side out of each other's files.
        auto *d = new std::string(base + "/qvfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(*d);
        std::atexit(RemoveScratch);
        return d;
    }();
    return *dir;
}

std::string WriteScratchFile(const std::string &name, std::string_view bytes) {
    std::string path = ScratchDir() + "/" + name;
    // Mode "wb" empties an existing file, so nothing of a longer earlier input remains. fopen
    // creates no folders: one given in name must already exist.
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        Fail(__FILE__, __LINE__, "cannot write " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

void StartStandIn() {
    static bool started = false;
    if (started)
        return;
    started = true;
    // Static because SetInputSource gets its address, which must stay valid after this function
    // returns.
    static win16::automation::AnswerMessageBoxes input; // whatever box a reader opens
    win16::Reset();
    win16::SetWindowsDirectory(ScratchDir() + "/windows");
    win16::GetSettings().recordShellRequests = true;
    win16::SetInputSource(&input);
    win16::SetCurrentTask(win16::CreateTask("QVFUZZ"));
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = kPlainClass;
    RegisterClass(&wc);
}

void ForgetRecords() {
    win16::MessageBoxes().clear();
    win16::CursorHistory().clear();
    win16::ShellRequests().clear();
    win16::ForgetDestroyedMciWindows();
}

HWND MakeWindow(const char *caption) {
    return CreateWindow(kPlainClass, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, HWND{},
                        HMENU{}, GetModuleHandle(nullptr), nullptr);
}

HWND MakeControl(HWND parent, const char *className, int id, DWORD style) {
    // For a child window the menu argument carries the control's id.
    HWND control = CreateWindow(className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, parent,
                                static_cast<HMENU>(id), GetModuleHandle(nullptr),
                                nullptr);
    if (control == HWND{})
        Fail(__FILE__, __LINE__, std::string("cannot make a ") + className + " control");
    return control;
}

std::vector<std::string> Items(HWND parent, int id) { return win16::automation::Control(parent, id).items; }

// Both parts are views into data, whose bytes must outlive them. "a,b,c" cut at ',' gives "a" and
// "b,c"; "a," and "a" both give "a" and an empty rest.
Parts SplitAt(std::string_view data, char separator) {
    size_t at = data.find(separator);
    if (at == std::string_view::npos)
        return {data, {}};
    return {data.substr(0, at), data.substr(at + 1)};
}

void Fail(const char *file, int line, const std::string &what) {
    std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, what.c_str());
    // abort need not flush streams, and runs no exit handlers, so the scratch folder stays after a
    // failure.
    std::fflush(stderr);
    std::abort();
}

} // namespace qvfuzz
