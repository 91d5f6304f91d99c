// qvview's session log (session_log.h).
#include "session_log.h"

#include <win16/automation.h>

namespace qvview {

void SessionLog::Update(viewer::Viewer &viewer) {
    const auto &entries = viewer.log().Entries();
    if (entries.size() < written_)
        written_ = 0; // the log was cleared
    // written_ moves with the loop, so the next call goes on after the last entry written.
    for (; written_ < entries.size(); ++written_)
        out_ << "log: " << entries[written_].Text() << "\n";

    std::map<WORD, std::string> now;
    for (const auto &w : win16::automation::Windows()) {
        if (!w.visible)
            continue;
        WORD key = static_cast<WORD>(w.hwnd);
        // The caption is taken anew at each call: a renamed window brings no line, but its later
        // "gone" line has the last caption seen here. A window that is merely hidden counts as
        // gone too.
        now[key] = w.caption;
        if (!shown_.count(key))
            out_ << "shown \"" << w.caption << "\" class=" << w.className << "\n";
    }
    for (const auto &[key, caption] : shown_)
        if (!now.count(key))
            out_ << "gone \"" << caption << "\"\n";
    shown_ = std::move(now);
    out_.flush();
}

void SessionLog::Put(const std::vector<RECT> &parts) {
    // An unchanged screen leaves no bare "put" line.
    if (parts.empty())
        return;
    out_ << "put";
    for (const RECT &r : parts)
        out_ << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    out_ << "\n";
    out_.flush();
}

} // namespace qvview
