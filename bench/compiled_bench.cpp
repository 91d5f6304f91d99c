// Opening and indexing a compiled help file of 1,000 and 10,000 topics beside the same help
// project read from its sources (the generated projects of bench_project.h, compiled by the
// tests' own compiler of help files): the reader of each alone, and qvindex's whole build
// from each.
#include "bench_reads.h"

#include <help_project.h>
#include <hlp_writer.h>
#include <project_index.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>

namespace {

struct Generated {
    std::filesystem::path project, compiled;
    int64_t sourceBytes = 0, compiledBytes = 0;
};

// The project of topics topics and its compiled file GEN.HLP beside it, written once a size.
const Generated &FilesOf(int topics) {
    static std::map<int, Generated> made;
    auto found = made.find(topics);
    if (found != made.end())
        return found->second;
    Generated g;
    const bench::GeneratedFiles &sources = bench::GeneratedOnce("qv-bench-compiled", topics);
    g.project = sources.project;
    g.sourceBytes = sources.bytes;
    helpproject::ProjectResult r = helpproject::ReadProjectFile(g.project);
    if (r.ok()) {
        hlpwriter::HelpFile file = hlpwriter::FromProject(*r.project);
        file.topicIds = true;
        const std::string bytes = hlpwriter::Write(file);
        g.compiled = g.project.parent_path() / "GEN.HLP";
        std::ofstream(g.compiled, std::ios::binary) << bytes;
        g.compiledBytes = static_cast<int64_t>(bytes.size());
    }
    return made[topics] = g;
}

void Read(benchmark::State &state, bool compiled) {
    const Generated &g = FilesOf(static_cast<int>(state.range(0)));
    if (g.compiled.empty()) {
        state.SkipWithError("the project was not generated");
        return;
    }
    const std::string path = (compiled ? g.compiled : g.project).string();
    bench::TimeReads(state, [&] { return helpproject::ReadHelpFile(path); },
                     compiled ? g.compiledBytes : g.sourceBytes);
}

void Index(benchmark::State &state, bool compiled) {
    const Generated &g = FilesOf(static_cast<int>(state.range(0)));
    if (g.compiled.empty()) {
        state.SkipWithError("the project was not generated");
        return;
    }
    const std::filesystem::path output = g.project.parent_path() / (compiled ? "FROMHLP.xqv" : "FROMHPJ.xqv");
    for (auto _ : state) {
        BuildResult r = BuildProjectIndex(compiled ? g.compiled : g.project, output);
        if (!r.written) {
            state.SkipWithError(r.messages.empty() ? "no index written" : r.messages.front().Text().c_str());
            return;
        }
    }
    state.SetComplexityN(state.range(0));
}

void ReadSources(benchmark::State &state) { Read(state, false); }
void ReadCompiled(benchmark::State &state) { Read(state, true); }
void IndexSources(benchmark::State &state) { Index(state, false); }
void IndexCompiled(benchmark::State &state) { Index(state, true); }

BENCHMARK(ReadSources)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(ReadCompiled)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(IndexSources)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(IndexCompiled)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
