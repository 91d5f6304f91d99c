// FindFullText over generated full-text sections of about 10 MB and 100 MB: topics of about
// 2,600 characters of English-like text (words drawn from a vocabulary with a Zipf-like
// spread), in which "zeppelin" stands in one topic of 1,000 (the rare word), "paper" in most
// of them (the common word), print, printer, printing and reprint in many (the prefix
// print*), "tray" in two of five and "jam" in one of four (three terms with AND, NEAR). A row
// NEAR over lines of 3,000 and 30,000 characters shows how NEAR grows with the line. Bytes per second are those of the section. Run on request:
//   build/dev/bin/bench_fulltext [--benchmark_filter=Rare]
#include "host/globals.h"
#include "host/task_record.h"
#include "search/full_text.h"
#include "search/full_text_values.h"
#include "search/index_file.h"
#include "search_form.h"
#include "bench_index.h"

#include <benchmark/benchmark.h>
#include <win16/automation.h>
#include <win16/host.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

struct Generated {
    std::string helpFile;
    int64_t sectionBytes = 0;
};

// A small fixed generator, so that every run searches the same text.
struct Random {
    uint64_t state;
    uint32_t Below(uint32_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33) % n;
    }
};

const std::vector<std::string> &Vocabulary() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> list = {
            "the", "of", "and", "to", "a", "in", "is", "it", "you", "that", "for", "on", "with",
            "as", "are", "be", "this", "by", "from", "or", "have", "not", "at", "can", "all",
            "your", "one", "when", "which", "if", "will", "there", "more", "other", "use",
            "paper", "set", "page", "menu", "file", "printer", "dialog", "window", "option",
            "print", "choose", "select", "printing", "click", "setting", "driver", "document",
            "reprint", "text", "line", "size", "type", "color", "sheet", "cover", "light"};
        static const char *const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "te", "vo",
                                                "di", "pa", "fe", "go", "hu", "ji", "ko", "la"};
        Random random{7};
        while (list.size() < 4000) {
            std::string w;
            for (uint32_t n = 2 + random.Below(3); n > 0; --n)
                w += syllables[random.Below(16)];
            list.push_back(w);
        }
        return list;
    }();
    return words;
}

// Topic text of about length characters: sentences of words drawn with rank r at weight
// 1 / (r + 1), the planted words as the header says.
std::string TopicText(Random &random, int topic, size_t length) {
    const std::vector<std::string> &words = Vocabulary();
    std::string text;
    for (int sentence = 0; text.size() < length; ++sentence) {
        uint32_t n = 6 + random.Below(14);
        for (uint32_t i = 0; i < n; ++i) {
            // The rank: a draw spread so that the first words come most often.
            uint32_t r = random.Below(static_cast<uint32_t>(words.size()));
            r = r * random.Below(1000) / 1000 * random.Below(1000) / 1000;
            std::string word = words[r];
            if (i == 0)
                word[0] = static_cast<char>(word[0] - 'a' + 'A');
            text += word;
            text += i + 1 == n ? ". " : (i == n / 2 && n > 9 ? ", " : " ");
        }
        if (sentence == 1 && topic % 5 < 2)
            text += "The tray is open. ";
        if (sentence == 2 && topic % 4 == 0)
            text += "A paper jam stops it. ";
        if (sentence == 4 && topic % 1000 == 3)
            text += "Like a zeppelin. ";
    }
    return text;
}

// The help file whose index holds a section of about megabytes MB; written once per size.
Generated HelpFileFor(int megabytes, size_t topicLength) {
    static std::map<std::pair<int, size_t>, Generated> made;
    auto key = std::make_pair(megabytes, topicLength);
    auto found = made.find(key);
    if (found != made.end())
        return found->second;
    int topics = static_cast<int>(megabytes * 1000000LL / static_cast<long long>(topicLength + 40));
    std::vector<indexwriter::IndexTopic> list;
    list.reserve(static_cast<size_t>(topics));
    Random random{12};
    for (int i = 0; i < topics; ++i) {
        indexwriter::IndexTopic topic;
        topic.topicId = "IDH_TOPIC_" + std::to_string(i);
        topic.title = "Topic " + std::to_string(i);
        topic.text = TopicText(random, i, topicLength);
        list.push_back(std::move(topic));
    }
    std::string bytes;
    std::string folder = "qv-bench-fulltext-" + std::to_string(megabytes) + "-" + std::to_string(topicLength);
    std::string help = bench::WriteBenchIndex(folder.c_str(), list, bytes);
    if (help.empty())
        return {};
    int64_t section = static_cast<int64_t>(bytes.size()) -
                      (static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8 |
                       static_cast<unsigned char>(bytes[10]) << 16 | static_cast<int64_t>(static_cast<unsigned char>(bytes[11])) << 24);
    return made[key] = Generated{help, section};
}

