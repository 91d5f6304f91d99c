// bench_make_project DIR TOPICS: writes the generated help project of the benchmarks
// (bench_project.h) into DIR, for timing and measuring qvindex as a program.
#include "bench_project.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: bench_make_project DIR TOPICS\n");
        return 2;
    }
    int64_t bytes = 0;
    auto project = bench::WriteGeneratedProject(argv[1], std::atoi(argv[2]), &bytes);
    std::printf("%s (%lld bytes of topic files)\n", project.string().c_str(),
                static_cast<long long>(bytes));
    return 0;
}
