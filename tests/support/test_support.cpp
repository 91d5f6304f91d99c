/*
 * Gives the tests scratch folders, runs of the built programs, symbol lists, screen checks and
 * bitmap bytes. RunQvviewScript and RunQvindex assemble a shell line, with each path passed
 * through ShellQuoted, and leave running it and reading its output to RunCommand. PlatformTest
 * resets the win16 state on both sides of a test and lends it the fixture's input, so a derived
 * fixture that overrides SetUp or TearDown has to call the base one too.
 */
#include "test_support.h"

#include <win16/gdi_host.h>

#include <algorithm>
#include <memory>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <regex>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

std::filesystem::path SourceDir() { return QV_SOURCE_DIR; }
std::filesystem::path BinaryDir() { return QV_BINARY_DIR; }

TempDir::TempDir() {
    // The process id keeps test programs running at once apart, and the counter separates the
    // folders of one process.
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("qvtest-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++));
        // create_directory answers false for a folder that already exists, such as one left by an
        // earlier process with the same id, so the loop goes on to the next number. Other errors
        // throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing; a folder that cannot be removed is
    // left behind.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string &name, const std::string &bytes) const {
    auto p = path_ / name;
    // The name may hold folders, as in "help/sub/notes.txt".
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names between "global:" and "local:" of a linker version script.
std::set<std::string> ExportListNames(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Comments go first, so that a "global:" or a name inside one is not taken for part of the
    // list.
    std::string script = std::regex_replace(text.str(), std::regex(R"(/\*[\s\S]*?\*/)"), "");
    size_t global = script.find("global:");
    size_t local = script.find("local:");
    std::set<std::string> names;
    if (global == std::string::npos || local == std::string::npos)
        return names;
    // 7 is the length of "global:". From "global: Foo; Bar; local: *;" the section is " Foo; Bar;
    // ", which gives Foo and Bar.
    std::string section = script.substr(global + 7, local - global - 7);
    std::regex name(R"(([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    for (std::sregex_iterator it(section.begin(), section.end(), name), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// The defined dynamic symbols of a shared object, as nm reads its .dynsym.
std::set<std::string> DefinedDynamicSymbols(const std::string &library) {
    std::set<std::string> names;
    std::string command = "nm -D --defined-only '" + library + "'";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, symbol;
        // Lines with fewer than three fields are skipped. A version suffix is cut off: "Open@@V1"
        // is kept as "Open", and a name without '@' stays whole.
        if (fields >> address >> type >> symbol)
            names.insert(symbol.substr(0, symbol.find('@')));
    }
    pclose(pipe);
    return names;
}

int RunCommand(const std::string &command, std::string &output) {
    // The parentheses make the redirections cover the whole command, including both sides of a "cd
    // ... && ...".
    FILE *pipe = ::popen(("(" + command + ") 2>&1 </dev/null").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    size_t n;
    // Text is appended, so whatever the caller's string already held stays in front.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ShellQuoted(const std::filesystem::path &path) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int RunQvviewScript(const std::filesystem::path &script, const std::string &helpFile,
                    const std::filesystem::path &windowsDir, std::string &output,
                    const std::filesystem::path &dir, const std::string &options) {
    // With &&, a failed cd stops the run. Relative script and help paths are resolved in dir,
    // since the shell has moved there by then.
    std::string command = dir.empty() ? "" : "cd " + ShellQuoted(dir) + " && ";
    // The options go in unquoted, so one string can carry several of them.
    command += ShellQuoted(BinaryDir() / "qvview") + (options.empty() ? "" : " " + options) + " --windows-dir " +
               ShellQuoted(windowsDir) + " --script " + ShellQuoted(script);
    if (!helpFile.empty())
        command += " " + ShellQuoted(helpFile);
    return RunCommand(command, output);
}

int RunQvindex(const std::filesystem::path &project, std::string &output, const std::filesystem::path &index) {
    std::string command = ShellQuoted(BinaryDir() / "qvindex") + " " + ShellQuoted(project);
    if (!index.empty())
        command += " -o " + ShellQuoted(index);
    return RunCommand(command, output);
}

int StalePixels(std::string *where) {
    RECT r{};
    int differ = win16::StalePixels(&r);
    if (where)
        *where = differ == 0 ? std::string("nowhere")
                             : "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" +
                                   std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
    return differ;
}

bool ExpectFreshScreen(const std::string &when) {
    std::string stale = win16::StaleScreenReport();
    if (stale.empty())
        return true;
    // ADD_FAILURE does not end the test; the caller learns of the failure from the answer.
    ADD_FAILURE() << when << ": " << stale;
    return false;
}

void CheckRepaintAfterEachStep() {
    // The callback outlives this function, so it shares ownership of the counter and the flag
    // instead of referring to locals.
    auto steps = std::make_shared<int>(0);
    auto failed = std::make_shared<bool>(false);
    win16::SetInputSettledCheck([steps, failed] {
        ++*steps;
        // The first stale picture fails the test; the steps after it would only repeat it.
        if (!*failed)
            *failed = !ExpectFreshScreen("after step " + std::to_string(*steps) + " of input");
    });
}

void PlatformTest::SetUp() {
    win16::Reset();
    win16::SetWindowsDirectory(windowsDir.path().string());
    win16::GetSettings().recordShellRequests = true;
    // Only the address of the fixture's member is handed over, so TearDown has to detach it before
    // the fixture is destroyed.
    win16::SetInputSource(&input);
    // QV_CHECK_REPAINT (set and not 0) makes every test check the screen after each step of
    // input, as the desktop tests always do.
    if (const char *check = std::getenv("QV_CHECK_REPAINT"); check && *check && std::string(check) != "0")
        CheckRepaintAfterEachStep();
}

void PlatformTest::TearDown() {
    win16::SetInputSource(nullptr);
    win16::Reset();
}

} // namespace qvtest

namespace qvtest {

std::string TestNameOf(const std::string &description) {
    std::string name;
    for (char c : description)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace qvtest

namespace qvtest {

std::string BitmapFileBytes(int width, int height, const std::vector<uint32_t> &pixels) {
    // Writes the low byte first, so 24 in two bytes is 18 00 in hex, and a pixel 0x00RRGGBB in
    // three bytes comes out as blue, green, red.
    auto put = [](std::string &out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12, a
    // width of 4 takes exactly 12.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string out = "BM";
    // 54 is the 14-byte file header plus the 40-byte info header, and also where the pixels start.
    // A 3 by 2 picture makes 54 + 12 * 2 = 78 bytes.
    put(out, static_cast<uint32_t>(54 + rowBytes * height), 4);
    put(out, 0, 4);
    put(out, 54, 4);
    put(out, 40, 4); // BITMAPINFOHEADER
    put(out, static_cast<uint32_t>(width), 4);
    put(out, static_cast<uint32_t>(height), 4);
    put(out, 1, 2);
    put(out, 24, 2);
    put(out, 0, 4);
    put(out, static_cast<uint32_t>(rowBytes * height), 4);
    put(out, 3780, 4); // 96 dots an inch
    put(out, 3780, 4);
    put(out, 0, 4);
    put(out, 0, 4);
    // The input has its top row first, so the rows are taken from the last to the first. pixels
    // must hold at least width * height values, as its size is not checked.
    for (int y = height - 1; y >= 0; --y) { // bottom-up
        for (int x = 0; x < width; ++x)
            put(out, pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)], 3);
        out.append(static_cast<size_t>(rowBytes - width * 3), '\0');
    }
    return out;
}

} // namespace qvtest
