#include "search/writer/index_writer.h"

#include "search/index_format.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <initializer_list>
#include <memory>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QV_WRITER_AVX2 1
#endif

namespace indexwriter {

namespace {

constexpr char PaddingByte = ' ';

std::string HexByte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", c);
    return text;
}

#if QV_WRITER_AVX2
// FindControl thirty-two bytes at a step, on processors that have AVX2.
__attribute__((target("avx2"))) size_t FindControlAvx2(const char *p, size_t size, size_t i) {
    const __m256i lowest = _mm256_set1_epi8(0x20);
    for (; i + 32 <= size; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
        const unsigned ordinary =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(v, lowest), v)));
        if (ordinary != 0xFFFFFFFFu)
            return i + static_cast<size_t>(__builtin_ctz(~ordinary));
    }
    return i;
}

const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

// Where the first control character (below 0x20) of text stands from `from` on, or
// text.size(): only control characters need a second look (a line end, a tab, a byte that
// would scramble into one the readers misread; index_format.h), and a text has few.
size_t FindControl(std::string_view text, size_t from) {
    const char *p = text.data();
    size_t i = from;
#if QV_WRITER_AVX2
    if (kHasAvx2) {
        i = FindControlAvx2(p, text.size(), i);
        if (i + 32 <= text.size())
            return i;
    }
#endif
#if defined(__SSE2__)
    const __m128i lowest = _mm_set1_epi8(0x20);
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        // v >= 0x20 where the larger of the two is v itself.
        const int ordinary = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, lowest), v));
        if (ordinary != 0xFFFF)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(~ordinary & 0xFFFF)));
    }
#endif
    while (i < text.size() && static_cast<unsigned char>(p[i]) >= 0x20)
        ++i;
    return i;
}

// The first byte of a line that the readers would misread once scrambled, or -1.
int FindUnwritableByte(std::string_view line) {
    for (size_t i = FindControl(line, 0); i < line.size(); i = FindControl(line, i + 1))
        if (ScramblesToSpecialByte(static_cast<unsigned char>(line[i])))
            return static_cast<int>(i);
    return -1;
}

// Appends text scrambled with the index mask, sixteen or eight bytes at a step.
void AppendScrambled(std::string &body, std::string_view text) {
    const size_t at = body.size();
    body.resize(at + text.size());
    char *out = body.data() + at;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i with = _mm_set1_epi8(static_cast<char>(IndexMask));
    for (; i + 16 <= text.size(); i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i),
                         _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i)), with));
#endif
    constexpr uint64_t mask = 0x0101010101010101ULL * IndexMask;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        word ^= mask;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < text.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ IndexMask);
}

// Scrambles one plain line, given in pieces, onto a section's body and ends it with the
// line end. Refuses a line holding a byte the readers would misread.
bool AppendLine(std::initializer_list<std::string_view> pieces, LineEnd lineEnd, std::string &body,
                const char *section, size_t lineNumber, std::string &error) {
    for (std::string_view piece : pieces) {
        int bad = FindUnwritableByte(piece);
        if (bad >= 0) {
            error = std::string(section) + " line " + std::to_string(lineNumber) + " holds the byte " +
                    HexByte(static_cast<unsigned char>(piece[bad])) + ", which the readers would misread";
            return false;
        }
    }
    for (std::string_view piece : pieces)
        AppendScrambled(body, piece);
    body += lineEnd == LineEnd::CRLF ? "\r\n" : "\n";
    return true;
}

// Where header byte k (0..11) spoils text-mode reading: 0x1A ends the file, a CR LF pair
// reads as one byte. Answers the index of the byte to change, or -1 when the header reads
// back as written. Byte 12, right after the header, is always padding.
int FindUnreadableHeaderByte(const std::array<uint32_t, 3> &offsets) {
    // One byte longer than the header, so that a CR in byte 11 can be compared with the byte that
    // follows it.
    unsigned char bytes[IndexHeaderSize + 1];
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 4; ++k)
            bytes[f * 4 + k] = static_cast<unsigned char>(offsets[f] >> (8 * k));
    bytes[IndexHeaderSize] = PaddingByte;
    for (int i = 0; i < IndexHeaderSize; ++i) {
        if (bytes[i] == 0x1A)
            return i;
        // An offset of 0x0A0D is stored as 0D 0A 00 00, which answers 1, the place of the line
        // feed. The pair may also lie across two offsets; then the later one is moved.
        if (bytes[i] == '\r' && bytes[i + 1] == '\n')
            return i + 1;
    }
    return -1;
}

} // namespace

