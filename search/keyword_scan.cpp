#include "search/keyword_scan.h"

#include "search/index_file.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int LineBufferSize = KeywordLineCapacity + 2;

bool IsKeywordStart(char c) { return c == ';' || c == '\t'; }

struct LineFields {
    std::string_view topicId, title, field; // field: from the second tab on
};

// The second tab stays in front of the field, so that the first keyword has a start character
// before it just as the later ones have their ";".
bool SplitLine(std::string_view line, LineFields &fields) {
    size_t tab1 = line.find('\t');
    if (tab1 == std::string_view::npos)
        return false;
    size_t tab2 = line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos)
        return false;
    fields.topicId = line.substr(0, tab1);
    fields.title = line.substr(tab1 + 1, tab2 - tab1 - 1);
    fields.field = line.substr(tab2);
    return true;
}

} // namespace

bool NextKeywordPattern(std::string_view &list, std::string_view &pattern) {
    size_t end = list.find(';');
    if (end == std::string_view::npos)
        return false;
    std::string_view keyword = list.substr(0, end + 1);
    list.remove_prefix(end + 1);
    size_t start = keyword.find_first_not_of(' ');
    pattern = keyword.substr(start); // the ";" is never a space, so start is valid
    return true;
}

// The search starts at 1 because place 0 is the second tab, so every hit has a byte in front of
// it. In the field TAB "red car;car;" the pattern "car;" is first hit at 5, after a space that
// follows "d", which does not count, and then at 9, right after a ";", which does.
bool FieldCarriesPattern(std::string_view field, std::string_view pattern) {
    // An occurrence "keyword;" preceded by ";" or the tab, or " keyword;" preceded by one
    // of them: every occurrence of the pattern is looked at, not only the first.
    for (size_t at = field.find(pattern, 1); at != std::string_view::npos;
         at = field.find(pattern, at + 1)) {
        char before = field[at - 1];
        if (IsKeywordStart(before))
            return true;
        if (before == ' ' && at >= 2 && IsKeywordStart(field[at - 2]))
            return true;
    }
    return false;
}

int CountLineKeywords(std::string_view line, std::string_view keywords) {
    LineFields fields;
    if (!SplitLine(line, fields))
        return 0;
    int count = 0;
    std::string_view pattern;
    // Uses up this function's own view, so the caller's list stays whole. A keyword listed twice
    // counts twice.
    while (NextKeywordPattern(keywords, pattern))
        count += FieldCarriesPattern(fields.field, pattern);
    return count;
}

void BuildKeywordEntry(std::string_view topicId, std::string_view title, char *entry) {
    if (topicId.size() > static_cast<size_t>(MaxTopicIdLength))
        topicId = topicId.substr(0, MaxTopicIdLength);
    BuildFoundEntry(title, topicId, -1, entry);
}

void ScanKeywordSection(win16::dos::File *file, std::string_view keywords, long currentTopic,
                        KeywordTopicSink sink, void *context) {
    char *line = static_cast<char *>(std::malloc(LineBufferSize));
    if (line == nullptr)
        return;
    char entry[FoundEntrySize];
    long number = -1;
    int length;
    while ((length = ReadIndexLine(file, line, KeywordLineCapacity)) >= 0) {
        if (IsEndMarkerLine(line))
            break;
        std::string_view text(line, static_cast<size_t>(length));
        if (text.find('\t') == std::string_view::npos)
            continue;
        // Counted before the split, so a line with a single tab takes a number although it can
        // match nothing.
        ++number;
        LineFields fields;
        if (!SplitLine(text, fields))
            continue;
        // Every line starts from the whole list again, as NextKeywordPattern shortens the view it
        // is given.
        std::string_view list = keywords, pattern;
        while (NextKeywordPattern(list, pattern)) {
            if (!FieldCarriesPattern(fields.field, pattern))
                continue;
            if (number == currentTopic ||
                IsRefusedTopicId(fields.topicId.data(), fields.topicId.size(), 0))
                continue;
            BuildKeywordEntry(fields.topicId, fields.title, entry);
            sink(entry, context);
        }
    }
    std::free(line);
}
