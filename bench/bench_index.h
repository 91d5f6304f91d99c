// The generated index files of the benchmarks: written once into a folder under the temporary
// directory, beside the help file name the readers are given.
#pragma once

#include "search/writer/index_writer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Writes the index of topics as folder/TOPICS<count>.xqv and answers the help file path
// folder/TOPICS<count>.HLP, with the file's bytes in bytes; "" when it can't be written.
inline std::string WriteBenchIndex(const char *folder,
                                   const std::vector<indexwriter::IndexTopic> &topics,
                                   std::string &bytes) {
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    auto base = dir / ("TOPICS" + std::to_string(topics.size()));
    std::vector<indexwriter::Diagnostic> diagnostics;
    std::string error;
    auto index = base;
    index += ".xqv";
    if (!indexwriter::BuildIndexFile(topics, {}, bytes, diagnostics) ||
        !indexwriter::WriteFileBytes(index, bytes, error))
        return "";
    auto help = base;
    help += ".HLP";
    return help.string();
}

} // namespace bench
