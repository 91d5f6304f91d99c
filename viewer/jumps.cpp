// Moving an instance from topic to topic and from help file to help file: jumps, the
// contents topic, browsing, Back, History and Search, and what a hotspot does. JumpTo is the
// one place where the topic shown changes.
#include "viewer.h"

#include "search_dialog.h"
#include "topic_names.h"

#include <path_case.h>
#include <win16/host.h>

namespace viewer {
namespace {

// What the viewer says when no topic of a help file has a context string: that it does not
// exist, or, when a problem of a topic file stopped the scan before one was found, that problem.
std::string MissingTopic(const helpproject::HelpProject &project, const std::string &context,
                         const std::string &path) {
    if (const helpproject::ProjectError *problem = project.ScanProblem())
        return problem->Text();
    return "The topic \"" + context + "\" does not exist in " + std::filesystem::path(path).filename().string() + ".";
}

// Jumps made while another is under way (by the entry macros of the topic it shows, or the
// [CONFIG] macros of the help file it opens) nest one inside the other on the stack. Past
// kMostNestedJumps the next is refused with a message, so a topic whose entry macro jumps to
// itself, or two help files whose [CONFIG] macros send each other back and forth, end there
// instead of running the stack out.
constexpr int kMostNestedJumps = 8;
int nestedJumps = 0;

struct NestedJump {
    NestedJump() { ++nestedJumps; }
    ~NestedJump() { --nestedJumps; }
    NestedJump(const NestedJump &) = delete;
    NestedJump &operator=(const NestedJump &) = delete;
};

} // namespace

const HelpFile *Instance::FileNamed(const std::string &name, HelpFile &other) {
    if (name.empty())
        return &file_;
    std::string path = ResolveHelpFile(name, file_.path);
    if (helpproject::EqualNoCase(path, file_.path))
        return &file_;
    std::string error;
    if (!ReadHelpFileAt(path, other, error)) {
        Report(error);
        return nullptr;
    }
    return &other;
}

bool Instance::Jump(const std::string &file, const std::string &window, const std::string &context,
                    int topicNumber) {
    return JumpInto(file, false, window, context, topicNumber);
}

bool Instance::JumpContents(const std::string &file) { return JumpInto(file, true, "", "", -1); }

bool Instance::JumpInto(const std::string &file, bool contents, const std::string &window, const std::string &context,
                        int topicNumber) {
    if (closed_)
        return false;
    win16::TaskScope scope(task_);
    if (nestedJumps >= kMostNestedJumps) {
        const std::string to = !context.empty() ? "\"" + context + "\""
                               : contents       ? std::string("the contents")
                                                : "topic " + std::to_string(topicNumber);
        Report("The jump to " + to + " is not made: the macros that run as topics are shown (or as help files "
               "open) jump again and again, " + std::to_string(kMostNestedJumps) + " jumps one inside the other.");
        return false;
    }
    NestedJump nested;
    HelpFile other;
    const HelpFile *target = FileNamed(file, other);
    if (target == nullptr)
        return false;
    HelpFile *into = target == &file_ ? nullptr : &other;
    if (!contents)
        return JumpTo(into, window, context, topicNumber);
    const helpproject::TopicEntry *topic = target->project->FindTopic(target->project->ContentsTopic());
    if (topic == nullptr) // a help file is read with its opening topic, so only a changed one
        return false;
    return JumpTo(into, "", topic->contexts.empty() ? "" : topic->contexts.front(), topic->number);
}

bool Instance::JumpTo(HelpFile *other, const std::string &window, const std::string &context, int topicNumber) {
    // The context is a context string and nothing else: "@", ">" and "!" in it are part of
    // the name looked for, as the help viewer reads JumpID's argument.
    const bool back = goingBack_; // the jumps the new file's macros make are not Back's
    goingBack_ = false;
    const HelpFile &target = other ? *other : file_;
    const helpproject::HelpProject &into = *target.project;
    int n = context.empty() && into.FindTopic(topicNumber) != nullptr ? topicNumber : into.FindContext(context);
    if (n < 0) {
        Report(MissingTopic(into, context, target.path));
        return false;
    }
    // The topic's content is read now; a topic file changed since the help file was read
    // may fail here, with its file (and line).
    helpproject::ProjectError problem;
    std::shared_ptr<const helpproject::Topic> shown = into.ReadTopic(n, problem);
    if (!shown) {
        Report(problem.Text());
        return false;
    }
    popup_.Close(); // a jump takes the popup away
    Notify(DW_STARTJUMP, 0, 0);
    if (other != nullptr) {
        view_.Clear();
        file_ = std::move(*other);
        const std::string opened = file_.path;
        topicNo_ = -1;
        Notify(DW_CHGFILE, reinterpret_cast<LPARAM>(file_.path.c_str()), 0);
        // The buttons and the menus' additions belong to the help file; the new one makes
        // its own.
        bar_.ForNewHelpFile();
        menus_.Reset();
        std::string caption = project().title.empty() ? kCaption : project().title;
        SetWindowText(app_, caption.c_str());
        RunConfig();
        if (closed_)
            return false;
        // A [CONFIG] macro of the new file jumped into another help file: that jump has shown
        // its topic, and this one, whose topic number belongs to the file left, ends here.
        if (!helpproject::EqualNoCase(file_.path, opened))
            return true;
    }
    viewer_.log().Add("jump", {TextField("file", file_.path), TextField("window", window), TextField("context", context),
                               NumberField("topic", n)});
    topicNo_ = n;
    shown_ = shown;
    view_.Show(file_.project, std::move(shown));
    history_.Shown({file_.path, n, shown_->contexts.empty() ? "" : shown_->contexts.front(), TopicName(*shown_)}, back);
    bar_.Refresh();
    historyWindow_.Refresh();
    Notify(DW_ENDJUMP, n, 0);
    // Entry macros: copied, since a macro may jump again.
    std::vector<std::string> entry = shown_->entryMacros;
    for (const auto &macro : entry) {
        if (closed_)
            break;
        RunMacro(macro);
    }
    return true;
}

bool Instance::ShowTopic(int number) {
    const helpproject::TopicEntry *t = hasProject() ? project().FindTopic(number) : nullptr;
    if (t == nullptr)
        return false;
    return Jump("", "", t->contexts.empty() ? "" : t->contexts.front(), number);
}

bool Instance::Browse(bool next) {
    if (!hasProject() || topic() == nullptr)
        return true;
    // A browse sequence may run through every topic file: its links are known when all are
    // scanned.
    project().Topics();
    const helpproject::TopicEntry *t = project().FindTopic(topicNo_);
    const int to = t == nullptr ? -1 : next ? t->browseNext : t->browsePrevious;
    if (to < 0)
        return true;
    return ShowTopic(to);
}

bool Instance::Back() {
    std::optional<Visit> visit = history_.TakeBack();
    if (!visit) {
        bar_.Refresh();
        return true;
    }
    goingBack_ = true;
    bool shown = ShowVisit(*visit);
    goingBack_ = false;
    bar_.Refresh(); // a step that failed is gone too
    return shown;
}

bool Instance::ShowVisit(const Visit &visit) {
    return Jump(helpproject::EqualNoCase(visit.file, file_.path) ? "" : visit.file, "", visit.context, visit.topic);
}

bool Instance::Search() {
    if (closed_ || !hasProject())
        return false;
    win16::TaskScope scope(task_);
    viewer_.log().Sync();
    // A copy: the dialog lists the file's keywords while it runs (all of them: the scan goes to
    // the end, and a problem that stops it is said first).
    std::shared_ptr<const helpproject::HelpProject> shown = file_.project;
    shown->Topics();
    ReportScanProblem(*shown);
    if (closed_ || file_.project != shown)
        return true;
    int chosen = ChooseTopicByKeyword(app_, *shown);
    if (chosen < 0 || closed_ || file_.project != shown)
        return true;
    return ShowTopic(chosen);
}

bool Instance::FollowHotspot(size_t index) {
    const helpproject::Topic *t = topic();
    return t != nullptr && FollowHotspot(*t, index);
}

bool Instance::FollowHotspot(const helpproject::Topic &topic, size_t index, const RECT *anchor,
                             const std::string &helpFile) {
    if (index >= topic.hotspots.size())
        return false;
    helpproject::Hotspot hotspot = topic.hotspots[index]; // following it changes the topic
    helpproject::JumpTarget target = helpproject::ParseJumpTarget(hotspot.target);
    if (target.isMacro)
        return RunMacro(target.macro);
    if (target.file.empty() && !helpFile.empty() && !helpproject::EqualNoCase(helpFile, file_.path))
        target.file = helpFile; // a topic of another help file leads within that file
    // Where a popup opens: under the hotspot's place in the topic window, when not given.
    const RECT box = anchor != nullptr ? *anchor
                     : view_.topic() == &topic ? view_.HotspotScreenBox(static_cast<int>(index))
                                               : RECT{};
    if (!hotspot.popup)
        return Jump(target.file, target.window, target.context);
    HelpFile other;
    const HelpFile *file = FileNamed(target.file, other);
    if (file == nullptr)
        return false;
    int n = file->project->FindContext(target.context);
    if (n < 0) {
        Report(MissingTopic(*file->project, target.context, file->path));
        return false;
    }
    helpproject::ProjectError problem;
    std::shared_ptr<const helpproject::Topic> shown = file->project->ReadTopic(n, problem);
    if (!shown) {
        Report(problem.Text());
        return false;
    }
    viewer_.log().Add("popup", {TextField("file", file->path), TextField("context", target.context),
                                NumberField("topic", n)});
    // The popup keeps the help file it shows (another one's too) as long as it is open.
    popup_.Show(file->project, file->path, std::move(shown), box);
    return true;
}

} // namespace viewer