HWND Form() {
    static HWND form = [] {
        win16::SetCurrentTask(win16::CreateTask("WINHELP"));
        return qvfind::CreateSearchForm();
    }();
    return form;
}

void RunSearchOn(benchmark::State &state, const qvfind::FormQuery &query, int megabytes,
                 size_t topicLength) {
    Generated index = HelpFileFor(megabytes, topicLength);
    if (index.helpFile.empty()) {
        state.SkipWithError("cannot write the index file");
        return;
    }
    HWND form = Form();
    CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, index.helpFile.c_str());
    HelpContext().hwndContext = form;
    qvfind::SetFormQuery(form, query);
    WORD found = 0;
    for (auto _ : state) {
        found = FindFullText(form);
        win16::CursorHistory().clear();
    }
    if (found == 0)
        state.SkipWithError("the search found nothing");
    state.counters["found"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * index.sectionBytes);
}

void RunSearch(benchmark::State &state, const qvfind::FormQuery &query) {
    RunSearchOn(state, query, static_cast<int>(state.range(0)), 2600);
}

qvfind::FormQuery One(const char *term, bool matchCase = false) {
    qvfind::FormQuery q;
    q.terms[0] = term;
    q.matchCase = matchCase;
    return q;
}

qvfind::FormQuery Joined(const char *a, int op, const char *b, const char *c = "") {
    qvfind::FormQuery q;
    q.terms[0] = a;
    q.terms[1] = b;
    q.terms[2] = c;
    q.ops[0] = op;
    q.ops[1] = op;
    return q;
}

// The floor: the section read line by line, nothing searched.
void ReadLines(benchmark::State &state) {
    Generated index = HelpFileFor(static_cast<int>(state.range(0)), 2600);
    std::vector<char> buffer(FullTextLineCapacity + 1);
    long lines = 0;
    for (auto _ : state) {
        win16::dos::File *file = OpenIndexFileSection(index.helpFile.c_str(), IndexSection::FullText);
        int length;
        while (ReadScrambledIndexLine(file, buffer.data(), FullTextLineCapacity, &length) != nullptr)
            ++lines;
        CloseIndexFile(file);
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * index.sectionBytes);
}

void Rare(benchmark::State &state) { RunSearch(state, One("zeppelin")); }
void RareMatchCase(benchmark::State &state) { RunSearch(state, One("zeppelin", true)); }
void Common(benchmark::State &state) { RunSearch(state, One("paper")); }
void CommonMatchCase(benchmark::State &state) { RunSearch(state, One("paper", true)); }
void Prefix(benchmark::State &state) { RunSearch(state, One("print*")); }
void ThreeAnd(benchmark::State &state) { RunSearch(state, Joined("paper", OperatorAnd, "tray", "jam")); }
void Near(benchmark::State &state) { RunSearch(state, Joined("paper", OperatorNear, "jam")); }
// NEAR over 10 MB of topics of 3,000 and of 30,000 characters (the argument): "the" and
// "a" stand hundreds of times in each line, and every occurrence of the right-hand term is
// a candidate whose distance is counted. Bytes per second stay alike for both lengths when
// the work per line grows with the line, not with its square.
void NearLineLength(benchmark::State &state) {
    qvfind::FormQuery q = Joined("the", OperatorNear, "a");
    state.SetLabel("line " + std::to_string(state.range(0)));
    RunSearchOn(state, q, 10, static_cast<size_t>(state.range(0)));
}

#define SIZES ->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)
BENCHMARK(ReadLines) SIZES;
BENCHMARK(Rare) SIZES;
BENCHMARK(RareMatchCase) SIZES;
BENCHMARK(Common) SIZES;
BENCHMARK(CommonMatchCase) SIZES;
BENCHMARK(Prefix) SIZES;
BENCHMARK(ThreeAnd) SIZES;
BENCHMARK(Near) SIZES;
BENCHMARK(NearLineLength)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
