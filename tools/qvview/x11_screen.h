// The stand-in's screen in a real X11 window, and the window's mouse and keyboard as the
// platform's input source. Each step first paints what is invalid and puts in the window
// the parts of the screen raster that changed since it last did (screen_damage.h; an Expose
// puts its rectangle again), then waits for the next X event and passes it on
// (desktop_input.h): the left button's presses, releases and moves with it held, the keys'
// presses and releases. A timer that falls due before the next event ends the wait instead
// (the clock is real time then): the step is the time that passed, and the timer's message
// is taken at once.
// The stand-in's clipboard goes to the X11 selections: while it holds text, qvview owns
// CLIPBOARD and PRIMARY and answers other programs' requests for them (clipboard_text.h).
// Beside them the step may wait for something else (SetWakeup), which then ends it too.
// The window's close button ends the session: the step that gets it answers false (a modal
// loop that waits then throws win16::NoInput) and so does every step after it.
#pragma once

#include "desktop_input.h"

#include <win16/host.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvview {

class X11Screen : public win16::InputSource {
public:
    // A window of the screen's size on the display named by DISPLAY; nullptr (and why) when
    // the display cannot be opened.
    static std::unique_ptr<X11Screen> Open(std::string &error);
    ~X11Screen() override;
    X11Screen(const X11Screen &) = delete;
    X11Screen &operator=(const X11Screen &) = delete;

    // A step for a modal loop that waits for input.
    bool Step() override { return Next(true); }
    // One event; modal tells whether a modal loop asked for it. False once the window closed.
    bool Next(bool modal);
    // Paints what waits and shows the screen.
    void Show();
    bool closed() const { return closed_; }
    // More events wait to be taken (the X server has sent them already).
    bool EventsWaiting() const;
    // The parts of the screen that the last Show put in the window (none when nothing changed).
    const std::vector<RECT> &lastPut() const { return lastPut_; }
    // Called before each wait for an event (after the screen is shown).
    void SetBeforeWait(std::function<void()> f) { beforeWait_ = std::move(f); }
    // Something else to wait for beside the events and the timers (qvview --watch's look at
    // files): a descriptor (-1 for none) and the milliseconds to the next look (-1 for none),
    // asked before each wait; when the wait ends for it rather than for an event, the step
    // calls look (with modal as it was asked) and answers true.
    struct Wakeup {
        std::function<int()> fd;
        std::function<long()> milliseconds;
        std::function<void(bool modal)> look;
    };
    void SetWakeup(Wakeup wakeup) { wakeup_ = std::move(wakeup); }

private:
    struct Connection;
    explicit X11Screen(std::unique_ptr<Connection> c);
    void HandleKey(void *keyEvent, bool modal);
    void OfferClipboard();
    void AnswerSelection(void *requestEvent);
    void Put(const RECT &r);

    std::unique_ptr<Connection> x_;
    DesktopInput input_;
    std::function<void()> beforeWait_;
    Wakeup wakeup_;
    bool closed_ = false;
    std::vector<RECT> lastPut_;
};

} // namespace qvview
