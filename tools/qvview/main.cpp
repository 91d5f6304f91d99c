// qvview [options] [HELPFILE]: the help viewer as a program. The options and modes are those
// of the help text below (qvview --help).
#include "live_preview.h"
#include "session_log.h"
#include "x11_screen.h"

#include <script.h>
#include <viewer.h>

#include <win16/gdi_host.h>
#include <diagnostic_format.h>
#include <win16/host.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kUsage[] = "usage: qvview [--script FILE] [--windows-version 3.10|3.95] [--windows-dir DIR]\n"
                      "              [--no-window] [--no-programs] [--log FILE] [--watch] [HELPFILE]\n"
                      "       qvview --help | --version\n";

int Usage() {
    std::cerr << kUsage << "Try 'qvview --help' for more.\n";
    return 2;
}

void Help() {
    std::cout << kUsage << R"(
Opens HELPFILE in the help viewer with the extension libraries it names; its topics come
from the help project beside it (APP.HLP reads APP.HPJ and its topic files). Without
HELPFILE, a script opens what its own steps say, and the other modes open the sample help
project (the installed one, else the build's copy).

A help file is a program. As it opens, its [CONFIG] macros and the entry macros of the topic
shown run, with no click, and like its buttons and hotspots they may start programs
(EXECFILE, SHORTCUT) and load libraries (RegisterRoutine, embedded windows) whose code runs
inside the viewer, as on Windows. Its libraries are looked for only in its own folder (and
below it) and in the viewer's library folder, never by an absolute path or one that leaves
its folder. Open a help file you do not trust with --no-programs.

Options:
  --script FILE          run the automation steps of FILE, one a line, printing a
                         transcript; a failed step prints why and qvview exits with status 1
                         (the steps are below; the sample's *.script files are examples)
  --windows-version V    the Windows version the stand-in reports: 3.10 (Windows 3.1) or
                         3.95 (Windows 95)
  --windows-dir DIR      the Windows directory, where WIN.INI and qvnav.ini are kept
  --no-window            the text mode even when there is a display
  --no-programs          start no program and load no library but the viewer's own (qvnav,
                         qvmedia from the library folder), whatever the help file asks; each
                         refused request is logged, and a message box tells of the first
  --log FILE             write the viewer's log and the windows shown to FILE as they happen
  --watch                the live preview: when a file of the help file shown changes on
                         disk (its project file, a topic file, its contents or index file,
                         a library it loaded), read the help file again within a second,
                         show the same topic (the one with the same context string, else
                         the one of the same number, else the last), and print qvcheck's
                         findings on it on the standard error; while a dialog is open the
                         change waits until it has closed. An index file that is missing or
                         older than the project is built in memory (nothing is written).
                         QV_WATCH=poll looks at the files every 250 ms instead of inotify.
  --help                 print this help and exit
  --version              print the version and exit

Without --script, with a display (DISPLAY set) qvview shows the screen in a window of its own
whose mouse and keyboard drive the viewer, until the window is closed; without one (or with
--no-window) it prints the current topic and the window tree and takes steps from the
standard input. With --watch the script step reload waits for a change and its reading.

Exit status: 0 done, 1 a failed step or a help file that cannot be opened, 2 wrong usage.

Script steps:
)" << viewer::ScriptStepsHelp();
}

// The sample project, with its index file: installed, in share/qvnav/ relative to the
// program; in the build, the copy beside the programs; else the one in the source tree.
std::string DefaultHelpFile() {
    const std::filesystem::path installed =
        (viewer::ProgramDir() / QV_DATA_FROM_BIN / "examples/printer").lexically_normal();
    for (const std::filesystem::path &dir :
         {installed, std::filesystem::path(QV_OUTPUT_DIR) / "examples/printer"}) {
        std::error_code ec;
        if (std::filesystem::exists(dir / "PRINTER.HPJ", ec))
            return (dir / "PRINTER.HLP").string();
    }
    return std::string(QV_SOURCE_DIR) + "/examples/printer/PRINTER.HLP";
}

// QV_CHECK_REPAINT set (and not 0): after every step the screen must equal a fresh repaint
// of everything; a difference fails the script (or ends the window mode with status 1).
bool CheckRepaint() {
    const char *v = std::getenv("QV_CHECK_REPAINT");
    return v && *v && std::string(v) != "0";
}

