// qvview --watch (live_preview.h).
#include "live_preview.h"

#include <checker.h>
#include <project_index.h>

#include <win16/host.h>

#include <algorithm>
#include <poll.h>
#include <thread>

namespace qvview {
namespace {

using viewer::NumberField;
using viewer::TextField;

std::string NameOf(const std::filesystem::path &p) { return p.filename().string(); }

std::string Names(const std::vector<std::filesystem::path> &files) {
    std::string out;
    for (const auto &f : files)
        out += (out.empty() ? "" : ", ") + NameOf(f);
    return out;
}

// Gives "1 file" but "3 files"; what is passed in the singular.
std::string Counted(int n, const char *what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// The caption of the window a modal loop runs in, for what a change waits for.
std::string ModalWindowCaption() {
    HWND active = GetActiveWindow();
    char caption[128] = "";
    if (active != HWND{})
        GetWindowText(active, caption, sizeof caption);
    return caption;
}

} // namespace

LivePreview::LivePreview(viewer::Viewer &viewer, std::ostream &diagnostics, FileWatch::Mode mode, bool color)
    : viewer_(viewer), out_(diagnostics), color_(color), watch_(mode) {}

// Gets the index ready and notes the outcome under the file's path for TakeInInstances, which then
// need not prepare it again. A help file that cannot be read leaves no note, and its error is not
// reported here.
void LivePreview::Prepare(const std::string &helpFile) {
    viewer::HelpFile file;
    std::string error;
    if (viewer::ReadHelpFileAt(viewer::ResolveHelpFile(helpFile, ""), file, error))
        prepared_[file.path] = PrepareIndex(file);
}

// Returns where the index comes from: "file" for the one on disk, "memory" for one built here,
// "none" for neither. With PRINTER.HPJ changed after PRINTER.xqv was written, a new index is built
// and held under the name PRINTER.xqv, and the file on disk is not written. If that build fails,
// the answer is still "file", as the older index is there.
std::string LivePreview::PrepareIndex(const viewer::HelpFile &file) {
    const std::filesystem::path index = DefaultIndexPath(file.path);
    std::error_code ec;
    const bool there = std::filesystem::is_regular_file(index, ec);
    if (there && !IndexOlderThanProject(index, *file.project)) {
        win16::ForgetFileInMemory(index.string());
        return "file";
    }
    std::string bytes;
    std::vector<IndexMessage> messages;
    if (BuildIndexBytes(*file.project, bytes, messages) && win16::HoldFileInMemory(index.string(), bytes))
        return "memory";
    // What keeps the index from being built, qvcheck says where it stands.
    win16::ForgetFileInMemory(index.string());
    return there ? "file" : "none";
}

void LivePreview::Check(const std::string &helpFile, int &errors, int &warnings) {
    qvcheck::Report report;
    qvcheck::CheckProjectFile(helpFile, report);
    report.Print(out_, color_);
    out_.flush();
    errors = report.errors();
    warnings = report.warnings();
}

// Leaves the list of files empty; TakeInInstances fills it for the entries that need it.
LivePreview::Shown LivePreview::ShownBy(viewer::Instance &instance) const {
    Shown s;
    s.number = instance.number();
    s.helpFile = instance.helpFile();
    for (const viewer::ExtensionLibrary &lib : instance.libraries())
        s.libraries.push_back(lib.path.string());
    return s;
}

// Brings shown_ into line with the viewer's instances, matched by number. An entry whose help file
// and libraries are the same is carried over whole. Changed libraries or readAgain only make its
// file list anew, while a new number or another help file is also announced, checked and logged.
void LivePreview::TakeInInstances() {
    std::vector<Shown> now;
    bool different = false;
    for (viewer::Instance *instance : viewer_.Instances()) {
        Shown s = ShownBy(*instance);
        auto before = std::find_if(shown_.begin(), shown_.end(), [&](const Shown &o) { return o.number == s.number; });
        const bool newFile = before == shown_.end() || before->helpFile != s.helpFile;
        if (!newFile && !before->readAgain && before->libraries == s.libraries) {
            now.push_back(*before);
            continue;
        }
        different = true;
        const std::filesystem::path help = s.helpFile;
        const helpproject::HelpProject &project = instance->project();
        s.files = {help, project.projectFile};
        s.files.insert(s.files.end(), project.files.begin(), project.files.end());
        // The contents file and the index are listed whether they exist or not: a missing file has
        // a state of its own, so its first appearance counts as a change.
        s.files.push_back(help.parent_path() / (help.stem().string() + ".cnt"));
        s.files.push_back(DefaultIndexPath(help));
        s.files.insert(s.files.end(), s.libraries.begin(), s.libraries.end());
        // The help file and the project file can be one path, and unique drops only neighbours, so
        // the list is sorted first. The count announced below relies on this.
        std::sort(s.files.begin(), s.files.end());
        s.files.erase(std::unique(s.files.begin(), s.files.end()), s.files.end());
        if (newFile) {
            // A help file shown for the first time: its index, and what qvcheck says of it.
            auto prepared = prepared_.find(s.helpFile);
            const std::string index = prepared != prepared_.end() ? prepared->second : PrepareIndex(instance->shownFile());
            // What Prepare noted serves once. A help file opened later has its index looked at
            // afresh, as its files may have changed in between.
            prepared_.clear();
            out_ << "qvview: watching " << NameOf(help) << " (" << Counted(static_cast<int>(s.files.size()), "file")
                 << (index == "memory" ? "; the index built in memory" : "") << ")\n";
            int errors = 0, warnings = 0;
            Check(s.helpFile, errors, warnings);
            viewer_.log().Add("watch", {TextField("file", s.helpFile),
                                        NumberField("files", static_cast<long long>(s.files.size())),
                                        TextField("index", index), NumberField("errors", errors),
                                        NumberField("warnings", warnings)});
        }
        now.push_back(std::move(s));
    }
    // When an instance has closed, the remaining entries all match, and only the count shows that
    // there are fewer files to watch.
    different = different || now.size() != shown_.size();
    shown_ = std::move(now);
    if (different)
        Rewatch();
}

// Two windows may share files; Watch keeps the first of each path and ignores the repeats.
void LivePreview::Rewatch() {
    std::vector<std::filesystem::path> all;
    for (const Shown &s : shown_)
        all.insert(all.end(), s.files.begin(), s.files.end());
    watch_.Watch(all);
}

// One step of the watch. The instances are taken in first, so that the files of a window opened
// since the last step are watched before the changes are asked for. Changes are accepted only in
// Reload, so while something stands in the way each later call gets them again and can act on
// them.
LivePreview::Outcome LivePreview::Poll() {
    TakeInInstances();
    std::vector<std::filesystem::path> changed = watch_.Changed();
    if (changed.empty()) {
        // With no change outstanding, the next one is announced even if it names the same files.
        announced_.clear();
        return Outcome::Nothing;
    }
    // What stands in the way: a library's code or a loop that waits for input on the stack (a
    // dialog, a message box, a menu, a move by the keys), the mouse held on a window or moving
    // one.
    const bool dialog = viewer_.CallOrLoopRunning();
    if (!dialog && !win16::InputStepRunning() && !win16::MovingWindow() && GetCapture() == HWND{})
        return Reload(changed);
    // The whole list is compared: if a second file changes while the dialog is still open, the
    // lists differ and the message comes again with both names.
    if (changed == announced_)
        return Outcome::Nothing;
    // Said once: the help file is read again as soon as the dialog has closed (or the menu,
    // or the mouse button has been let go).
    announced_ = changed;
    const std::string caption = dialog ? ModalWindowCaption() : "";
    const std::string until = !dialog ? std::string("the menu has closed or the mouse button has been released")
                              : caption.empty() ? std::string("the dialog has closed")
                                                : "the dialog \"" + caption + "\" has closed";
    for (const Shown &s : shown_) {
        if (std::none_of(changed.begin(), changed.end(),
                         [&](const auto &f) { return std::count(s.files.begin(), s.files.end(), f) > 0; }))
            continue;
        out_ << "qvview: " << Names(changed) << " changed: " << NameOf(s.helpFile) << " is read again once " << until
             << "\n";
        viewer_.log().Add("reload", {TextField("file", s.helpFile), TextField("changed", Names(changed)),
                                     TextField("waits", caption)});
    }
    out_.flush();
    return Outcome::Waits;
}

// Works in two passes: every affected help file is read, its index prepared and its topic chosen,
// and only then are the windows reopened in one call. A help file that cannot be read is left out
// of the list, so its window stays as it is.
LivePreview::Outcome LivePreview::Reload(const std::vector<std::filesystem::path> &changed) {
    announced_.clear();
    std::vector<viewer::Reopening> list;
    for (const Shown &s : shown_) {
        std::vector<std::filesystem::path> mine;
        for (const auto &f : changed)
            if (std::count(s.files.begin(), s.files.end(), f))
                mine.push_back(f);
        // Shown holds a number and no pointer, so the instance is looked up now; one that has
        // closed is passed over.
        viewer::Instance *instance = nullptr;
        for (viewer::Instance *i : viewer_.Instances())
            if (i->number() == s.number)
                instance = i;
        if (mine.empty() || instance == nullptr)
            continue;
        const std::string name = NameOf(s.helpFile);
        viewer::HelpFile file;
        std::string error;
        int errors = 0, warnings = 0;
        if (!viewer::ReadHelpFileAt(s.helpFile, file, error)) {
            out_ << "qvview: " << Names(mine) << " changed: " << name
                 << " cannot be read; the last version read stays shown: " << error << "\n";
            Check(s.helpFile, errors, warnings);
            viewer_.log().Add("reload", {TextField("file", s.helpFile), TextField("changed", Names(mine)),
                                         TextField("error", error), NumberField("errors", errors),
                                         NumberField("warnings", warnings)});
            continue;
        }
        // Needs the old project, still held by the instance, and the new one side by side, so it
        // has to come before the file is moved into the list.
        const viewer::NearestTopic nearest = viewer::FindNearestTopic(instance->project(), instance->topicNumber(), *file.project);
        const std::string index = PrepareIndex(file);
        const helpproject::TopicEntry *near = file.project->FindTopic(nearest.topic);
        const std::string context = near != nullptr && !near->contexts.empty() ? near->contexts.front() : "";
        // The order of the tests matters, since a topic found by its context string may have the
        // same number too. With topic 7 shown before and no context match, 7 again reads "the same
        // number" and 5 reads "the last topic"; the log has "number" for both.
        const char *how = nearest.byContext                              ? " (the same context string)"
                          : nearest.topic == instance->topicNumber() ? " (the same number)"
                                                                       : " (the last topic)";
        out_ << "qvview: " << Names(mine) << " changed: " << name << " read again, topic " << nearest.topic
             << (context.empty() ? "" : " \"" + context + "\"") << " shown" << how
             << (index == "memory" ? "; the index built in memory" : "") << "\n";
        Check(s.helpFile, errors, warnings);
        viewer_.log().Add("reload", {TextField("file", s.helpFile), TextField("changed", Names(mine)),
                                     NumberField("topic", nearest.topic), TextField("context", context),
                                     TextField("by", nearest.byContext ? "context" : "number"), TextField("index", index),
                                     NumberField("errors", errors), NumberField("warnings", warnings)});
        viewer::Reopening reopening;
        reopening.instance = instance;
        // The file is given away here, so near must not be used after this; context is a copy and
        // does not depend on it.
        reopening.file = std::move(file);
        reopening.topic = nearest.topic;
        reopening.sameTopic = nearest.byContext;
        list.push_back(std::move(reopening));
    }
    // Accepted even when a help file could not be read, as the same change would otherwise be
    // reported at every step; that file is tried again after its next change. A file saved once
    // more during the reading differs from the state last seen and brings another reload.
    watch_.Accept();
    viewer_.Reopen(list);
    for (const viewer::Reopening &r : list)
        if (r.fresh == nullptr)
            out_ << "qvview: the help file cannot be shown again: " << r.error << "\n";
    out_.flush();
    // The fresh instances: their files and libraries as they are now.
    for (Shown &s : shown_)
        s.readAgain = true;
    // The marks make every file list anew and set the watch again, so a topic file just added to
    // the project is watched from here on.
    TakeInInstances();
    return Outcome::Reloaded;
}

// True as soon as a step does anything, which includes a change that has to wait for a dialog; why
// is set only when the time runs out.
bool LivePreview::WaitForReload(int ms, std::string &why) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // The step comes before the look at the clock, so even a wait of 0 ms looks once.
        if (Poll() != Outcome::Nothing)
            return true;
        long left = static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0) {
            why = "no watched file changed in " + std::to_string(ms) + " ms";
            return false;
        }
        long next = MillisecondsToNextLook();
        // Sleeps until the watch's next look or the deadline, whichever is first: with 1000 ms
        // left and a look due in 100, it is 100; with -1, for no look due, the full 1000.
        int timeout = static_cast<int>(next < 0 ? left : std::min(next, left));
        if (fd() >= 0) {
            // The result is not needed: after an event, a timeout or an interruption alike, the
            // loop takes another step, and that step empties the descriptor.
            pollfd p{fd(), POLLIN, 0};
            ::poll(&p, 1, timeout);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
        }
    }
}

} // namespace qvview
