// qvview --watch: the live preview. While the viewer runs, the files of each help file shown
// are watched (file_watch.h): the help file, its project file and topic files, its contents
// file and index file (also while they are not there), and the libraries its instance has
// loaded. When one of them changes, every instance that shows a help file of that file reads
// its help file again and is made afresh on it (viewer/reload.h), at the topic nearest to the
// one it showed: the same context string, else the same number (the last topic when there
// are fewer). A help file that cannot be read (a topic file made broken) leaves the instance
// as it is, on the last version read, until the next change mends it.
//
// Nothing is read again while a call into a library or a modal loop runs (a dialog of a
// library or of the viewer, a message box): the code that opened it is on the stack, and a
// library must not be freed under it, nor a dialog closed behind the person's back with what
// they typed in it. The change waits, said once, and the help file is read again as soon as
// the dialog has closed. Nor while any other loop waits for input (a menu tracked, a move or
// size by the keys), the mouse button is held on a window (a scroll arrow, a drag) or a
// window is being moved: the change waits, said once, until that has ended.
//
// The index: when the index file beside a help file is missing or older than its project
// (a file of the project changed after the index was built), the index is built from the
// project as qvindex builds it and held in memory in its place (win16::HoldFileInMemory), so
// the keyword links and the full-text search work on the project as it is; nothing is
// written beside the help file, and the author's index file, if there is one, is left as it
// is. An index file as new as the project is read as it stands.
//
// What is said: at the start and after each change, qvcheck's findings on the help file,
// through qvcheck's own checks and in its form (tools/qvcheck), on the standard error after a
// line that says what happened ("qvview: basics.rtf changed: ..."); and in the viewer's log,
// which scripts print, one entry each time:
//   watch file="/.../PRINTER.HLP" files=7 index="memory" errors=0 warnings=0
//   reload file="/.../PRINTER.HLP" changed="basics.rtf" topic=3 context="paper_jam" by="context" index="memory" errors=0 warnings=0
//   reload file="/.../PRINTER.HLP" changed="basics.rtf" error="basics.rtf(9): ..." errors=1 warnings=0
//   reload file="/.../PRINTER.HLP" changed="PRINTER.cnt" waits="Contents: Printer Help"
// (waits="" for a menu or the mouse; by="number" when the topic was found by its number; index="file" when the index file is
// read as it stands, "none" when there is neither).
#pragma once

#include "file_watch.h"

#include <viewer.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qvview {

class LivePreview {
public:
    LivePreview(viewer::Viewer &viewer, std::ostream &diagnostics, FileWatch::Mode mode, bool color);

    // Before a help file opens: its index in memory when its index file is missing or older
    // than its project.
    void Prepare(const std::string &helpFile);

    enum class Outcome { Nothing, Reloaded, Waits };
    // Takes in the instances opened since (and the help files and libraries they show now),
    // then looks at the files: a change is read in when nothing stands in the way (Reloaded),
    // else said once (Waits).
    Outcome Poll();
    // What to wait on for the next Poll: a descriptor (-1 for none) and a time (-1 for none).
    int fd() const { return watch_.fd(); }
    long MillisecondsToNextLook() const { return watch_.MillisecondsToNextLook(); }
    // Waits up to ms milliseconds of real time for a Poll that reloads or waits; false, with
    // why, when none came.
    bool WaitForReload(int ms, std::string &why);

    FileWatch::Mode mode() const { return watch_.mode(); }

private:
    struct Shown {
        int number = 0;
        std::string helpFile;
        std::vector<std::string> libraries;
        std::vector<std::filesystem::path> files;
        bool readAgain = false; // its files are to be taken in again
    };
    Shown ShownBy(viewer::Instance &instance) const;
    void TakeInInstances();
    void Rewatch();
    Outcome Reload(const std::vector<std::filesystem::path> &changed);
    // The index of a help file read: held in memory or not; answers "memory", "file" or "none".
    std::string PrepareIndex(const viewer::HelpFile &file);
    // qvcheck's findings on a help file, printed; their counts.
    void Check(const std::string &helpFile, int &errors, int &warnings);

    viewer::Viewer &viewer_;
    std::ostream &out_;
    bool color_;
    FileWatch watch_;
    std::vector<Shown> shown_;
    std::vector<std::filesystem::path> announced_; // the change said to wait
    std::map<std::string, std::string> prepared_;   // help file -> its index, from Prepare
};

} // namespace qvview
