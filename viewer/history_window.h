// The History window (the History button, History()): a window of its own beside the help
// window, "Windows Help History", listing the rows of the instance's History (history.h), the
// topic shown last first, each its topic's name and, for another help file than the one
// shown, that file's name before it. It follows each topic shown while it is open; a double
// click on a row, or Enter, shows that row's topic again (as a jump: Back then returns from
// it); Esc or its Close closes it. A second History() brings the open window to the top.
#pragma once

#include <windows.h>

namespace viewer {

class Instance;

class HistoryWindow {
public:
    explicit HistoryWindow(Instance &owner) : owner_(owner) {}
    ~HistoryWindow();
    HistoryWindow(const HistoryWindow &) = delete;
    HistoryWindow &operator=(const HistoryWindow &) = delete;

    // Opens the window, or brings it to the top when it is open.
    void Show();
    // Lists the history again (a topic was shown); nothing when the window is closed.
    void Refresh();
    // Closes the window when it is open.
    void Close();
    HWND window() const { return window_; }

    // The window's dialog procedure hands it its messages.
    BOOL Message(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Place();
    void Choose();

    Instance &owner_;
    HWND window_{};
};

} // namespace viewer
