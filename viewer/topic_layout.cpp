#include "topic_layout.h"

#include <algorithm>

namespace viewer {

int TopicLayout::HotspotAt(int x, int y) const {
    for (const auto &r : runs)
        if (r.hotspot >= 0 && x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
            return r.hotspot;
    return -1;
}

TopicLayout LayOutTopic(const helpproject::Topic &topic, const LayoutMetrics &m,
                        const std::vector<WindowSize> &windowSizes) {
    const std::string &text = topic.text;
    // Which hotspot each character belongs to: hotspot texts appear in the text in order.
    std::vector<int> owner(text.size(), -1);
    size_t cursor = 0;
    for (size_t h = 0; h < topic.hotspots.size(); ++h) {
        const std::string &t = topic.hotspots[h].text;
        if (t.empty())
            continue;
        size_t at = text.find(t, cursor);
        if (at == std::string::npos)
            continue;
        std::fill(owner.begin() + at, owner.begin() + at + t.size(), static_cast<int>(h));
        cursor = at + t.size();
    }

    TopicLayout layout;
    int x = m.margin, y = m.margin;
    bool lineUsed = false;
    auto newLine = [&] {
        x = m.margin;
        y += m.lineHeight;
        lineUsed = false;
    };
    size_t nextWindow = 0;
    auto placeWindowsAt = [&](size_t offset) {
        while (nextWindow < topic.windows.size() && nextWindow < windowSizes.size() &&
               topic.windows[nextWindow].textOffset <= offset) {
            if (lineUsed)
                newLine();
            const WindowSize &s = windowSizes[nextWindow];
            int wx = m.margin;
            if (topic.windows[nextWindow].align == 'c')
                wx = std::max(0, (m.width - s.width) / 2);
            else if (topic.windows[nextWindow].align == 'r')
                wx = std::max(0, m.width - s.width - m.margin);
            layout.windows.push_back({wx, y});
            y += s.height + m.margin;
            ++nextWindow;
        }
    };

    size_t i = 0;
    while (i < text.size()) {
        placeWindowsAt(i);
        char c = text[i];
        if (c == '\n') {
            newLine();
            ++i;
            continue;
        }
        if (c == '\t') {
            x = m.margin + ((x - m.margin) / m.tabWidth + 1) * m.tabWidth;
            lineUsed = true;
            ++i;
            continue;
        }
        if (c == ' ') {
            x += m.measure(" ");
            ++i;
            continue;
        }
        // A word: up to a blank, a tab, a line end or a change of hotspot.
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t' &&
               owner[end] == owner[i] &&
               !(nextWindow < topic.windows.size() && topic.windows[nextWindow].textOffset == end && end > i))
            ++end;
        std::string word = text.substr(i, end - i);
        int w = m.measure(word);
        if (lineUsed && x + w > m.width - m.margin)
            newLine();
        layout.runs.push_back({x, y, w, m.lineHeight, word, owner[i]});
        x += w;
        lineUsed = true;
        i = end;
    }
    placeWindowsAt(text.size() + 1);
    layout.height = y + (lineUsed ? m.lineHeight : 0) + m.margin;
    return layout;
}

} // namespace viewer
