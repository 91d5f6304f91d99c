// What the Windows 95 viewer's Help Topics reads from a help file: its contents file, and the
// words and keywords of its topics. The input is a contents file; after its first zero byte
// come topics' texts (a line each, a title then a TAB then the text, its K keywords after a
// second TAB), then after a second zero byte what a person types in the Find tab and a keyword
// list of a link. Invariants: levels 0 to 16; a book holds only entries after it, one level
// below it, and a page or a level-0 entry none; the top level holds level-1 entries; a macro
// entry names no file; each word is letters, digits and apostrophes between letters, and
// none is there twice (without regard to case); the topics a word, a typed text or a keyword
// names are the help file's, ascending, each once.
#include "fuzz_support.h"

#include <win95/contents_file.h>
#include <win95/keywords.h>
#include <win95/word_list.h>

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

void CheckTopics(const std::vector<int> &topics, size_t count, const char *what) {
    FUZZ_CHECK(std::adjacent_find(topics.begin(), topics.end(), [](int a, int b) { return a >= b; }) == topics.end(),
               std::string(what) + ": topics not ascending or twice");
    for (int t : topics)
        FUZZ_CHECK(t >= 0 && size_t(t) < count, std::string(what) + ": a topic that is not there");
}

helpproject::HelpProject Topics(std::string_view text) {
    helpproject::HelpProject project;
    while (!text.empty()) {
        size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        helpproject::Topic t;
        t.number = int(project.topics.size());
        size_t tab = line.find('\t'), tab2 = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
        t.title = line.substr(0, tab);
        if (tab != std::string_view::npos)
            t.text = line.substr(tab + 1, tab2 == std::string_view::npos ? std::string_view::npos : tab2 - tab - 1);
        if (tab2 != std::string_view::npos)
            t.keywords = viewer::win95::SplitKeywords(line.substr(tab2 + 1));
        project.topics.push_back(std::move(t));
    }
    return project;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view input = qvfuzz::AsText(data, size);
    size_t zero = input.find('\0');
    std::string_view rest = zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1);
    size_t zero2 = rest.find('\0');
    std::string_view typed = zero2 == std::string_view::npos ? std::string_view() : rest.substr(zero2 + 1);
    rest = rest.substr(0, zero2);

    const viewer::win95::ContentsFile contents = viewer::win95::ParseContentsFile(input.substr(0, zero));
    for (size_t e = 0; e < contents.entries.size(); ++e) {
        const viewer::win95::ContentsEntry &entry = contents.entries[e];
        FUZZ_CHECK(entry.level >= 0 && entry.level <= 16, "a level outside 0 to 16");
        FUZZ_CHECK(!entry.target.isMacro || entry.target.file.empty(), "a macro entry names a file");
        const std::vector<size_t> children = contents.Children(e);
        FUZZ_CHECK(children.empty() || (entry.book && entry.level > 0), "a page or a level-0 entry holds entries");
        for (size_t c : children)
            FUZZ_CHECK(c > e && contents.entries[c].level == entry.level + 1, "a child not one level below, after");
    }
    for (size_t c : contents.Children(viewer::win95::kTopLevel))
        FUZZ_CHECK(contents.entries[c].level == 1, "the top level holds an entry not of level 1");

    const helpproject::HelpProject project = Topics(rest);
    viewer::win95::WordListBuilder builder(project);
    while (builder.Read(3)) {
    }
    const viewer::win95::WordList words = builder.Finish();
    std::set<std::string> seen;
    for (size_t w = 0; w < words.words.size(); ++w) {
        const std::string &word = words.words[w];
        FUZZ_CHECK(!word.empty(), "an empty word");
        for (size_t i = 0; i < word.size(); ++i)
            FUZZ_CHECK(IsCharAlphaNumeric(word[i]) ||
                           (word[i] == '\'' && i > 0 && i + 1 < word.size() && IsCharAlpha(word[i - 1]) &&
                            IsCharAlpha(word[i + 1])),
                       "a word holds " + word);
        FUZZ_CHECK(seen.insert(words.folded[w]).second, "a word twice: " + word);
        CheckTopics(words.topics[w], project.topics.size(), "a word's topics");
    }
    for (size_t w : words.WordsMatching(typed))
        FUZZ_CHECK(w < words.words.size(), "a matching word that is not there");
    CheckTopics(words.TopicsMatching(typed), project.topics.size(), "the typed words' topics");
    CheckTopics(viewer::win95::TopicsWithKeywords(project, typed, viewer::win95::KeywordKind::K), project.topics.size(),
                "a keyword link's topics");
    for (const auto &entry : viewer::win95::KeywordIndex(project))
        CheckTopics(entry.topics, project.topics.size(), "an index entry's topics");
    return 0;
}
