#include "topic_builder.h"

#include <algorithm>

namespace helpproject {
namespace {

bool IsCharacterRun(const Run &r) { return r.kind == Run::Kind::Text || r.kind == Run::Kind::LineBreak; }

// How many of the latest paragraph formats a new one is compared with before it is added.
constexpr size_t kFormatsCompared = 8;

} // namespace

Paragraph &TopicBuilder::Open() {
    if (!open_) {
        topic_.paragraphs.emplace_back();
        topic_.paragraphs.back().ended = false;
        open_ = true;
    }
    return topic_.paragraphs.back();
}

uint32_t TopicBuilder::FormatIndex(const ParagraphFormat &format) {
    std::vector<ParagraphFormat> &formats = topic_.paragraphFormats;
    for (size_t i = formats.size(); i > 0 && formats.size() - i < kFormatsCompared; --i)
        if (formats[i - 1] == format)
            return static_cast<uint32_t>(i - 1);
    formats.push_back(format);
    return static_cast<uint32_t>(formats.size() - 1);
}

void TopicBuilder::AddText(std::string_view text, const CharFormat &format, int hotspot) {
    if (text.empty())
        return;
    Paragraph &p = Open();
    const uint32_t at = static_cast<uint32_t>(topic_.text.size());
    topic_.text.append(text);
    if (!p.runs.empty()) {
        Run &last = p.runs.back();
        if (last.kind == Run::Kind::Text && !last.nonBreaking && last.hotspot == hotspot && last.format == format &&
            last.begin + last.length == at) {
            last.length += static_cast<uint32_t>(text.size());
            return;
        }
    }
    Run r;
    r.begin = at;
    r.length = static_cast<uint32_t>(text.size());
    r.hotspot = hotspot;
    r.format = format;
    p.runs.push_back(r);
}

void TopicBuilder::AddNonBreakingSpace(const CharFormat &format, int hotspot) {
    Run r;
    r.begin = static_cast<uint32_t>(topic_.text.size());
    r.length = 1;
    r.hotspot = hotspot;
    r.format = format;
    r.nonBreaking = true;
    Open().runs.push_back(r);
    topic_.text += ' ';
}

void TopicBuilder::AddLineBreak(const CharFormat &format) {
    Run r;
    r.kind = Run::Kind::LineBreak;
    r.begin = static_cast<uint32_t>(topic_.text.size());
    r.length = 1;
    r.format = format;
    Open().runs.push_back(r);
    topic_.text += '\n';
}

void TopicBuilder::EndParagraph(const ParagraphFormat &format, const CharFormat &mark) {
    Paragraph &p = Open();
    p.format = FormatIndex(format);
    p.mark = mark;
    p.ended = true;
    topic_.text += '\n';
    open_ = false;
}

void TopicBuilder::AddObject(Run::Kind kind, int index) {
    Run r;
    r.kind = kind;
    r.begin = static_cast<uint32_t>(topic_.text.size());
    r.object = index;
    Open().runs.push_back(r);
}

void TopicBuilder::AddWindow(EmbeddedWindowRef ref) {
    ref.textOffset = topic_.text.size();
    topic_.windows.push_back(std::move(ref));
    AddObject(Run::Kind::Window, static_cast<int>(topic_.windows.size() - 1));
}

void TopicBuilder::AddPicture(PictureRef ref) {
    topic_.pictures.push_back(std::move(ref));
    AddObject(Run::Kind::Picture, static_cast<int>(topic_.pictures.size() - 1));
}

char TopicBuilder::TakeLastCharacter() {
    std::string &text = topic_.text;
    if (text.empty())
        return 0;
    const char c = text.back();
    const uint32_t at = static_cast<uint32_t>(text.size() - 1);
    text.pop_back();
    // Windows and pictures after it now stand where the text ends.
    if (open_)
        for (Run &r : topic_.paragraphs.back().runs)
            if (!IsCharacterRun(r) && r.begin > at)
                r.begin = at;
    if (open_) {
        std::vector<Run> &runs = topic_.paragraphs.back().runs;
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            if (!IsCharacterRun(*it))
                continue;
            if (it->begin + it->length == at + 1) {
                if (--it->length == 0)
                    runs.erase(std::next(it).base());
                return c;
            }
            break;
        }
    }
    // The character was a paragraph's end: that paragraph is under way again, with what the
    // paragraph after it held so far (windows and pictures only).
    std::vector<Paragraph> &paragraphs = topic_.paragraphs;
    if (open_ && paragraphs.size() >= 2) {
        std::vector<Run> moved = std::move(paragraphs.back().runs);
        paragraphs.pop_back();
        paragraphs.back().runs.insert(paragraphs.back().runs.end(), moved.begin(), moved.end());
    }
    open_ = !paragraphs.empty();
    return c;
}

