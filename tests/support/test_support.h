// What every test of the project shares: a fresh stand-in with its own Windows directory.
#pragma once

#include <gtest/gtest.h>
#include <win16/host.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace qvtest {

// The source tree and the build's program folder (where the libraries are built).
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

// A fresh, empty folder for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path operator/(const std::string &name) const { return path_ / name; }
    // Writes a file (binary, exactly these bytes) and answers its path.
    std::filesystem::path Write(const std::string &name, const std::string &bytes) const;

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path &path);

// Runs a command line through /bin/sh with standard input from /dev/null, collecting its
// standard output and error into output; answers its exit status (-1 when it did not exit).
int RunCommand(const std::string &command, std::string &output);
// A path quoted for the command line of RunCommand.
std::string ShellQuoted(const std::filesystem::path &path);
// Runs the built qvview on a script as the README shows it, `qvview --windows-dir WINDOWS
// --script SCRIPT [HELPFILE]`, in folder dir (the test's own folder when empty), with the
// options before the others, collecting the transcript into output; answers the exit status.
int RunQvviewScript(const std::filesystem::path &script, const std::string &helpFile,
                    const std::filesystem::path &windowsDir, std::string &output,
                    const std::filesystem::path &dir = {}, const std::string &options = "");

// Runs the built qvindex on a help project as an author does, `qvindex PROJECT.HPJ [-o
// OUTPUT]`, collecting what it prints into output; answers the exit status.
int RunQvindex(const std::filesystem::path &project, std::string &output, const std::filesystem::path &index = {});

// A test name made from a case's description: letters and digits kept, anything else '_'.
std::string TestNameOf(const std::string &description);

// The names between "global:" and "local:" of a linker version script (an export list).
std::set<std::string> ExportListNames(const std::string &path);
// The defined dynamic symbols of a shared object (its .dynsym, as nm reads it).
std::set<std::string> DefinedDynamicSymbols(const std::string &library);

// The screen as it is (after the painting that waits) against a fresh repaint of everything:
// how many pixels differ, and in where (when given) the rectangle that holds them. 0 means
// the screen shows no stale pixels.
int StalePixels(std::string *where = nullptr);
// The same as a test's check: a failure (when, how many pixels, where) unless the screen is
// fresh; answers whether it was.
bool ExpectFreshScreen(const std::string &when);
// The check every desktop test shares: after each step of input (win16::SetInputSettledCheck:
// each step a waiting loop takes, each action of the automation layer) the screen must equal
// a fresh repaint; the first step that leaves a stale pixel fails the test.
void CheckRepaintAfterEachStep();

// A Windows bitmap file (.BMP) of 24 bits a pixel: pixels 0x00RRGGBB, the top row first.
std::string BitmapFileBytes(int width, int height, const std::vector<uint32_t> &pixels);

// Base fixture: resets the stand-in, gives it a Windows directory of its own (windowsDir),
// records shell requests instead of starting programs, and installs an empty scripted input
// (input) as the input source. With QV_CHECK_REPAINT set (and not 0) in the environment it
// also checks the screen after each step of input, as every desktop test does.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDir windowsDir;
    win16::ScriptedInput input;
};

} // namespace qvtest
