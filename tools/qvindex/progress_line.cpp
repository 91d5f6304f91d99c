/*
 * Redraws a status text in place, at a limited rate. Due decides from the start time and the last
 * drawing, Show draws only when Due agrees and records time and width, and Clear uses that width
 * to blank the row.
 */
#include "progress_line.h"

ProgressLine::ProgressLine(std::FILE *out, bool enabled, Clock::time_point start, Clock::duration delay,
                           Clock::duration interval)
    : out_(out), enabled_(enabled), start_(start), delay_(delay), interval_(interval) {}

bool ProgressLine::Due(Clock::time_point now) const {
    if (!enabled_ || now - start_ < delay_)
        return false;
    return !shown_ || now - last_ >= interval_;
}

void ProgressLine::Show(const std::string &text, Clock::time_point now) {
    if (!Due(now))
        return;
    // Spaces cover what is left of a longer line before.
    std::string line = text;
    // After a 40-character line, a text of 35 gets 5 spaces.
    if (line.size() < width_)
        line.append(width_ - line.size(), ' ');
    std::fprintf(out_, "\r%s", line.c_str());
    std::fflush(out_);
    width_ = line.size(); // what is on the screen now
    shown_ = true;
    last_ = now;
}

void ProgressLine::Clear() {
    if (!shown_)
        return;
    std::fprintf(out_, "\r%s\r", std::string(width_, ' ').c_str());
    std::fflush(out_);
    // The next Show need not wait for the interval, though the delay since the start still counts.
    shown_ = false;
    width_ = 0;
}
