// The topics an instance has shown, for Back and History: the one place a topic changes
// (Instance::JumpTo, jumps.cpp) tells it each topic shown, and the Back button, the History
// window and any other part (a menu) ask it where to go.
//
// Back goes through the topics and help files shown, one step further back each time, and
// what it shows is not put on its list again; every other way a topic is shown (a jump, a
// hotspot, Contents, Search, browsing, a History row) puts the topic shown before it on the
// list. History lists every topic shown, however it was reached, the last one first, one
// row for each time it was shown (a topic shown again right after itself is one row); Back
// and History forget what lies beyond their last 40 rows.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace viewer {

// A topic shown: its help file (the full path), its number, the context string it is found
// by (its first one; "" for a topic without one, which is found by its number) and the name
// the lists show (TopicName).
struct Visit {
    std::string file;
    int topic = -1;
    std::string context;
    std::string title;

    bool SameTopic(const Visit &other) const;
};

class History {
public:
    static constexpr size_t kMostRows = 40;

    // A topic is shown; back is true when Back showed it.
    void Shown(const Visit &visit, bool back);
    // Whether Back has a topic to go to, and that topic, taken off its list (nothing when
    // there is none).
    bool CanGoBack() const { return !back_.empty(); }
    std::optional<Visit> TakeBack();
    // The rows of History, the topic shown last first.
    const std::deque<Visit> &rows() const { return rows_; }
    // Forgets everything (the instance closes).
    void Clear();

    // What a History row says: the topic's name, and the help file's name before it when it
    // is not the help file shown ("OTHER.HLP: Title").
    static std::string RowText(const Visit &visit, const std::string &shownFile);

private:
    std::optional<Visit> current_;
    std::deque<Visit> back_; // the last one is Back's next step
    std::deque<Visit> rows_;
};

} // namespace viewer
