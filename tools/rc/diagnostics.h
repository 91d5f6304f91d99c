// The one kind of failure of the resource compiler: a message about a place in a file.
#pragma once

#include <stdexcept>
#include <string>

namespace qvrc {

struct Error : std::runtime_error {
    Error(std::string file, int line, const std::string &message)
        : std::runtime_error(message), file(std::move(file)), line(line) {}
    std::string file;
    int line;
    // "file:line: error: message"
    std::string Describe() const {
        return file + ":" + std::to_string(line) + ": error: " + what();
    }
};

} // namespace qvrc
