#include "search/writer/index_writer.h"

#include "search/index_format.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace indexwriter {

namespace {

constexpr char PaddingByte = ' ';

std::string HexByte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", c);
    return text;
}

// The first byte of a line that the readers would misread once scrambled, or -1.
int FindUnwritableByte(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (ScramblesToSpecialByte(static_cast<unsigned char>(line[i])))
            return static_cast<int>(i);
    return -1;
}

bool AppendSection(const std::vector<std::string> &lines, LineEnd lineEnd, std::string &out,
                   const char *name, std::string &error) {
    for (size_t i = 0; i < lines.size(); ++i) {
        int bad = FindUnwritableByte(lines[i]);
        if (bad >= 0) {
            error = std::string(name) + " line " + std::to_string(i + 1) + " holds the byte " +
                    HexByte(static_cast<unsigned char>(lines[i][bad])) +
                    ", which the readers would misread";
            return false;
        }
        out += ScrambleText(lines[i]);
        out += lineEnd == LineEnd::CRLF ? "\r\n" : "\n";
    }
    return true;
}

// Where header byte k (0..11) spoils text-mode reading: 0x1A ends the file, a CR LF pair
// reads as one byte. Answers the index of the byte to change, or -1 when the header reads
// back as written. Byte 12, right after the header, is always padding.
int FindUnreadableHeaderByte(const std::array<uint32_t, 3> &offsets) {
    unsigned char bytes[IndexHeaderSize + 1];
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 4; ++k)
            bytes[f * 4 + k] = static_cast<unsigned char>(offsets[f] >> (8 * k));
    bytes[IndexHeaderSize] = PaddingByte;
    for (int i = 0; i < IndexHeaderSize; ++i) {
        if (bytes[i] == 0x1A)
            return i;
        if (bytes[i] == '\r' && bytes[i + 1] == '\n')
            return i + 1;
    }
    return -1;
}

} // namespace

std::string ScrambleText(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ IndexMask);
    return out;
}

bool AssembleIndexFile(const IndexSections &sections, std::string &bytes, std::string &error,
                       IndexLayout *layout) {
    const std::vector<std::string> *lines[3] = {
        sections.aKeywordLines ? &*sections.aKeywordLines : nullptr,
        sections.kKeywordLines ? &*sections.kKeywordLines : nullptr, &sections.fullTextLines};
    static const char *const names[3] = {"A-keyword", "K-keyword", "full-text"};

    std::string body[3];
    for (int s = 0; s < 3; ++s)
        if (lines[s] && !AppendSection(*lines[s], sections.lineEnd, body[s], names[s], error))
            return false;

    // Padding in front of each section moves the offsets until the header reads back.
    std::array<uint64_t, 3> padding{1, 0, 0};
    std::array<uint32_t, 3> offsets{};
    for (;;) {
        uint64_t position = IndexHeaderSize;
        for (int s = 0; s < 3; ++s) {
            if (!lines[s]) {
                offsets[s] = 0;
                if (s == 0)
                    position += padding[0]; // the byte after the header stays padding
                continue;
            }
            position += padding[s];
            if (position > UINT32_MAX) {
                error = "the index file would be larger than 4 GB";
                return false;
            }
            offsets[s] = static_cast<uint32_t>(position);
            position += body[s].size();
        }
        int bad = FindUnreadableHeaderByte(offsets);
        if (bad < 0)
            break;
        int field = bad / 4, k = bad % 4;
        // Step to the next offset in which that byte differs.
        uint64_t unit = uint64_t{1} << (8 * k);
        padding[field] += unit - (offsets[field] & (unit - 1));
    }

    bytes.clear();
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>(offsets[f] >> (8 * k));
    for (int s = 0; s < 3; ++s) {
        if (!lines[s]) {
            if (s == 0)
                bytes.append(padding[0], PaddingByte);
            continue;
        }
        bytes.append(padding[s], PaddingByte);
        bytes += body[s];
    }
    if (layout)
        *layout = IndexLayout{offsets[0], offsets[1], offsets[2]};
    return true;
}