void TopicBuilder::Finish(const ParagraphFormat &format) {
    if (open_)
        topic_.paragraphs.back().format = FormatIndex(format);
    open_ = false;
}

void TopicBuilder::DropSurroundingBlanks() {
    Finish();
    std::string &text = topic_.text;
    std::vector<Paragraph> old = std::move(topic_.paragraphs);
    topic_.paragraphs.clear();
    const size_t b = text.find_first_not_of(" \n\t");
    std::vector<Run> lead, trail;
    if (b == std::string::npos) {
        // Blanks, windows and pictures only: the objects stand at the start.
        for (const Paragraph &p : old)
            for (Run r : p.runs)
                if (!IsCharacterRun(r)) {
                    r.begin = 0;
                    trail.push_back(r);
                }
        text.clear();
    } else {
        const size_t e = text.find_last_not_of(" \n\t");
        size_t pos = 0; // where the paragraph under consideration has come to in the text
        for (Paragraph &p : old) {
            const size_t start = pos;
            Paragraph kept;
            kept.format = p.format;
            kept.mark = p.mark;
            for (Run r : p.runs) {
                if (!IsCharacterRun(r)) {
                    if (r.begin < b) {
                        r.begin = 0;
                        lead.push_back(r);
                    } else if (r.begin > e + 1) {
                        r.begin = static_cast<uint32_t>(e - b + 2);
                        trail.push_back(r);
                    } else {
                        r.begin = static_cast<uint32_t>(r.begin - b);
                        kept.runs.push_back(r);
                    }
                    continue;
                }
                pos = r.begin + r.length;
                const size_t lo = std::max<size_t>(r.begin, b), hi = std::min<size_t>(pos, e + 1);
                if (lo < hi) {
                    r.begin = static_cast<uint32_t>(lo - b);
                    r.length = static_cast<uint32_t>(hi - lo);
                    kept.runs.push_back(r);
                }
            }
            const size_t end = pos; // its '\n' when a mark ends it
            if (p.ended)
                ++pos;
            // Kept: a paragraph whose end is within the text kept, and the one holding its last
            // character (which the final '\n' ends).
            if ((p.ended && end >= b && end <= e) || (start <= e && e < end))
                topic_.paragraphs.push_back(std::move(kept));
        }
        topic_.paragraphs.front().runs.insert(topic_.paragraphs.front().runs.begin(), lead.begin(), lead.end());
        text.erase(e + 1);
        text.erase(0, b);
        text += '\n';
    }
    if (!trail.empty()) {
        Paragraph objects;
        objects.format = old.empty() ? FormatIndex({}) : old.back().format;
        objects.runs = std::move(trail);
        objects.ended = false;
        topic_.paragraphs.push_back(std::move(objects));
    }
    for (const Paragraph &p : topic_.paragraphs)
        for (const Run &r : p.runs)
            if (r.kind == Run::Kind::Window)
                topic_.windows[r.object].textOffset = r.begin;
    text.shrink_to_fit(); // a long project keeps no doubled capacity
}

} // namespace helpproject