// XOR with the same mask undoes itself, so this also de-scrambles: "A" (0x41) becomes 0x5E and
// then 0x41 again. Line feeds are changed like any other byte, so text with its line ends does not
// keep them.
std::string ScrambleText(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ IndexMask);
    return out;
}

namespace {

// Where each section goes: the padding in front of it and its offset; in front of them, the
// gap that holds the block summary (four spaces, then the summary at SummaryOffset).
struct FileLayout {
    const BlockSummaryBuilder *summary = nullptr; // sealed; null or of size 0: no gap
    uint64_t gap = 0;
    std::array<uint64_t, 3> padding{1, 0, 0};
    std::array<uint32_t, 3> offsets{};
    uint64_t fileLength = 0;
};

static_assert(SummaryOffset > IndexHeaderSize, "the byte after the header stays padding");

// Lays the sections (nullptr: absent) out behind the header; padding in front of each
// section moves the offsets until the header reads back. A file too long for the summary's
// fields goes without one.
// textSize, when given, stands for the full-text section's size (its lines sent on, not kept).
bool LayOut(const std::array<const std::string *, 3> &bodies, FileLayout &layout, std::string &error,
            const uint64_t *textSize = nullptr) {
    layout.gap = layout.summary && layout.summary->size() > 0
                     ? SummaryOffset - IndexHeaderSize + layout.summary->size()
                     : 0;
    for (;;) {
        uint64_t position = IndexHeaderSize + layout.gap;
        for (int s = 0; s < 3; ++s) {
            if (!bodies[s]) {
                layout.offsets[s] = 0;
                if (s == 0)
                    position += layout.padding[0]; // the byte after the header stays padding
                continue;
            }
            position += layout.padding[s];
            if (position > UINT32_MAX) {
                error = "the index file would be larger than 4 GB";
                return false;
            }
            layout.offsets[s] = static_cast<uint32_t>(position);
            position += s == 2 && textSize ? *textSize : bodies[s]->size();
        }
        if (position > UINT32_MAX && layout.gap > 0) {
            layout.gap = 0;
            layout.summary = nullptr;
            continue;
        }
        layout.fileLength = position;
        int bad = FindUnreadableHeaderByte(layout.offsets);
        if (bad < 0)
            return true;
        int field = bad / 4, k = bad % 4;
        // Step to the next offset in which that byte differs.
        uint64_t unit = uint64_t{1} << (8 * k);
        layout.padding[field] += unit - (layout.offsets[field] & (unit - 1));
    }
}

// Hands the file's bytes in order to put: the header, the gap, then each section with its
// padding.
template <typename Put>
bool EmitFile(const std::array<const std::string *, 3> &bodies, const FileLayout &layout, Put put) {
    std::string header;
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 4; ++k)
            header += static_cast<char>(layout.offsets[f] >> (8 * k));
    if (!put(header))
        return false;
    if (layout.gap > 0) {
        std::string gap(SummaryOffset - IndexHeaderSize, PaddingByte);
        layout.summary->Write(layout.offsets, static_cast<uint32_t>(layout.fileLength), gap);
        if (!put(gap))
            return false;
    }
    for (int s = 0; s < 3; ++s) {
        if (!bodies[s] && s != 0)
            continue;
        if (!put(std::string(layout.padding[s], PaddingByte)))
            return false;
        if (bodies[s] && !put(*bodies[s]))
            return false;
    }
    return true;
}