namespace {

class TopicChecker {
public:
    TopicChecker(int topic, const std::string &topicId, std::vector<Diagnostic> &diagnostics)
        : topic_(topic), topicId_(topicId), diagnostics_(diagnostics) {}

    void Error(const std::string &message) { Report(true, message); }
    void Warn(const std::string &message) { Report(false, message); }

    // A title, keyword or text with tabs and line ends turned into spaces (reported when
    // reportBlanks), and bytes that the readers would misread replaced by spaces (reported).
    std::string Clean(std::string_view text, const char *what, bool reportBlanks) {
        std::string out(text);
        bool blanks = false;
        for (char &c : out) {
            unsigned char u = static_cast<unsigned char>(c);
            if (c == '\t' || c == '\n' || c == '\r') {
                blanks = true;
                c = ' ';
            } else if (ScramblesToSpecialByte(u)) {
                Warn(std::string("the control character ") + HexByte(u) + " in the " + what +
                     " is replaced by a space");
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

bool ValidTopicId(std::string_view id) {
    for (char c : id) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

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
        if (keyword.find(IndexEndMarker) != std::string::npos) {
            check.Error(std::string("the ") + kind + " holds the end marker text " +
                        IndexEndMarker);
            continue;
        }
        field += keyword;
        field += ';';
        any = true;
    }
    return field;
}

void CheckLength(const std::string &line, int limit, const char *section, TopicChecker &check) {
    // The line feed counts.
    size_t length = line.size() + 1;
    if (length > static_cast<size_t>(limit))
        check.Error(std::string("its ") + section + " line has " + std::to_string(length) +
                    " characters; the readers take at most " + std::to_string(limit));
}

} // namespace

bool BuildIndexFile(const std::vector<IndexTopic> &topics, const IndexWriteOptions &options,
                    std::string &bytes, std::vector<Diagnostic> &diagnostics) {
    std::vector<std::string> aLines, kLines, fullLines;
    bool anyA = false, anyK = false;
    size_t errorsBefore = 0;
    for (const Diagnostic &d : diagnostics)
        errorsBefore += d.error;

    for (size_t i = 0; i < topics.size(); ++i) {
        const IndexTopic &topic = topics[i];
        TopicChecker check(static_cast<int>(i), topic.topicId, diagnostics);
        bool linkable = true;
        if (topic.topicId.empty()) {
            check.Warn("no context string: its keywords and text are left out, as nothing "
                       "can jump to it");
            linkable = false;
        } else if (!ValidTopicId(topic.topicId)) {
            check.Error("the context string holds a blank or control character");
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
            kField = KeywordField(topic.kKeywords, check, "K keyword", anyK);
            aField = KeywordField(topic.aKeywords, check, "A keyword", anyA);
            text = check.Clean(topic.text, "text", false);
        }
        kLines.push_back(head + kField);
        aLines.push_back(head + aField);
        fullLines.push_back(head + text);
        CheckLength(kLines.back(), MaxKeywordLineLength, "K-keyword", check);
        CheckLength(aLines.back(), MaxKeywordLineLength, "A-keyword", check);
        CheckLength(fullLines.back(), MaxFullTextLineLength, "full-text", check);
    }

    size_t errors = 0;
    for (const Diagnostic &d : diagnostics)
        errors += d.error;
    if (errors > errorsBefore)
        return false;

    IndexSections sections;
    sections.lineEnd = options.lineEnd;
    if (anyA || !options.omitEmptyKeywordSections) {
        aLines.push_back(IndexEndMarker);
        sections.aKeywordLines = std::move(aLines);
    }
    if (anyK || !options.omitEmptyKeywordSections) {
        kLines.push_back(IndexEndMarker);
        sections.kKeywordLines = std::move(kLines);
    }
    sections.fullTextLines = std::move(fullLines);
    std::string error;
    if (!AssembleIndexFile(sections, bytes, error)) {
        diagnostics.push_back(Diagnostic{true, -1, error});
        return false;
    }
    return true;
}

bool WriteFileBytes(const std::filesystem::path &path, const std::string &bytes,
                    std::string &error) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace indexwriter
