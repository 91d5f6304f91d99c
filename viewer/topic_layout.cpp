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

using helpproject::Alignment;
using helpproject::CharFormat;
using helpproject::TabStop;

// A word under way: its pieces (one per format it has), all of one hotspot.
struct Piece {
    std::string text;
    CharFormat format;
    int width = 0;
};

// What a paragraph's format is on the device, in pixels.
struct ParagraphBox {
    int firstLeft = 0, left = 0, right = 0; // where its first and other lines start, where they end
    int rightIndent = 0;
    int spaceBefore = 0, spaceAfter = 0;
    int lineSpacing = 0; // > 0 at least, < 0 exactly that high
    Alignment align = Alignment::Left;
    struct Stop {
        int x = 0;
        TabStop::Kind kind = TabStop::Kind::Left;
    };
    std::vector<Stop> stops; // ascending
};

// An object (window or picture) standing on the line under way: where its place is, its
// size, and how many runs stood before it on the line (for justified lines).
struct LineObject {
    int *x = nullptr, *y = nullptr;
    int width = 0, height = 0;
    size_t runsBefore = 0;
};

// The layout under way: the line being filled keeps its runs and in-line objects until it
// ends, when its height (the tallest of them) and its alignment are known and everything on
// it is set on its baseline or bottom.
class Builder {
public:
    Builder(const helpproject::Topic &topic, const LayoutMetrics &m, const std::vector<WindowSize> &windows,
            const std::vector<WindowSize> &pictures)
        : topic_(topic), m_(m), windowSizes_(windows), pictureSizes_(pictures), x_(m.margin), y_(m.margin) {
        layout_.windows.assign(topic.windows.size(), WindowPlace{m.margin, m.margin});
        layout_.pictures.assign(topic.pictures.size(), PicturePlace{m.margin, m.margin, 0, 0});
        box_.firstLeft = box_.left = m.margin;
        box_.right = m.width - m.margin;
    }

    int Pixels(int twips) const { return static_cast<int>((static_cast<long long>(twips) * m_.dpi) / 1440); }

    FontMetrics Metrics(const CharFormat &format) const {
        if (m_.fontMetrics)
            return m_.fontMetrics(format);
        return {m_.lineHeight, 0};
    }

    void StartParagraph(const helpproject::ParagraphFormat &f) {
        box_ = ParagraphBox{};
        box_.left = m_.margin + std::max(0, Pixels(f.leftIndent));
        box_.firstLeft = std::max(m_.margin, box_.left + Pixels(f.firstIndent));
        box_.rightIndent = std::max(0, Pixels(f.rightIndent));
        box_.right = m_.width - m_.margin - box_.rightIndent;
        box_.spaceBefore = std::max(0, Pixels(f.spaceBefore));
        box_.spaceAfter = std::max(0, Pixels(f.spaceAfter));
        box_.lineSpacing = Pixels(f.lineSpacing);
        box_.align = f.align;
        for (const TabStop &t : f.tabs)
            box_.stops.push_back({m_.margin + Pixels(t.position), t.kind});
        std::stable_sort(box_.stops.begin(), box_.stops.end(),
                         [](const ParagraphBox::Stop &a, const ParagraphBox::Stop &b) { return a.x < b.x; });
        y_ += box_.spaceBefore;
        firstLine_ = true;
        x_ = box_.firstLeft;
    }
    void EndParagraph(const CharFormat &mark) {
        LineEnd(mark, true);
        y_ += box_.spaceAfter;
    }