bool ConcatenateFile(const std::array<const std::string *, 3> &bodies, const BlockSummaryBuilder *summary,
                     std::string &bytes, std::string &error, IndexLayout *layout) {
    FileLayout where;
    where.summary = summary;
    if (!LayOut(bodies, where, error))
        return false;
    bytes.clear();
    bytes.reserve(where.fileLength);
    EmitFile(bodies, where, [&](const std::string &piece) {
        bytes += piece;
        return true;
    });
    if (layout)
        *layout = IndexLayout{where.offsets[0], where.offsets[1], where.offsets[2]};
    return true;
}

// The summary of a full-text section given whole.
std::unique_ptr<BlockSummaryBuilder> SummaryOf(const std::string &fullText, const BlockSummaryOptions &options) {
    auto summary = std::make_unique<BlockSummaryBuilder>(options);
    summary->Add(fullText);
    summary->Seal();
    return summary;
}

} // namespace

bool AssembleIndexFile(const IndexSections &sections, std::string &bytes, std::string &error,
                       IndexLayout *layout) {
    const std::vector<std::string> *lines[3] = {
        sections.aKeywordLines ? &*sections.aKeywordLines : nullptr,
        sections.kKeywordLines ? &*sections.kKeywordLines : nullptr, &sections.fullTextLines};
    static const char *const names[3] = {"A-keyword", "K-keyword", "full-text"};

    std::string body[3];
    std::array<const std::string *, 3> bodies{};
    for (int s = 0; s < 3; ++s) {
        if (!lines[s])
            continue;
        for (size_t i = 0; i < lines[s]->size(); ++i)
            if (!AppendLine({(*lines[s])[i]}, sections.lineEnd, body[s], names[s], i + 1, error))
                return false;
        bodies[s] = &body[s];
    }
    return ConcatenateFile(bodies, SummaryOf(body[2], sections.summary).get(), bytes, error, layout);
}

bool LayOutIndexFile(const std::optional<std::string> &aKeywords, const std::optional<std::string> &kKeywords,
                     const std::string &fullText, const BlockSummaryOptions &summary, std::string &bytes,
                     std::string &error, IndexLayout *layout) {
    std::array<const std::string *, 3> bodies{aKeywords ? &*aKeywords : nullptr, kKeywords ? &*kKeywords : nullptr,
                                              &fullText};
    return ConcatenateFile(bodies, SummaryOf(fullText, summary).get(), bytes, error, layout);
}

bool RelayIndexFile(const std::string &file, const BlockSummaryOptions &summary, std::string &bytes,
                    std::string &error) {
    if (file.size() < static_cast<size_t>(IndexHeaderSize)) {
        error = "shorter than the header";
        return false;
    }
    uint32_t offsets[IndexSectionCount];
    for (int s = 0; s < IndexSectionCount; ++s)
        offsets[s] = IndexHeaderField(file.data(), s);
    std::optional<std::string> bodies[IndexSectionCount];
    for (int s = 0; s < IndexSectionCount; ++s) {
        if (offsets[s] < static_cast<uint32_t>(IndexHeaderSize))
            continue;
        size_t end = file.size();
        for (uint32_t other : offsets)
            if (other > offsets[s] && other < end)
                end = other;
        if (offsets[s] > end || (s == 2 && end != file.size())) {
            error = "its full-text section does not come last";
            return false;
        }
        bodies[s] = file.substr(offsets[s], end - offsets[s]);
    }
    if (!bodies[2]) {
        error = "it has no full-text section";
        return false;
    }
    return LayOutIndexFile(bodies[0], bodies[1], *bodies[2], summary, bytes, error);
}

namespace {

class TopicChecker {
public:
    TopicChecker(int topic, const std::string &topicId, std::vector<Diagnostic> &diagnostics)
        : topic_(topic), topicId_(topicId), diagnostics_(diagnostics) {}

    void Error(const std::string &message) { Report(true, message); }
    void Warn(const std::string &message) { Report(false, message); }

