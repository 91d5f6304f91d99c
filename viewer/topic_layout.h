// Where the words of a topic and its embedded windows stand in the topic window or on a page:
// the topic's paragraphs (topic_model.h) are laid out run by run; lines are filled word by
// word to the window's width, a paragraph's end and a line break end a line, tabs go to the
// next tab stop,
// and every embedded window stands where its reference stands: an `ewl` window on lines of its
// own at the left margin, an `ewr` window the same at the right margin (each followed by
// windowGap; the line end of a paragraph that holds only such a window adds no blank line), an `ewc` window in the line as a character of the text (the line grows to the
// tallest thing on it, and its text and windows stand on its bottom). A window that was not
// made (size 0 by 0) takes no room. A word runs on across runs of other formats (each piece
// keeps its format) and ends at a blank, a tab, a line's end, a window or a change of
// hotspot. Pictures take no room yet, and the formats' fonts, sizes, indents, alignment,
// spacing and tab stops are not applied yet: every run is measured with its format, and
// lines are lineHeight high. The same layout serves painting, printing and finding the
// hotspot under the mouse.
#pragma once

#include <help_project.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

struct TextRun {
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    int hotspot = -1; // index into the topic's hotspots, -1 for plain text
    helpproject::CharFormat format;
};

struct WindowPlace {
    int x = 0, y = 0;
};

struct TopicLayout {
    std::vector<TextRun> runs;
    std::vector<WindowPlace> windows; // one per embedded window reference of the topic
    int height = 0;                   // of everything laid out
    int width = 0;                    // to the right edge of what stands furthest right, and the margin
    // The hotspot at a point of the topic window, -1 for none.
    int HotspotAt(int x, int y) const;
};

struct LayoutMetrics {
    int width = 0;      // of the topic window's client area
    int lineHeight = 16;
    int margin = 4;
    int tabWidth = 48;
    int windowGap = 4; // below a window that stands on lines of its own
    // The width of a text in a format, in pixels.
    std::function<int(std::string_view, const helpproject::CharFormat &)> measure;
};

struct WindowSize {
    int width = 0, height = 0;
};

// windowSizes: one per embedded window reference of the topic, in order.
TopicLayout LayOutTopic(const helpproject::Topic &topic, const LayoutMetrics &metrics,
                        const std::vector<WindowSize> &windowSizes);

} // namespace viewer