    // Ends the line under way; empty: the format of a line without text; last: the
    // paragraph's last line (or one a line break ends), which a justified paragraph does not
    // spread.
    void LineEnd(const CharFormat &empty, bool last) {
        if (!lineUsed_ && afterObject_) {
            // The line end of a paragraph that holds only an object of its own lines: the
            // object's lines were its lines, and no blank line follows.
            afterObject_ = false;
            x_ = LineLeft();
            return;
        }
        afterObject_ = false;
        SettleTab();
        FontMetrics text{lineAscent_, lineDescent_};
        if (layout_.runs.size() == lineFirstRun_)
            text = Metrics(empty);
        int height = text.ascent + text.descent;
        for (const LineObject &o : lineObjects_)
            height = std::max(height, o.height);
        if (box_.lineSpacing > 0)
            height = std::max(height, box_.lineSpacing);
        else if (box_.lineSpacing < 0)
            height = -box_.lineSpacing;
        Align(last);
        const int baseline = y_ + height - text.descent;
        for (size_t r = lineFirstRun_; r < layout_.runs.size(); ++r) {
            TextRun &run = layout_.runs[r];
            const int ascent = run.baseline; // held there until now
            run.y = baseline - ascent;
            run.baseline = baseline;
            run.line = line_;
        }
        for (const LineObject &o : lineObjects_)
            *o.y = y_ + height - o.height;
        layout_.width = std::max(layout_.width, contentRight_ + box_.rightIndent + m_.margin);
        y_ += height;
        ++line_;
        firstLine_ = false;
        x_ = contentRight_ = LineLeft();
        lineUsed_ = false;
        lineFirstRun_ = layout_.runs.size();
        lineAscent_ = lineDescent_ = 0;
        lineObjects_.clear();
        gaps_.clear();
        blankBefore_ = false;
    }

    void Tab() {
        afterObject_ = false;
        SettleTab();
        const ParagraphBox::Stop *stop = nullptr;
        for (const ParagraphBox::Stop &s : box_.stops)
            if (s.x > x_) {
                stop = &s;
                break;
            }
        lineUsed_ = true;
        blankBefore_ = false;
        gaps_.clear(); // a justified line spreads only the words after its last tab
        if (stop == nullptr) {
            // A hanging indent is a stop of its first line; then the default stops.
            x_ = firstLine_ && x_ < box_.left ? box_.left
                                             : m_.margin + ((x_ - m_.margin) / m_.tabWidth + 1) * m_.tabWidth;
            contentRight_ = std::max(contentRight_, x_);
            return;
        }
        if (stop->kind == TabStop::Kind::Left) {
            x_ = stop->x;
            contentRight_ = std::max(contentRight_, x_);
            return;
        }
        tab_ = PendingTab{true, stop->kind, stop->x, x_, layout_.runs.size(), lineObjects_.size()};
    }
    void Blank(int width) {
        x_ += width;
        blankBefore_ = true;
    }
    // A word of one or more pieces, which goes to the next line when it does not fit.
    void Word(std::vector<Piece> &pieces, int hotspot) {
        int width = 0;
        for (const Piece &p : pieces)
            width += p.width;
        if (lineUsed_ && x_ + width > box_.right)
            LineEnd(pieces.front().format, false);
        afterObject_ = false;
        if (blankBefore_ && layout_.runs.size() > lineFirstRun_)
            gaps_.push_back(layout_.runs.size());
        blankBefore_ = false;
        for (Piece &p : pieces) {
            const FontMetrics f = Metrics(p.format);
            lineAscent_ = std::max(lineAscent_, f.ascent);
            lineDescent_ = std::max(lineDescent_, f.descent);
            TextRun run{x_, 0, p.width, f.ascent + f.descent, std::move(p.text), hotspot, p.format};
            run.baseline = f.ascent; // until the line's baseline is known
            run.look = LookOf(hotspot);
            layout_.runs.push_back(std::move(run));
            x_ += p.width;
        }
        contentRight_ = x_;
        lineUsed_ = true;
    }

    void PlaceWindow(size_t w) {
        if (w >= layout_.windows.size())
            return;
        WindowPlace &at = layout_.windows[w];
        PlaceObject(Size(windowSizes_, w), topic_.windows[w].align, at.x, at.y);
    }
    void PlacePicture(size_t p) {
        if (p >= layout_.pictures.size())
            return;
        PicturePlace &at = layout_.pictures[p];
        const WindowSize s = Size(pictureSizes_, p);
        at.width = s.width;
        at.height = s.height;
        PlaceObject(s, topic_.pictures[p].align, at.x, at.y);
    }