// The window mode: the help file opens, then the window's events are the input, of the top
// level and of every modal loop, until the window closes or no viewer instance is left.
int RunWindow(viewer::Viewer &viewer, qvview::X11Screen &screen, const std::string &helpFile,
              qvview::SessionLog *log, qvview::LivePreview *preview) {
    if (log)
        screen.SetBeforeWait([&] {
            log->Update(viewer);
            log->Put(screen.lastPut());
        });
    if (preview) {
        // The files are looked at when they change, and inside a dialog's loop too (where a
        // change only waits).
        screen.SetWakeup({[preview] { return preview->fd(); }, [preview] { return preview->MillisecondsToNextLook(); },
                          [preview](bool) { preview->Poll(); }});
        preview->Prepare(helpFile);
    }
    win16::SetInputSource(&screen);
    // A person at the window: timers and the caret run in real time.
    win16::SetTimeMode(win16::TimeMode::Real);
    int status = 0;
    if (CheckRepaint())
        win16::SetInputSettledCheck([&] {
            // A burst of events (keys typed at once) is checked once it has been taken: the
            // screen a person sees when the window waits again.
            if (screen.EventsWaiting())
                return;
            std::string stale = win16::StaleScreenReport();
            if (!stale.empty() && status == 0) {
                std::cerr << "qvview: after an event " << stale << "\n";
                status = 1;
            }
        });
    try {
        std::string error;
        if (viewer.Open(helpFile, &error, true) == nullptr) {
            std::cerr << "qvview: " << error << "\n";
            status = 1;
        } else {
            while (screen.Next(false)) {
                viewer.Collect();
                win16::InputSettled();
                if (preview)
                    preview->Poll(); // at the top, where nothing stands in a reload's way
                if (viewer.Instances().empty())
                    break;
            }
        }
    } catch (const win16::NoInput &e) {
        // Closing the window while a dialog waits ends that dialog's loop this way.
        if (!screen.closed()) {
            std::cerr << "qvview: " << e.what() << "\n";
            status = 1;
        }
    }
    win16::SetInputSource(nullptr);
    if (log)
        log->Update(viewer);
    return status;
}

// The text mode's next line of standard input with --watch: while none has come, the files
// are looked at as they change, and a reload's log entries go into the transcript.
bool NextLineWatching(std::string &line, qvview::LivePreview &preview, viewer::ScriptRunner &runner) {
    static std::string pending;
    static bool ended = false;
    for (;;) {
        size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        if (ended) {
            line = pending;
            pending.clear();
            return !line.empty();
        }
        preview.Poll();
        runner.PrintNewLogEntries();
        std::cout.flush();
        long next = preview.MillisecondsToNextLook();
        pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {preview.fd(), POLLIN, 0}};
        int ready = poll(waits, preview.fd() >= 0 ? 2 : 1, next < 0 ? -1 : int(next));
        if (ready <= 0 || waits[0].revents == 0)
            continue;
        char chunk[4096];
        ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ended = true;
        else
            pending.append(chunk, size_t(n));
    }
}

} // namespace