    // A title, keyword or text with tabs and line ends turned into spaces (reported when
    // reportBlanks), and zero bytes and bytes that the readers would misread replaced by
    // spaces (reported once for each such byte value).
    std::string Clean(std::string_view text, const char *what, bool reportBlanks) {
        std::string out(text);
        bool blanks = false;
        std::bitset<256> replaced;
        for (size_t i = FindControl(out, 0); i < out.size(); i = FindControl(out, i + 1)) {
            char &c = out[i];
            unsigned char u = static_cast<unsigned char>(c);
            if (c == '\t' || c == '\n' || c == '\r') {
                blanks = true;
                c = ' ';
            } else if (u == 0 || ScramblesToSpecialByte(u)) {
                // A zero byte would end the line where the readers take it as a text.
                if (!replaced[u])
                    Warn(std::string("the control character ") + HexByte(u) + " in the " + what +
                         " is replaced by a space");
                replaced[u] = true;
                c = ' ';
            }
        }
        if (blanks && reportBlanks)
            Warn(std::string("a tab or line end in the ") + what + " is replaced by a space");
        return out;
    }

private:
    void Report(bool error, const std::string &message) {
        std::string where = "topic " + std::to_string(topic_);
        if (!topicId_.empty())
            where += " (" + topicId_ + ")";
        diagnostics_.push_back(Diagnostic{error, topic_, where + ": " + message});
    }