    TopicLayout Finish() {
        if (lineUsed_)
            LineEnd({}, true);
        layout_.height = y_ + m_.margin;
        return std::move(layout_);
    }

private:
    static WindowSize Size(const std::vector<WindowSize> &sizes, size_t i) {
        return i < sizes.size() ? sizes[i] : WindowSize{};
    }
    int LineLeft() const { return firstLine_ ? box_.firstLeft : box_.left; }
    HotspotLook LookOf(int hotspot) const {
        if (hotspot < 0 || static_cast<size_t>(hotspot) >= topic_.hotspots.size() ||
            !topic_.hotspots[static_cast<size_t>(hotspot)].visible)
            return HotspotLook::None;
        return topic_.hotspots[static_cast<size_t>(hotspot)].popup ? HotspotLook::Popup : HotspotLook::Jump;
    }

    void PlaceObject(const WindowSize &s, char align, int &x, int &y) {
        if (s.width <= 0 && s.height <= 0) {
            x = x_; // an object that was not made takes no room
            y = y_;
            return;
        }
        if (align == 'c') {
            // A character of the text: on the line, which grows to its height.
            if (lineUsed_ && x_ + s.width > box_.right)
                LineEnd({}, false);
            afterObject_ = false;
            blankBefore_ = false;
            x = x_;
            lineObjects_.push_back({&x, &y, s.width, s.height, layout_.runs.size()});
            x_ += s.width;
            contentRight_ = x_;
            lineUsed_ = true;
            return;
        }
        // Left or right, on lines of its own.
        if (lineUsed_)
            LineEnd({}, true);
        x = align == 'r' ? std::max(0, box_.right - s.width) : LineLeft();
        y = y_;
        layout_.width = std::max(layout_.width, LineLeft() + s.width + box_.rightIndent + m_.margin);
        y_ += s.height + m_.windowGap;
        afterObject_ = true;
    }

    // The words after a right, centred or decimal tab stop end at it, centre on it or have
    // their '.' there, when there is room before them.
    void SettleTab() {
        if (!tab_.open)
            return;
        tab_.open = false;
        const int width = contentRight_ - tab_.from;
        int wanted = tab_.stop - width; // right
        if (tab_.kind == TabStop::Kind::Centre) {
            wanted = tab_.stop - width / 2;
        } else if (tab_.kind == TabStop::Kind::Decimal) {
            for (size_t r = tab_.firstRun; r < layout_.runs.size(); ++r) {
                const TextRun &run = layout_.runs[r];
                const size_t dot = run.text.find('.');
                if (dot == std::string::npos)
                    continue;
                const int before = run.x - tab_.from + (m_.measure ? m_.measure(run.text.substr(0, dot), run.format) : 0);
                wanted = tab_.stop - before;
                break;
            }
        }
        const int shift = std::max(0, wanted - tab_.from);
        for (size_t r = tab_.firstRun; r < layout_.runs.size(); ++r)
            layout_.runs[r].x += shift;
        for (size_t o = tab_.firstObject; o < lineObjects_.size(); ++o)
            *lineObjects_[o].x += shift;
        x_ += shift;
        contentRight_ += shift;
    }

    // Moves the line's runs and objects to its alignment.
    void Align(bool last) {
        const int room = box_.right - contentRight_;
        if (room <= 0)
            return;
        auto shiftAll = [&](int shift) {
            for (size_t r = lineFirstRun_; r < layout_.runs.size(); ++r)
                layout_.runs[r].x += shift;
            for (const LineObject &o : lineObjects_)
                *o.x += shift;
        };
        switch (box_.align) {
        case Alignment::Left:
            return;
        case Alignment::Right:
            shiftAll(room);
            return;
        case Alignment::Centre:
            shiftAll(room / 2);
            return;
        case Alignment::Justify: {
            if (last || gaps_.empty())
                return;
            // The k-th gap takes its share of the room; each run moves by the shares of the
            // gaps before it.
            const long n = static_cast<long>(gaps_.size());
            auto shiftBefore = [&](size_t run) {
                long k = 0;
                while (k < n && gaps_[static_cast<size_t>(k)] <= run)
                    ++k;
                return static_cast<int>(room * k / n);
            };
            for (size_t r = lineFirstRun_; r < layout_.runs.size(); ++r)
                layout_.runs[r].x += shiftBefore(r);
            for (const LineObject &o : lineObjects_)
                *o.x += shiftBefore(o.runsBefore == 0 ? 0 : o.runsBefore - 1);
            return;
        }
        }
    }

