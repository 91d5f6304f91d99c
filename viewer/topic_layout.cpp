#include "topic_layout.h"

#include <algorithm>
#include <limits>

namespace viewer {

int TopicLayout::HotspotAt(int x, int y) const {
    for (const auto &r : runs)
        if (r.hotspot >= 0 && x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
            return r.hotspot;
    return -1;
}

namespace {

// Which hotspot each character of the text belongs to (-1 for none): hotspot texts appear in
// the text in order.
std::vector<int> HotspotOwners(const helpproject::Topic &topic) {
    const std::string &text = topic.text;
    std::vector<int> owner(text.size(), -1);
    size_t cursor = 0;
    for (size_t h = 0; h < topic.hotspots.size(); ++h) {
        const std::string &t = topic.hotspots[h].text;
        if (t.empty())
            continue;
        size_t at = text.find(t, cursor);
        if (at == std::string::npos)
            continue;
        std::fill(owner.begin() + static_cast<long>(at), owner.begin() + static_cast<long>(at + t.size()),
                  static_cast<int>(h));
        cursor = at + t.size();
    }
    return owner;
}

// The layout under way: the line being filled keeps its runs and in-line windows until it
// ends, when its height (the tallest of them) is known and everything on it is set on its
// bottom.
class Builder {
public:
    Builder(const helpproject::Topic &topic, const LayoutMetrics &m, const std::vector<WindowSize> &sizes)
        : topic_(topic), m_(m), sizes_(sizes), x_(m.margin), y_(m.margin) {
        layout_.windows.assign(topic.windows.size(), WindowPlace{m.margin, m.margin});
    }

    void LineEnd() {
        if (!lineUsed_ && afterWindow_) {
            // The line end of a paragraph that holds only a window of its own lines: the
            // window's lines were its lines, and no blank line follows.
            afterWindow_ = false;
            x_ = m_.margin;
            return;
        }
        afterWindow_ = false;
        int height = m_.lineHeight;
        for (size_t w : lineWindows_)
            height = std::max(height, Size(w).height);
        for (size_t r = lineFirstRun_; r < layout_.runs.size(); ++r)
            layout_.runs[r].y = y_ + height - m_.lineHeight;
        for (size_t w : lineWindows_)
            layout_.windows[w].y = y_ + height - Size(w).height;
        y_ += height;
        x_ = m_.margin;
        lineUsed_ = false;
        lineFirstRun_ = layout_.runs.size();
        lineWindows_.clear();
    }

    // Places the windows whose references stand at or before offset.
    void WindowsUpTo(size_t offset) {
        while (next_ < topic_.windows.size() && topic_.windows[next_].textOffset <= offset)
            PlaceWindow(next_++);
    }

    // The offset of the next window still to place (the end of the text when none is left).
    size_t NextWindowOffset() const {
        return next_ < topic_.windows.size() ? topic_.windows[next_].textOffset : std::numeric_limits<size_t>::max();
    }

    void Tab() {
        afterWindow_ = false;
        x_ = m_.margin + ((x_ - m_.margin) / m_.tabWidth + 1) * m_.tabWidth;
        lineUsed_ = true;
    }
    void Blank(int width) { x_ += width; }
    void Word(std::string word, int width, int hotspot) {
        if (lineUsed_ && x_ + width > m_.width - m_.margin)
            LineEnd();
        afterWindow_ = false;
        layout_.runs.push_back({x_, y_, width, m_.lineHeight, std::move(word), hotspot});
        x_ += width;
        lineUsed_ = true;
    }

    TopicLayout Finish() {
        WindowsUpTo(std::numeric_limits<size_t>::max());
        if (lineUsed_)
            LineEnd();
        layout_.height = y_ + m_.margin;
        return std::move(layout_);
    }

private:
    WindowSize Size(size_t w) const { return w < sizes_.size() ? sizes_[w] : WindowSize{}; }

    void PlaceWindow(size_t w) {
        const WindowSize s = Size(w);
        WindowPlace &at = layout_.windows[w];
        if (s.width <= 0 && s.height <= 0) {
            at = {x_, y_}; // a window that was not made takes no room
            return;
        }
        const char align = topic_.windows[w].align;
        if (align == 'c') {
            // A character of the text: on the line, which grows to its height.
            if (lineUsed_ && x_ + s.width > m_.width - m_.margin)
                LineEnd();
            afterWindow_ = false;
            at.x = x_;
            lineWindows_.push_back(w);
            x_ += s.width;
            lineUsed_ = true;
            return;
        }
        // Left or right, on lines of its own.
        if (lineUsed_)
            LineEnd();
        at.x = align == 'r' ? std::max(0, m_.width - s.width - m_.margin) : m_.margin;
        at.y = y_;
        y_ += s.height + m_.windowGap;
        afterWindow_ = true;
    }

    const helpproject::Topic &topic_;
    const LayoutMetrics &m_;
    const std::vector<WindowSize> &sizes_;
    TopicLayout layout_;
    int x_, y_;
    bool lineUsed_ = false;
    bool afterWindow_ = false; // a window of its own lines is the last thing placed
    size_t lineFirstRun_ = 0;
    std::vector<size_t> lineWindows_;
    size_t next_ = 0;
};

} // namespace

TopicLayout LayOutTopic(const helpproject::Topic &topic, const LayoutMetrics &m,
                        const std::vector<WindowSize> &windowSizes) {
    const std::string &text = topic.text;
    const std::vector<int> owner = HotspotOwners(topic);
    Builder b(topic, m, windowSizes);
    size_t i = 0;
    while (i < text.size()) {
        b.WindowsUpTo(i);
        char c = text[i];
        if (c == '\n') {
            b.LineEnd();
            ++i;
            continue;
        }
        if (c == '\t') {
            b.Tab();
            ++i;
            continue;
        }
        if (c == ' ') {
            b.Blank(m.measure(" "));
            ++i;
            continue;
        }
        // A word: up to a blank, a tab, a line end, a change of hotspot or a window's place.
        const size_t stop = b.NextWindowOffset();
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t' &&
               owner[end] == owner[i] && !(end == stop && end > i))
            ++end;
        std::string word = text.substr(i, end - i);
        int w = m.measure(word);
        b.Word(std::move(word), w, owner[i]);
        i = end;
    }
    return b.Finish();
}

} // namespace viewer
