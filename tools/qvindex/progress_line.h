// A progress line on a terminal: shown only once the work has taken longer than a delay,
// redrawn in place (carriage return) at most every interval, and erased before other output.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // Writes to out when enabled (a caller passes whether out is a terminal); the work
    // started at start.
    ProgressLine(std::FILE *out, bool enabled, Clock::time_point start,
                 Clock::duration delay = std::chrono::seconds(1),
                 Clock::duration interval = std::chrono::milliseconds(100));

    // Whether Show at now would draw: enabled, past the delay, and the interval since the
    // last line gone by. Callers that build the text themselves ask first.
    bool Due(Clock::time_point now) const;
    // Draws text in place of the line before, when Due.
    void Show(const std::string &text, Clock::time_point now);
    // Erases the line, if one was drawn.
    void Clear();

private:
    std::FILE *out_;
    bool enabled_;
    Clock::time_point start_;
    Clock::duration delay_, interval_;
    bool shown_ = false;
    Clock::time_point last_{};
    size_t width_ = 0;
};