    struct PendingTab {
        bool open = false;
        TabStop::Kind kind = TabStop::Kind::Right;
        int stop = 0, from = 0;
        size_t firstRun = 0, firstObject = 0;
    };

    const helpproject::Topic &topic_;
    const LayoutMetrics &m_;
    const std::vector<WindowSize> &windowSizes_;
    const std::vector<WindowSize> &pictureSizes_;
    TopicLayout layout_;
    ParagraphBox box_;
    int x_, y_;
    int contentRight_ = 0; // where the line's last word or object ends
    int line_ = 0;
    bool firstLine_ = true;
    bool lineUsed_ = false;
    bool afterObject_ = false; // an object of its own lines is the last thing placed
    bool blankBefore_ = false; // a blank stands before the next word
    size_t lineFirstRun_ = 0;
    int lineAscent_ = 0, lineDescent_ = 0;
    std::vector<LineObject> lineObjects_;
    std::vector<size_t> gaps_; // the runs of the line (after its last tab) that a blank stands before
    PendingTab tab_;
};

// Lays out one paragraph's runs, word by word.
class ParagraphLayout {
public:
    ParagraphLayout(Builder &b, const LayoutMetrics &m) : b_(b), m_(m) {}

    void Lay(const helpproject::Topic &topic, const helpproject::Paragraph &paragraph) {
        using Kind = helpproject::Run::Kind;
        b_.StartParagraph(topic.FormatOf(paragraph));
        for (const helpproject::Run &r : paragraph.runs) {
            switch (r.kind) {
            case Kind::Text:
                if (r.nonBreaking)
                    Join(topic.RunText(r), r.format, r.hotspot);
                else
                    Text(topic.RunText(r), r.format, r.hotspot);
                break;
            case Kind::LineBreak:
                EndWord();
                b_.LineEnd(r.format, true);
                break;
            case Kind::Window:
                EndWord();
                b_.PlaceWindow(static_cast<size_t>(r.object));
                break;
            case Kind::Picture:
                EndWord();
                b_.PlacePicture(static_cast<size_t>(r.object));
                break;
            }
        }
        EndWord();
        if (paragraph.ended)
            b_.EndParagraph(paragraph.mark);
    }

private:
    int Measure(std::string_view text, const CharFormat &format) const {
        return m_.measure ? m_.measure(text, format) : 0;
    }
    void Text(std::string_view text, const CharFormat &format, int hotspot) {
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == ' ' || c == '\t') {
                EndWord();
                if (c == ' ')
                    b_.Blank(Measure(" ", format));
                else
                    b_.Tab();
                ++i;
                continue;
            }
            size_t end = text.find_first_of(" \t", i);
            if (end == std::string_view::npos)
                end = text.size();
            Join(text.substr(i, end - i), format, hotspot);
            i = end;
        }
    }
    // Text that is part of the word under way (a non-breaking space too).
    void Join(std::string_view text, const CharFormat &format, int hotspot) {
        if (!pieces_.empty() && hotspot != hotspot_)
            EndWord();
        std::string piece(text);
        const int width = Measure(piece, format);
        pieces_.push_back({std::move(piece), format, width});
        hotspot_ = hotspot;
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
                        const std::vector<WindowSize> &windowSizes, const std::vector<WindowSize> &pictureSizes) {
    Builder b(topic, m, windowSizes, pictureSizes);
    ParagraphLayout words(b, m);
    for (const helpproject::Paragraph &p : topic.paragraphs)
        words.Lay(topic, p);
    return b.Finish();
}

} // namespace viewer
