// The help project reader alone, and qvindex's whole build (reading, checking, writing the
// index file through its temporary file), over generated projects of 1,000, 10,000 and
// 40,000 topics of about 2,500 characters of RTF each (bench_project.h). The time should grow
// in proportion to the topics (the complexity fit). bench/qvindex.sh times the program itself
// and measures its peak memory.
#include "bench_project.h"

#include <help_project.h>
#include <project_index.h>

#include <benchmark/benchmark.h>

#include <map>

namespace {

struct Generated {
    std::filesystem::path project;
    int64_t bytes = 0;
};

// The project of topics topics, written once per size.
const Generated &ProjectOf(int topics) {
    static std::map<int, Generated> made;
    auto found = made.find(topics);
    if (found != made.end())
        return found->second;
    Generated g;
    g.project = bench::WriteGeneratedProject(std::filesystem::temp_directory_path() / "qv-bench-project" /
                                                 std::to_string(topics),
                                             topics, &g.bytes);
    return made[topics] = g;
}

void ReadProject(benchmark::State &state) {
    const Generated &g = ProjectOf(static_cast<int>(state.range(0)));
    size_t topics = 0;
    for (auto _ : state) {
        helpproject::ProjectResult r = helpproject::ReadProjectFile(g.project);
        if (!r.ok()) {
            state.SkipWithError(r.error.Text().c_str());
            return;
        }
        topics = r.project->topics.size();
        benchmark::DoNotOptimize(r);
    }
    if (topics != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the reader found the wrong number of topics");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g.bytes);
    state.SetComplexityN(state.range(0));
}

void BuildIndex(benchmark::State &state) {
    const Generated &g = ProjectOf(static_cast<int>(state.range(0)));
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
