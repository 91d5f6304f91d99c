// FindFullText over generated index files of 1,000, 10,000 and 100,000 topics of about 200
// characters of text each, with the word looked up carried by 1 % of them. The window holds
// the controls of the Full Text Search dialog that the search reads; its list box is a real
// list box. The time should grow in proportion to the section's size (the complexity fit).
#include "host/globals.h"
#include "search/full_text.h"
#include "search/full_text_values.h"
#include "bench_index.h"

#include <benchmark/benchmark.h>
#include <win16/automation.h>
#include <win16/host.h>

#include <map>
#include <string>

namespace {

constexpr char Word[] = "target";

struct Generated {
    std::string helpFile;
    int64_t fileBytes = 0;
};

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
        topic.title = "Topic " + std::to_string(i);
        topic.text = "To print a Document, choose Print from the File menu. The printer prints "
                     "every page; paper size " + std::to_string(i % 37) +
                     " and the Printing options come from the Setup dialog of the driver.";
        if (i % 100 == 50)
            topic.text += std::string(" The ") + Word + " word.";
        list.push_back(std::move(topic));
    }
    std::string bytes;
    std::string help = bench::WriteBenchIndex("qv-bench-fulltext", list, bytes);
    if (help.empty())
        return {};
    return made[topics] = Generated{help, static_cast<int64_t>(bytes.size())};
}

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

void Child(HWND parent, const char *className, DWORD style, int id) {
    CreateWindow(className, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 18, parent,
                 static_cast<HMENU>(id), HINSTANCE{}, nullptr);
}

// A window with the controls of the Full Text Search dialog.
HWND MakeDialog() {
    static HWND dialog = [] {
        win16::SetCurrentTask(win16::CreateTask("WINHELP"));
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "BenchFullText";
        RegisterClass(&wc);
        HWND window = CreateWindow("BenchFullText", "Full Text Search", WS_OVERLAPPEDWINDOW, 0, 0,
                                   600, 400, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        for (int id : {IDC_FULLTEXT_TERM1, IDC_FULLTEXT_TERM2, IDC_FULLTEXT_TERM3,
                       IDC_FULLTEXT_NEAR_WORDS})
            Child(window, "EDIT", WS_BORDER | ES_AUTOHSCROLL, id);
        for (int id : {IDC_FULLTEXT_OP1, IDC_FULLTEXT_OP2}) {
            Child(window, "COMBOBOX", CBS_DROPDOWNLIST, id);
            for (const char *op : {"AND", "OR", "NEAR", "but NOT"})
                SendDlgItemMessage(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(op));
        }
        for (int id : {IDC_FULLTEXT_MATCH_CASE, IDC_FULLTEXT_INDICATE})
            Child(window, "BUTTON", BS_AUTOCHECKBOX, id);
        for (int id : {IDC_FULLTEXT_ALL_TOPICS, IDC_FULLTEXT_PREVIOUSLY, IDC_FULLTEXT_ALL_TEXT,
                       IDC_FULLTEXT_TITLES_ONLY, IDC_FULLTEXT_GROUP_LEFT, IDC_FULLTEXT_GROUP_RIGHT})
            Child(window, "BUTTON", BS_AUTORADIOBUTTON, id);
        Child(window, "LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS,
              IDC_FULLTEXT_LIST);
        return window;
    }();
    return dialog;
}

struct Query {
    const char *term1, *term2;
    int op1;
    bool matchCase;
    int expectedPercent; // of the topics
};

void RunSearch(benchmark::State &state, const Query &q) {
    int topics = static_cast<int>(state.range(0));
    Generated index = HelpFileFor(topics);
    if (index.helpFile.empty()) {
        state.SkipWithError("cannot write the index file");
        return;
    }
    HWND dialog = MakeDialog();
    CopyText(HelpContext.qchPath, sizeof HelpContext.qchPath, index.helpFile.c_str());
    HelpContext.hwndContext = dialog;
    SetDlgItemText(dialog, IDC_FULLTEXT_TERM1, q.term1);
    SetDlgItemText(dialog, IDC_FULLTEXT_TERM2, q.term2);
    SendDlgItemMessage(dialog, IDC_FULLTEXT_OP1, CB_SETCURSEL, static_cast<WPARAM>(q.op1), 0);
    SetDlgItemText(dialog, IDC_FULLTEXT_NEAR_WORDS, "8");
    CheckDlgButton(dialog, IDC_FULLTEXT_MATCH_CASE, q.matchCase);
    WORD found = 0;
    for (auto _ : state) {
        found = FindFullText(dialog);
        win16::CursorHistory().clear();
    }
    if (found != topics * q.expectedPercent / 100)
        state.SkipWithError("the search found the wrong number of topics");
    state.counters["found"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * index.fileBytes);
    state.SetComplexityN(topics);
}

// A plain word of 1 % of the topics, with the per-line lower-case copy.
void FindFullTextWord(benchmark::State &state) { RunSearch(state, {Word, "", 0, false, 1}); }
// The same with Match Case: the line itself is searched, nothing is copied.
void FindFullTextMatchCase(benchmark::State &state) { RunSearch(state, {Word, "", 0, true, 1}); }
// Two prefix terms joined by NEAR: many rejected occurrences and the nearness counts.
void FindFullTextNear(benchmark::State &state) { RunSearch(state, {"printer", "pag*", 2, false, 100}); }

BENCHMARK(FindFullTextWord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(FindFullTextMatchCase)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(FindFullTextNear)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
