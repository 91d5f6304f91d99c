// What the benchmarks of help file readers share: the generated projects written once a run,
// and timing a read of a help file.
#pragma once

#include "bench_project.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

namespace bench {

// The project of topics topics in temp/folder/topics, written once a size in a run.
struct GeneratedFiles {
    std::filesystem::path project;
    int64_t bytes = 0; // of its topic files
};
inline const GeneratedFiles &GeneratedOnce(const std::string &folder, int topics) {
    static std::map<std::pair<std::string, int>, GeneratedFiles> made;
    auto found = made.find({folder, topics});
    if (found != made.end())
        return found->second;
    GeneratedFiles g;
    g.project = WriteGeneratedProject(std::filesystem::temp_directory_path() / folder / std::to_string(topics), topics,
                                      &g.bytes);
    return made[{folder, topics}] = g;
}

// Times reading a help file with read (answering a helpproject::ProjectResult), checking the
// topics it found, with bytes read each time.
template <typename State, typename Read> void TimeReads(State &state, Read read, int64_t bytes) {
    size_t topics = 0;
    for (auto _ : state) {
        auto r = read();
        if (!r.ok()) {
            state.SkipWithError(r.error.Text().c_str());
            return;
        }
        topics = r.project->topics.size();
        benchmark::DoNotOptimize(r);
    }
    if (topics != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the reader found the wrong number of topics");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.SetComplexityN(state.range(0));
}

} // namespace bench
