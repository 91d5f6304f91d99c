// A window class that records the messages it receives (and the task it ran as), for the
// USER tests.
#pragma once

#include "test_support.h"

#include <windows.h>

#include <string>
#include <vector>

namespace usertest {

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    HTASK task; // GetCurrentTask() while the procedure ran
};

inline std::vector<Received> &Log() {
    static std::vector<Received> log;
    return log;
}

// Messages of the log with this number, in order.
inline std::vector<Received> Only(UINT msg) {
    std::vector<Received> out;
    for (const auto &r : Log())
        if (r.msg == msg)
            out.push_back(r);
    return out;
}

// Answers for WM_CREATE (0 or -1); the recorder's procedure reads it.
inline LRESULT &CreateAnswer() {
    static LRESULT answer = 0;
    return answer;
}

inline LRESULT RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Log().push_back(Received{hwnd, msg, wParam, lParam, GetCurrentTask()});
    if (msg == WM_CREATE)
        return CreateAnswer();
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

constexpr const char *kRecorder = "Recorder";

class UserTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Log().clear();
        CreateAnswer() = 0;
        WNDCLASS wc{};
        wc.lpfnWndProc = RecorderProc;
        wc.cbWndExtra = 8;
        wc.lpszClassName = kRecorder;
        wc.style = CS_GLOBALCLASS;
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    static HWND Top(const char *title, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    HWND owner = HWND{}) {
        HWND w = CreateWindow(kRecorder, title, style, 10, 10, 300, 200, owner, HMENU{},
                              HINSTANCE{}, nullptr);
        UpdateWindow(w); // painted, so no WM_PAINT waits among the messages a test counts
        return w;
    }
    static HWND Child(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP) {
        return CreateWindow(kRecorder, "", style, 5, 5, 50, 20, parent,
                            static_cast<HMENU>(id), HINSTANCE{}, nullptr);
    }
};

} // namespace usertest
