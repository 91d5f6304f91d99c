// The Contents dialog opening and closing a book of 100 and 1,000 entries: qvnav, loaded by
// the viewer stand-in from the build, shows the dialog, and each round double-clicks the
// book as a person does, lets the dialog take the messages and paints the screen (the time is
// from the double click to the painted dialog); closing it again is not timed. Run on request:
//   build/dev/bin/bench_contents
#include <benchmark/benchmark.h>
#include <viewer.h>
#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <win16/host.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace automation = win16::automation;
constexpr int ContentsList = 101;
constexpr int CancelButton = 2;

void Write(const std::filesystem::path &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A help project of entries topics, and a contents file with one book that holds them all.
std::filesystem::path MakeHelpFile(int entries) {
    auto dir = std::filesystem::temp_directory_path() / ("qv-bench-contents-" + std::to_string(entries));
    std::filesystem::create_directories(dir / "windows");
    std::string rtf = "{\\rtf1\\ansi\n", cnt = ":Title Bench Help\r\n1 The Book\r\n";
    for (int i = 0; i < entries; ++i) {
        std::string context = "topic_" + std::to_string(i);
        rtf += "#{\\footnote " + context + "}${\\footnote Topic " + std::to_string(i) + "} Text.\\par\n\\page\n";
        cnt += "2 Topic " + std::to_string(i) + "=" + context + "\r\n";
    }
    Write(dir / "help.rtf", rtf + "}\n");
    Write(dir / "HELP.cnt", cnt);
    Write(dir / "HELP.HPJ", "[OPTIONS]\nTITLE=Bench Help\n[CONFIG]\n"
                            "RegisterRoutine(\"qvnav\",\"QVTOPICS\",\"u=u\")\n"
                            "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                            "[FILES]\nhelp.rtf\n");
    return dir;
}

HWND ContentsDialog() {
    for (const auto &w : automation::Windows())
        if (w.visible && w.isDialog && automation::Control(w.hwnd, ContentsList).className == "ListBox")
            return w.hwnd;
    return HWND{};
}

// What the dialog's modal loop does with the person's input: the messages it brings, then the
// painting once the queue is empty.
void Settle(HWND dialog) {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE))
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    win16::UpdateScreen();
}

void OpenBook(benchmark::State &state) {
    const std::filesystem::path dir = MakeHelpFile(static_cast<int>(state.range(0)));
    win16::SetWindowsDirectory((dir / "windows").string());
    viewer::Viewer viewer;
    std::string error;
    viewer::Instance *help = viewer.Open((dir / "HELP.HLP").string(), &error);
    if (help == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    win16::ScriptedInput input;
    win16::SetInputSource(&input);
    long rows = 0;
    input.Add([&state, &rows] {
        HWND dialog = ContentsDialog();
        if (dialog == HWND{}) {
            state.SkipWithError("the Contents dialog is not shown");
            return;
        }
        for (auto _ : state) {
            automation::DoubleClick(dialog, ContentsList, 0); // the book opens
            Settle(dialog);
            state.PauseTiming();
            rows = static_cast<long>(automation::Control(dialog, ContentsList).items.size());
            automation::DoubleClick(dialog, ContentsList, 0); // and closes
            Settle(dialog);
            state.ResumeTiming();
        }
        automation::Click(dialog, CancelButton);
    });
    help->RunMacro("QVTOPICS(0)");
    win16::SetInputSource(nullptr);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(OpenBook)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