    int topic_;
    const std::string &topicId_;
    std::vector<Diagnostic> &diagnostics_;
};

// The limit of 0x20 shuts out the tab as well as every byte that scrambles into a special one.
// Bytes from 0x80 up pass, and so does an empty string, which Add deals with first.
bool ValidTopicId(std::string_view id) {
    for (char c : id) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

// Trimming spaces is enough after Clean, which has turned tabs and line ends into spaces. Text of
// nothing but spaces comes back empty.
std::string TrimSpaces(std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

// The keyword field of a line: each keyword followed by ";".
std::string KeywordField(const std::vector<std::string> &keywords, TopicChecker &check,
                         const char *kind, bool &any) {
    // The keywords " red ", "" and "blue" give "red;blue;". The last one needs its ";" too, as the
    // readers search for the keyword together with it, and a space left before the ";" would count
    // as part of the keyword.
    std::string field;
    for (const std::string &raw : keywords) {
        std::string keyword = TrimSpaces(check.Clean(raw, kind, true));
        if (keyword.empty())
            continue;
        if (keyword.find(';') != std::string::npos) {
            check.Error(std::string("the ") + kind + " \"" + keyword +
                        "\" holds a \";\", which separates keywords");
            continue;
        }
        // The readers end the section at this text wherever it stands, so the topics after this
        // line would be lost to them.
        if (keyword.find(IndexEndMarker) != std::string::npos) {
            check.Error(std::string("the ") + kind + " holds the end marker text " +
                        IndexEndMarker);
            continue;
        }
        field += keyword;
        field += ';';
        // Stays set across topics; Sections uses it to tell whether the section holds any keyword
        // at all.
        any = true;
    }
    return field;
}

// For the keyword limit of 4,999, a line of 4,998 characters passes and one of 4,999 is an error.
// The readers would take a longer line in pieces and treat each piece as a line, which would upset
// the line numbers or lose keywords.
void CheckLength(size_t lineSize, int limit, const char *section, TopicChecker &check) {
    // The line feed counts.
    size_t length = lineSize + 1;
    if (length > static_cast<size_t>(limit))
        check.Error(std::string("its ") + section + " line has " + std::to_string(length) +
                    " characters; the readers take at most " + std::to_string(limit));
}

// Bytes from 0x80 up count as parts of words, so that a cut does not fall beside an accented
// letter inside one.
bool IsWordByte(unsigned char c) { return std::isalnum(c) || c >= 0x80; }

// Where text is cut to fit room characters: not inside a word, unless one word fills the
// whole room.
size_t CutPoint(std::string_view text, size_t room) {
    // "red house" with room 6 would be cut between "o" and "u", so the cut moves back to 4 and
    // leaves "red "; "household" has no earlier break and is cut at 6. The text must not be
    // shorter than room, since room itself is answered when there is nothing to adjust.
    size_t cut = room;
    if (cut > 0 && cut < text.size() && IsWordByte(static_cast<unsigned char>(text[cut - 1])) &&
        IsWordByte(static_cast<unsigned char>(text[cut]))) {
        while (cut > 0 && IsWordByte(static_cast<unsigned char>(text[cut - 1])))
            --cut;
        if (cut == 0)
            cut = room;
    }
    return cut;
}

} // namespace

IndexBuilder::IndexBuilder(const IndexWriteOptions &options, std::vector<Diagnostic> &diagnostics)
    : options_(options), diagnostics_(diagnostics), summary_(options.summary) {}

bool IndexBuilder::Add(const IndexTopic &topic) {
    const size_t errorsBefore = errors_;
    const size_t diagnosticsBefore = diagnostics_.size();
    const int number = static_cast<int>(topics_++);
    TopicChecker check(number, topic.topicId, diagnostics_);
    bool linkable = true;
    if (topic.topicId.empty()) {
        check.Warn("no context string: its keywords and text are left out, as nothing "
                   "can jump to it");
        linkable = false;
    } else if (!ValidTopicId(topic.topicId)) {
        check.Error("the context string holds a blank or control character");
    } else if (topic.topicId.find_first_of("\"\\") != std::string::npos) {
        check.Error("the context string holds a '\"' or '\\', which no help compiler accepts "
                    "and a jump macro cannot carry");
    } else if (topic.topicId.size() > static_cast<size_t>(MaxTopicIdLength)) {
        check.Error("the context string has " + std::to_string(topic.topicId.size()) +
                    " characters; at most " + std::to_string(MaxTopicIdLength) +
                    " are allowed");
    }

    std::string title = check.Clean(topic.title, "title", true);
    if (title.find(IndexEndMarker) != std::string::npos)
        check.Error(std::string("the title holds the end marker text ") + IndexEndMarker);
    size_t entry = title.size() + 1 + topic.topicId.size() + MaxPercentageText;
    if (entry > static_cast<size_t>(MaxFoundEntryLength))
        check.Error("title and context string make a found-list entry of " +
                    std::to_string(entry) + " characters; at most " +
                    std::to_string(MaxFoundEntryLength) + " fit");

    std::string head = topic.topicId + '\t' + title + '\t';
    std::string kField, aField, text;
    if (linkable) {
        kField = KeywordField(topic.kKeywords, check, "K keyword", anyK_);
        aField = KeywordField(topic.aKeywords, check, "A keyword", anyA_);
        text = check.Clean(topic.text, "text", false);
        if ((!kField.empty() || !aField.empty()) && TrimSpaces(title).empty())
            check.Warn("it has keywords but no title, so it would be a blank row in Topics Found");
    }
    CheckLength(head.size() + kField.size(), MaxKeywordLineLength, "K-keyword", check);
    CheckLength(head.size() + aField.size(), MaxKeywordLineLength, "A-keyword", check);
    // A text too long for the readers' full-text line is cut to fit, so that the rest of
    // the topic (and the whole index) stays usable.
    size_t fullLength = head.size() + text.size() + 1;
    if (fullLength > static_cast<size_t>(MaxFullTextLineLength)) {
        size_t room = head.size() + 1 < static_cast<size_t>(MaxFullTextLineLength)
                          ? MaxFullTextLineLength - 1 - head.size()
                          : 0;
        size_t cut = CutPoint(text, room);
        check.Warn("its full-text line would have " + std::to_string(fullLength) +
                   " characters, more than the readers' " + std::to_string(MaxFullTextLineLength) +
                   ": its searchable text is cut to its first " + std::to_string(cut) + " of " +
                   std::to_string(text.size()) + " characters");
        text.resize(cut);
    }

    for (size_t i = diagnosticsBefore; i < diagnostics_.size(); ++i)
        errors_ += diagnostics_[i].error;
    if (errors_ > errorsBefore)
        return false;
    std::string error;
    std::string &fullText = fullTextSink_ ? line_ : fullBody_;
    line_.clear();
    bool written = Append(kBody_, head, kField, "K-keyword", error) &&
                   Append(aBody_, head, aField, "A-keyword", error) &&
                   Append(fullText, head, text, "full-text", error);
    if (written && fullTextSink_) {
        fullTextBytes_ += line_.size();
        fullTextSink_(line_);
    }
    if (!written) {
        diagnostics_.push_back(Diagnostic{true, number, error});
        ++errors_;
    }
    return written;
}

bool IndexBuilder::Append(std::string &body, std::string_view head, std::string_view rest,
                          const char *section, std::string &error) {
    const size_t at = body.size();
    if (!AppendLine({head, rest}, options_.lineEnd, body, section, topics_, error))
        return false;
    if (&body == &fullBody_ || &body == &line_)
        summary_.Add(std::string_view(body).substr(at));
    return true;
}

bool IndexBuilder::Sections(std::array<const std::string *, 3> &bodies) {
    if (!finished_) {
        finished_ = true;
        std::string error;
        Append(aBody_, IndexEndMarker, "", "A-keyword", error);
        Append(kBody_, IndexEndMarker, "", "K-keyword", error);
    }
    if (errors_ > 0)
        return false;
    summary_.Seal();
    bodies = {&aBody_, &kBody_, &fullBody_};
    if (!anyA_ && options_.omitEmptyKeywordSections)
        bodies[0] = nullptr;
    if (!anyK_ && options_.omitEmptyKeywordSections)
        bodies[1] = nullptr;
    return true;
}

bool IndexBuilder::Finish(std::string &bytes) {
    std::array<const std::string *, 3> bodies{};
    if (!Sections(bodies))
        return false;
    std::string error;
    if (!ConcatenateFile(bodies, &summary_, bytes, error, nullptr)) {
        diagnostics_.push_back(Diagnostic{true, -1, error});
        ++errors_;
        return false;
    }
    return true;
}

bool IndexBuilder::Head(std::string &bytes, bool withSummary) {
    bytes.clear();
    std::array<const std::string *, 3> bodies{};
    if (!Sections(bodies))
        return false;
    // Without its summary, the full-text section's bytes do not move the offsets; with it, the
    // summary's copy of the file's length counts them.
    const std::string none;
    const uint64_t textSize = fullTextSink_ ? fullTextBytes_ : fullBody_.size();
    bodies[2] = &none;
    FileLayout layout;
    if (withSummary)
        layout.summary = &summary_;
    std::string error;
    if (!LayOut(bodies, layout, error, &textSize)) {
        diagnostics_.push_back(Diagnostic{true, -1, error});
        ++errors_;
        return false;
    }
    bytes.reserve(layout.offsets[2]);
    EmitFile(bodies, layout, [&](const std::string &piece) {
        bytes += piece;
        return true;
    });
    return true;
}

bool IndexBuilder::WriteTo(const std::filesystem::path &path, std::string &error) {
    std::array<const std::string *, 3> bodies{};
    if (!Sections(bodies)) {
        error = "the index has errors";
        return false;
    }
    FileLayout layout;
    layout.summary = &summary_;
    if (!LayOut(bodies, layout, error)) {
        diagnostics_.push_back(Diagnostic{true, -1, error});
        ++errors_;
        return false;
    }
    ReplacingFile file;
    if (!file.Open(path, error))
        return false;
    if (!EmitFile(bodies, layout, [&](const std::string &piece) { return file.Write(piece, error); }))
        return false;
    return file.Commit(error);
}

bool BuildIndexFile(const std::vector<IndexTopic> &topics, const IndexWriteOptions &options,
                    std::string &bytes, std::vector<Diagnostic> &diagnostics) {
    IndexBuilder builder(options, diagnostics);
    bool ok = true;
    // Add stands before ok, so that after a failed topic the others are still checked and
    // reported.
    for (const IndexTopic &topic : topics)
        ok = builder.Add(topic) && ok;
    return ok && builder.Finish(bytes);
}

namespace {

constexpr const char *kTemporaryMark = ".qvindex-";

// Whether the file open at fd is still the one named path (a sweeper may have removed it).
bool StillNamed(int fd, const std::string &path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Whether name is a temporary file of file: FILE.qvindex- and the six letters mkstemp puts.
bool IsTemporaryOf(const std::string &name, const std::string &file) {
    const std::string prefix = file + kTemporaryMark;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Removes the temporary files of path that no writer holds locked: a writer that was killed
// leaves its temporary file, and its lock went with it. Links and what is not a regular file
// are left alone.
void RemoveAbandonedTemporaries(const std::filesystem::path &path, const std::string &own) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string file = path.filename().string();
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string full = entry.path().string();
        if (!IsTemporaryOf(name, file) || full == own)
            continue;
        int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            StillNamed(fd, full))
            ::unlink(full.c_str());
        ::close(fd);
    }
}

} // namespace

bool ReplacingFile::Open(const std::filesystem::path &path, std::string &error) {
    path_ = path;
    // A name of its own beside the file, so that the rename stays within one file system
    // and two builders never share a temporary file. It is locked as soon as it is made; one
    // that a sweeping writer took between the two is made again.
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        std::string pattern = path.string() + kTemporaryMark + "XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        int fd = ::mkstemp(name.data());
        if (fd < 0) {
            error = "cannot write " + path.string() + ": " + std::strerror(errno);
            return false;
        }
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked == 0 && StillNamed(fd, name.data())) {
            fd_ = fd;
            temporary_ = name.data();
        } else {
            ::close(fd);
        }
    }
    if (fd_ < 0) {
        error = "cannot write " + path.string() + ": its temporary file was taken away";
        return false;
    }
    RemoveAbandonedTemporaries(path, temporary_);
    // mkstemp makes the file private; an index file is as readable as any file written.
    struct stat st {};
    mode_t mode;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
    return true;
}

