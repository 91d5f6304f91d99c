// FindKeywordTopics over generated index files of 1,000, 10,000 and 100,000 topics, with
// the keyword looked up carried by 1 % of them; the list box is a real sorted list box, so
// its exact-match search before every insertion is part of the time. The time should grow
// in proportion to the section's size (reported as the complexity fit).
#include "host/globals.h"
#include "host/task_record.h"
#include "search/keyword_topics.h"
#include "bench_index.h"

#include <benchmark/benchmark.h>
#include <win16/automation.h>
#include <win16/host.h>

#include <map>
#include <string>

namespace {

constexpr char Keyword[] = "target";

struct Generated {
    std::string helpFile;
    int64_t sectionBytes = 0; // the K-keyword section the lookup reads
};

uint32_t HeaderField(const std::string &bytes, int field) {
    uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = value << 8 | static_cast<unsigned char>(bytes[field * 4 + k]);
    return value;
}

// The help file whose index holds topics topics; written once per size.
Generated HelpFileFor(int topics) {
    static std::map<int, Generated> made;
    auto found = made.find(topics);
    if (found != made.end())
        return found->second;
    std::vector<indexwriter::IndexTopic> list;
    list.reserve(topics);
    for (int i = 0; i < topics; ++i) {
        indexwriter::IndexTopic topic;
        topic.topicId = "IDH_TOPIC_" + std::to_string(i);
        // Short titles: a Windows 3.1 list box holds at most 64 KB of entries.
        topic.title = "Topic " + std::to_string(i);
        topic.kKeywords = {"keyword" + std::to_string(i % 500), "common", "printing",
                           "group " + std::to_string(i % 37)};
        if (i % 100 == 50)
            topic.kKeywords.push_back(Keyword);
        topic.text = "Some text.";
        list.push_back(std::move(topic));
    }
    std::string bytes;
    std::string help = bench::WriteBenchIndex("qv-bench-keywords", list, bytes);
    if (help.empty())
        return {};
    Generated generated{help, static_cast<int64_t>(HeaderField(bytes, 2)) -
                                           static_cast<int64_t>(HeaderField(bytes, 1))};
    return made[topics] = generated;
}

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// A window with the Topics Found dialog's list box.
HWND MakeOwner() {
    static HWND owner = [] {
        win16::SetCurrentTask(win16::CreateTask("WINHELP"));
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "BenchOwner";
        RegisterClass(&wc);
        HWND window = CreateWindow("BenchOwner", "Help", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                   HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        CreateWindow("LISTBOX", "",
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY |
                         LBS_USETABSTOPS,
                     10, 10, 300, 200, window, static_cast<HMENU>(IDC_TOPICS_LIST), HINSTANCE{},
                     nullptr);
        return window;
    }();
    return owner;
}

// keyword: the keyword looked up; expected: how many topics carry it.
void RunLookup(benchmark::State &state, const char *keyword, int expected) {
    int topics = static_cast<int>(state.range(0));
    Generated index = HelpFileFor(topics);
    const std::string &help = index.helpFile;
    if (help.empty()) {
        state.SkipWithError("cannot write the index file");
        return;
    }
    HWND owner = MakeOwner();
    CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, help.c_str());
    HelpContext().hwndContext = owner;
    HelpContext().lTopicNo = 0xFFFF;
    KeywordRequest().associative = 0;
    LRESULT found = 0;
    for (auto _ : state) {
        CopyText(KeywordRequest().keywords, sizeof KeywordRequest().keywords, keyword);
        FindKeywordTopics(owner, KeywordRequest().keywords, sizeof KeywordRequest().keywords);
        found = SendDlgItemMessage(owner, IDC_TOPICS_LIST, LB_GETCOUNT, 0, 0);
        win16::CursorHistory().clear();
    }
    if (found != expected)
        state.SkipWithError("the lookup found the wrong number of topics");
    state.counters["found"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * index.sectionBytes);
    state.SetComplexityN(topics);
}

// The keyword of 1 % of the topics.
void FindKeywordTopicsBench(benchmark::State &state) {
    RunLookup(state, Keyword, static_cast<int>(state.range(0)) / 100);
}
// A keyword no topic carries: the section's reading and matching alone, without the list.
void FindKeywordTopicsNothingFound(benchmark::State &state) { RunLookup(state, "absent", 0); }

BENCHMARK(FindKeywordTopicsBench)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(FindKeywordTopicsNothingFound)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
