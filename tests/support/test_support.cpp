#include "test_support.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qvtest {

std::filesystem::path SourceDir() { return QV_SOURCE_DIR; }
std::filesystem::path BinaryDir() { return QV_BINARY_DIR; }

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("qvtest-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string &name, const std::string &bytes) const {
    auto p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p;
}

std::string ReadFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void PlatformTest::SetUp() {
    win16::Reset();
    win16::SetWindowsDirectory(windowsDir.path().string());
    win16::GetSettings().recordShellRequests = true;
    win16::SetInputSource(&input);
}

void PlatformTest::TearDown() {
    win16::SetInputSource(nullptr);
    win16::Reset();
}

} // namespace qvtest
