// Where the words of a topic, its embedded windows and its pictures stand in the topic window
// or on a page: the topic's paragraphs (topic_model.h) are laid out run by run, each in its
// format.
//
// Paragraphs: lines are filled word by word between the paragraph's indents (\li, \ri, and
// \fi added on its first line; distances in twips turned into the device's pixels at
// metrics.dpi), a paragraph's end and a line break end a line, and each line is aligned
// (\ql, \qc, \qr, \qj: a justified line but the last of its paragraph, and one a line break
// ends, spreads its words to both indents). A paragraph has its space before and after (\sb,
// \sa); a line is as tall as the tallest thing on it (its text's ascent and descent, its
// in-line windows and pictures) or as \sl says (positive: at least that, negative: exactly
// that), and everything on it stands on its baseline (text) or its bottom (windows and
// pictures). A line that holds no text is as tall as the format it ends in (the paragraph's
// mark, the line break's). A word runs on across runs of other formats (each piece keeps its
// format) and ends at a blank, a tab, a line's end, a window, a picture or a change of
// hotspot; a non-breaking space (\~) is part of its word. Tabs go to the paragraph's next tab
// stop (\tx, measured from the left margin; \tqr right, \tqc centred, \tqdec the text's first
// '.' at the stop), else, on a first line that starts left of the indent, to the indent (a
// hanging indent), else to the next default stop every tabWidth pixels.
//
// Windows and pictures: every embedded window and picture stands where its reference
// stands: an `ewl` window or `bml` picture on lines of its own at the paragraph's left indent,
// an `ewr`/`bmr` the same at its right indent (each followed by windowGap; the line end of a
// paragraph that holds only such an object adds no blank line), an `ewc`/`bmc` in the line
// as a character of the text (the line grows to the tallest thing on it). An object of size
// 0 by 0 (a window not made, a picture not drawn) takes no room. Text does not flow beside a
// left or right object.
//
// The same layout serves painting, printing, popups and finding the hotspot under the mouse.
#pragma once

#include <help_project.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

// How a run's hotspot is drawn: None for plain text and for a hotspot shown as its text.
enum class HotspotLook : uint8_t { None, Jump, Popup };

struct TextRun {
    int x = 0, y = 0, width = 0, height = 0; // y: the top of its characters' cell
    std::string text;
    int hotspot = -1; // index into the topic's hotspots, -1 for plain text
    helpproject::CharFormat format;
    int baseline = 0; // where its characters stand
    int line = 0;     // which line of the layout it is on, from 0
    HotspotLook look = HotspotLook::None;
};

struct WindowPlace {
    int x = 0, y = 0;
};

// Where a picture stands, and its size there.
struct PicturePlace {
    int x = 0, y = 0, width = 0, height = 0;
};

struct TopicLayout {
    std::vector<TextRun> runs;
    std::vector<WindowPlace> windows;   // one per embedded window reference of the topic
    std::vector<PicturePlace> pictures; // one per picture reference of the topic
    int height = 0;                     // of everything laid out
    // The width the widest line needs with the margins and indents (before it is aligned),
    // windows and pictures counted: a popup is as wide as this, and a topic window whose
    // client area is narrower (a line that cannot wrap) shows its horizontal bar.
    int width = 0;
    // The hotspot at a point of the topic window, -1 for none.
    int HotspotAt(int x, int y) const;
};

// A font's height above and below its baseline, in pixels.
struct FontMetrics {
    int ascent = 0, descent = 0;
};

struct LayoutMetrics {
    int width = 0;      // of the topic window's client area
    int lineHeight = 16; // the ascent of text when no font metrics are given
    int margin = 4;
    int tabWidth = 48;
    int windowGap = 4; // below a window that stands on lines of its own
    int dpi = 96;      // the device's pixels an inch, for distances in twips
    // The width of a text in a format, in pixels.
    std::function<int(std::string_view, const helpproject::CharFormat &)> measure;
    // The ascent and descent of a format's font; none: lineHeight and 0.
    std::function<FontMetrics(const helpproject::CharFormat &)> fontMetrics;
};

struct WindowSize {
    int width = 0, height = 0;
};

// windowSizes: one per embedded window reference of the topic, in order; pictureSizes the
// same for its pictures (none given: pictures take no room).
TopicLayout LayOutTopic(const helpproject::Topic &topic, const LayoutMetrics &metrics,
                        const std::vector<WindowSize> &windowSizes,
                        const std::vector<WindowSize> &pictureSizes = {});

} // namespace viewer
