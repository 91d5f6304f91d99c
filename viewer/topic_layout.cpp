#include "topic_layout.h"

#include <algorithm>

namespace viewer {

int TopicLayout::HotspotAt(int x, int y) const {
    for (const auto &r : runs)
        if (r.hotspot >= 0 && x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
            return r.hotspot;
    return -1;
}

namespace {

// A word under way: its pieces (one per format it has), all of one hotspot.
struct Piece {
    std::string text;
    helpproject::CharFormat format;
    int width = 0;
};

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

    void Tab() {
        afterWindow_ = false;
        x_ = m_.margin + ((x_ - m_.margin) / m_.tabWidth + 1) * m_.tabWidth;
        lineUsed_ = true;
    }
    void Blank(int width) { x_ += width; }
    // A word of one or more pieces, which goes to the next line when it does not fit.
    void Word(std::vector<Piece> &pieces, int hotspot) {
        int width = 0;
        for (const Piece &p : pieces)
            width += p.width;
        if (lineUsed_ && x_ + width > m_.width - m_.margin)
            LineEnd();
        afterWindow_ = false;
        for (Piece &p : pieces) {
            layout_.runs.push_back({x_, y_, p.width, m_.lineHeight, std::move(p.text), hotspot, p.format});
            x_ += p.width;
        }
        lineUsed_ = true;
    }

    void PlaceWindow(size_t w) {
        if (w >= layout_.windows.size())
            return;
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

    TopicLayout Finish() {
        if (lineUsed_)
            LineEnd();
        layout_.height = y_ + m_.margin;
        layout_.width = Right() + m_.margin;
        return std::move(layout_);
    }

private:
    WindowSize Size(size_t w) const { return w < sizes_.size() ? sizes_[w] : WindowSize{}; }
    // The right edge of what stands furthest right: a line that cannot wrap reaches past the
    // width.
    int Right() const {
        int right = 0;
        for (const TextRun &r : layout_.runs)
            right = std::max(right, r.x + r.width);
        for (size_t w = 0; w < layout_.windows.size(); ++w)
            if (Size(w).width > 0 && Size(w).height > 0)
                right = std::max(right, layout_.windows[w].x + Size(w).width);
        return right;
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
};

// Lays out one paragraph's runs, word by word.
class ParagraphLayout {
public:
    ParagraphLayout(Builder &b, const LayoutMetrics &m) : b_(b), m_(m) {}

    void Lay(const helpproject::Topic &topic, const helpproject::Paragraph &paragraph) {
        using Kind = helpproject::Run::Kind;
        for (const helpproject::Run &r : paragraph.runs) {
            switch (r.kind) {
            case Kind::Text:
                Text(topic.RunText(r), r.format, r.hotspot);
                break;
            case Kind::LineBreak:
                EndWord();
                b_.LineEnd();
                break;
            case Kind::Window:
                EndWord();
                b_.PlaceWindow(static_cast<size_t>(r.object));
                break;
            case Kind::Picture:
                EndWord(); // pictures are not drawn yet, and take no room
                break;
            }
        }
        EndWord();
        if (paragraph.ended)
            b_.LineEnd();
    }

private:
    void Text(std::string_view text, const helpproject::CharFormat &format, int hotspot) {
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == ' ' || c == '\t') {
                EndWord();
                if (c == ' ')
                    b_.Blank(m_.measure(" ", format));
                else
                    b_.Tab();
                ++i;
                continue;
            }
            if (!pieces_.empty() && hotspot != hotspot_)
                EndWord();
            size_t end = text.find_first_of(" \t", i);
            if (end == std::string_view::npos)
                end = text.size();
            std::string piece(text.substr(i, end - i));
            const int width = m_.measure(piece, format);
            pieces_.push_back({std::move(piece), format, width});
            hotspot_ = hotspot;
            i = end;
        }
    }
    void EndWord() {
        if (pieces_.empty())
            return;
        b_.Word(pieces_, hotspot_);
        pieces_.clear();
    }

    Builder &b_;
    const LayoutMetrics &m_;
    std::vector<Piece> pieces_;
    int hotspot_ = -1;
};

} // namespace

TopicLayout LayOutTopic(const helpproject::Topic &topic, const LayoutMetrics &m,
                        const std::vector<WindowSize> &windowSizes) {
    Builder b(topic, m, windowSizes);
    ParagraphLayout words(b, m);
    for (const helpproject::Paragraph &p : topic.paragraphs)
        words.Lay(topic, p);
    return b.Finish();
}

} // namespace viewer