bool ReplacingFile::Write(std::string_view bytes, std::string &error) {
    // write may take fewer bytes than it was offered, so the rest is offered again; a call
    // interrupted by a signal is simply repeated.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = "cannot write " + path_.string() + ": " + std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReplacingFile::CopyFrom(const ReplacingFile &other, uint64_t offset, std::string &error) {
    struct stat st {};
    if (::fstat(other.fd_, &st) != 0) {
        error = "cannot read " + other.temporary_ + ": " + std::strerror(errno);
        return false;
    }
    off_t from = static_cast<off_t>(offset);
    const off_t end = st.st_size;
    bool kernelCopy = true;
    std::string buffer;
    while (from < end) {
        const size_t want = static_cast<size_t>(std::min<off_t>(end - from, off_t{1} << 24));
        ssize_t n = -1;
        if (kernelCopy) {
            off_t in = from;
            n = ::copy_file_range(other.fd_, &in, fd_, nullptr, want, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                kernelCopy = false; // not offered here (another file system, an old kernel): read and write
                continue;
            }
        } else {
            buffer.resize(std::min<size_t>(want, size_t{1} << 20));
            n = ::pread(other.fd_, buffer.data(), buffer.size(), from);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = "cannot read " + other.temporary_ + ": " + (n < 0 ? std::strerror(errno) : "it ends early");
                return false;
            }
            if (!Write(std::string_view(buffer.data(), static_cast<size_t>(n)), error))
                return false;
        }
        from += n;
    }
    return true;
}

bool ReplacingFile::Commit(std::string &error) {
    // The lock is held until the rename: a temporary file no writer holds may be removed.
    if (::fsync(fd_) != 0) {
        error = "cannot write " + path_.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error = "cannot replace " + path_.string() + ": " + std::strerror(errno);
        return false;
    }
    temporary_.clear();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        error = "cannot write " + path_.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Cleans up after a write that was given up before Commit succeeded; after a successful one both
// conditions are false.
ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool WriteFileBytes(const std::filesystem::path &path, const std::string &bytes,
                    std::string &error) {
    ReplacingFile file;
    return file.Open(path, error) && file.Write(bytes, error) && file.Commit(error);
}

} // namespace indexwriter
