// The help project reader alone, and qvindex's whole build (reading, checking, writing the
// index file through its temporary file), over generated projects of 1,000, 10,000 and
// 40,000 topics of about 2,500 characters of RTF each (bench_project.h). The time should grow
// in proportion to the topics (the complexity fit). bench/qvindex.sh times the program itself
// and measures its peak memory.
#include "bench_reads.h"

#include <help_project.h>
#include <project_index.h>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// The project of topics topics, written once per size.
const bench::GeneratedFiles &ProjectOf(int topics) { return bench::GeneratedOnce("qv-bench-project", topics); }

void ReadProject(benchmark::State &state) {
    const bench::GeneratedFiles &g = ProjectOf(static_cast<int>(state.range(0)));
    bench::TimeReads(state, [&] { return helpproject::ReadProjectFile(g.project); }, g.bytes);
}

void BuildIndex(benchmark::State &state) {
    const bench::GeneratedFiles &g = ProjectOf(static_cast<int>(state.range(0)));
    std::filesystem::path output = g.project.parent_path() / "GEN.xqv";
    for (auto _ : state) {
        BuildResult r = BuildProjectIndex(g.project, output);
        if (!r.written || !r.messages.empty()) {
            state.SkipWithError(r.messages.empty() ? "no index written" : r.messages.front().Text().c_str());
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g.bytes);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(ReadProject)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BuildIndex)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