int main(int argc, char **argv) {
    std::string script, helpFile, logFile;
    bool noWindow = false, noPrograms = false, watch = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string &into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--script") {
            if (!value(script))
                return Usage();
        } else if (a == "--windows-version") {
            if (!value(v) || !win16::SetWindowsVersion(v)) {
                std::cerr << "qvview: " << v << " is no Windows version\n";
                return 2;
            }
        } else if (a == "--windows-dir") {
            if (!value(v))
                return Usage();
            win16::SetWindowsDirectory(v);
        } else if (a == "--no-window") {
            noWindow = true;
        } else if (a == "--no-programs") {
            noPrograms = true;
        } else if (a == "--watch") {
            watch = true;
        } else if (a == "--log") {
            if (!value(logFile))
                return Usage();
        } else if (a == "-h" || a == "--help") {
            Help();
            return 0;
        } else if (a == "--version") {
            std::cout << "qvview " << QV_VERSION << "\n";
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else if (helpFile.empty()) {
            helpFile = a;
        } else {
            return Usage();
        }
    }

    std::unique_ptr<qvview::SessionLog> log;
    if (!logFile.empty()) {
        log = std::make_unique<qvview::SessionLog>(logFile);
        if (!log->ok()) {
            std::cerr << "qvview: cannot write the log " << logFile << "\n";
            return 2;
        }
    }
    viewer::Viewer viewer;
    viewer.programs().SetRefusePrograms(noPrograms);
    viewer::ScriptRunner runner(viewer, std::cout);
    if (CheckRepaint())
        win16::SetInputSettledCheck([&] {
            std::string stale = win16::StaleScreenReport();
            if (!stale.empty())
                runner.FailAfterStep(stale);
        });
    std::unique_ptr<qvview::LivePreview> preview;
    if (watch) {
        const char *how = std::getenv("QV_WATCH");
        preview = std::make_unique<qvview::LivePreview>(
            viewer, std::cerr,
            how && std::string(how) == "poll" ? qvview::FileWatch::Mode::Poll : qvview::FileWatch::Mode::Notify,
            qvdiag::UseColor(qvdiag::ColorMode::Auto, STDERR_FILENO));
        runner.SetReloadWait([&](int ms, std::string &why) { return preview->WaitForReload(ms, why); });
    }
    auto finish = [&](int status) {
        if (log)
            log->Update(viewer);
        return status;
    };

    if (!script.empty()) {
        std::ifstream in(script);
        if (!in) {
            std::cerr << "qvview: cannot read the script " << script << "\n";
            return 2;
        }
        std::vector<std::string> lines;
        std::string line;
        std::vector<std::string> own;
        while (std::getline(in, line))
            own.push_back(line);
        if (!helpFile.empty()) {
            // The help file opens with the Windows version of the version steps that stand
            // at the top of the script (before any other step), as its libraries load then.
            for (const std::string &l : own) {
                std::istringstream words(l);
                std::string step, value;
                words >> step >> value;
                if (step.empty() || step[0] == '#')
                    continue;
                if (step != "version")
                    break;
                win16::SetWindowsVersion(value); // a bad value fails at the step itself
            }
            lines.push_back("open \"" + helpFile + "\"");
            runner.SetLeadingLines(1);
        }
        lines.insert(lines.end(), own.begin(), own.end());
        if (!preview) {
            runner.SetLines(std::move(lines));
            return finish(runner.Run() ? 0 : 1);
        }
        // With --watch the files are looked at before each step; a reload's log entries
        // stand in the transcript where it happened.
        if (!helpFile.empty())
            preview->Prepare(helpFile);
        size_t next = 0;
        runner.SetLineSource([&](std::string &l) {
            preview->Poll();
            runner.PrintNewLogEntries();
            if (next >= lines.size())
                return false;
            l = lines[next++];
            return true;
        });
        return finish(runner.Run() ? 0 : 1);
    }

    if (helpFile.empty())
        helpFile = DefaultHelpFile();
    const char *display = std::getenv("DISPLAY");
    if (!noWindow && display && *display) {
        std::string error;
        if (auto screen = qvview::X11Screen::Open(error))
            return RunWindow(viewer, *screen, helpFile, log.get(), preview.get());
        std::cerr << "qvview: " << error << "; going on in the text mode\n";
    }
    // The first steps show what is open; then the person at the terminal goes on, told once
    // where the steps come from and where they are listed.
    if (preview)
        preview->Prepare(helpFile);
    std::vector<std::string> first = {"open \"" + helpFile + "\"", "topic", "windows"};
    size_t index = 0;
    bool told = !isatty(STDIN_FILENO);
    runner.SetStopOnFailure(false);
    runner.SetLineSource([&](std::string &l) {
        if (index < first.size()) {
            l = first[index++];
            return true;
        }
        if (!told) {
            std::cout.flush();
            std::cerr << "qvview: " << (noWindow ? "the text mode" : "no display")
                      << ": type automation steps, one a line (qvview --help lists them); Ctrl-D ends\n";
            told = true;
        }
        if (preview)
            return NextLineWatching(l, *preview, runner);
        return static_cast<bool>(std::getline(std::cin, l));
    });
    return finish(runner.Run() ? 0 : 1);
}
