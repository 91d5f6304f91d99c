// ShellExecute and WinExec: real processes started from an argument vector with
// posix_spawnp, never through a command interpreter, or recorded only when the settings
// say so (tests). Every request is recorded in win16::ShellRequests().
//
// Answers: 33 when the program was started (or the request recorded); 2 when the program
// or document does not exist; 5 when it may not be run; 31 when a document has no program
// to open it ("xdg-open" is not on the PATH) or the operation is not "open"; 8 when the
// process could not be created. Children are not waited for; finished ones are reaped at
// the next request so that none stays a zombie for long. With the setting refusePrograms
// nothing is started: the request is recorded as refused and answered 5.
#include "command_line.h"

#include "../kernel/reset.h"

#include <win16/host.h>
#include <win16/shell.h>

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace win16 {
namespace {

constexpr WORD kStarted = 33;
constexpr WORD kFileNotFound = 2;
constexpr WORD kAccessDenied = 5;
constexpr WORD kOutOfMemory = 8;
constexpr WORD kNoAssociation = 31;

internal::ResetHook resetShell{[] { ShellRequests().clear(); }};

std::vector<pid_t> &Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapChildren() {
    auto &children = Children();
    for (size_t i = 0; i < children.size();) {
        if (::waitpid(children[i], nullptr, WNOHANG) != 0) // finished (or not ours any more)
            children.erase(children.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

// The file's absolute path, a relative name taken in directory (else the current one).
std::string InFolder(const std::string &file, const char *directory) {
    if (file.empty() || file[0] == '/')
        return file;
    std::string base;
    if (directory != nullptr && directory[0] != '\0')
        base = directory;
    if (base.empty() || base[0] != '/') {
        char cwd[4096];
        std::string here = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
        base = base.empty() ? here : here + "/" + base;
    }
    return base + "/" + file;
}

// The executable a program name stands for: a name with '/' as it is, else the first
// match on the PATH. "" when there is none.
std::string FindProgram(const std::string &name) {
    if (name.find('/') != std::string::npos)
        return name;
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        struct stat st;
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return {};
}

WORD Spawn(const std::string &program, const std::vector<std::string> &args, const char *directory) {
    std::vector<char *> argv;
    std::string arg0 = program;
    argv.push_back(arg0.data());
    std::vector<std::string> copies = args;
    for (std::string &a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (directory != nullptr && directory[0] != '\0')
        posix_spawn_file_actions_addchdir_np(&actions, directory);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        Children().push_back(pid);
        return kStarted;
    }
    if (rc == ENOENT || rc == ENOTDIR)
        return kFileNotFound;
    if (rc == EACCES || rc == EPERM)
        return kAccessDenied;
    return kOutOfMemory;
}

bool IsExecutableFile(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

WORD Execute(const char *operation, const std::string &file, const std::vector<std::string> &args,
             const char *directory) {
    if (file.empty())
        return kFileNotFound;
    std::string inFolder = InFolder(file, directory);
    struct stat st;
    bool exists = ::stat(inFolder.c_str(), &st) == 0;
    if (file.find('/') == std::string::npos && !exists) {
        std::string program = FindProgram(file);
        if (program.empty())
            return kFileNotFound;
        return Spawn(program, args, directory);
    }
    if (!exists)
        return kFileNotFound;
    if (IsExecutableFile(inFolder))
        return Spawn(inFolder, args, directory);
    // A document: opened by the desktop's opener.
    if (operation != nullptr && operation[0] != '\0' && strcasecmp(operation, "open") != 0)
        return kNoAssociation;
    std::string opener = FindProgram("xdg-open");
    if (opener.empty())
        return kNoAssociation;
    return Spawn(opener, {inFolder}, directory);
}

WORD Request(const char *function, const char *operation, const std::string &file,
             const std::vector<std::string> &args, const char *directory, int show) {
    ReapChildren();
    ShellRequest r;
    r.function = function;
    r.file = file;
    r.args = args;
    r.show = show;
    if (GetSettings().refusePrograms) {
        r.refused = true;
        ShellRequests().push_back(r);
        return kAccessDenied;
    }
    if (GetSettings().recordShellRequests) {
        ShellRequests().push_back(r);
        return kStarted;
    }
    WORD answer = Execute(operation, file, args, directory);
    r.started = answer == kStarted;
    ShellRequests().push_back(r);
    return answer;
}

} // namespace

std::vector<ShellRequest> &ShellRequests() {
    static std::vector<ShellRequest> requests;
    return requests;
}

} // namespace win16

extern "C" HINSTANCE ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                                  LPCSTR lpDirectory, int nShowCmd) {
    std::vector<std::string> args =
        lpParameters ? win16::internal::SplitCommandLine(lpParameters) : std::vector<std::string>{};
    return static_cast<HINSTANCE>(win16::Request("ShellExecute", lpOperation, lpFile ? lpFile : "",
                                                 args, lpDirectory, nShowCmd));
}

extern "C" UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow) {
    std::vector<std::string> words =
        lpCmdLine ? win16::internal::SplitCommandLine(lpCmdLine) : std::vector<std::string>{};
    std::string program = words.empty() ? "" : words.front();
    if (!words.empty())
        words.erase(words.begin());
    return win16::Request("WinExec", nullptr, program, words, nullptr, uCmdShow);
}
