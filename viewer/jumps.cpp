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
    const helpproject::Topic &topic = target->project->topics[target->project->ContentsTopic()];
    return JumpTo(into, "", topic.contexts.empty() ? "" : topic.contexts.front(), topic.number);
}

bool Instance::JumpTo(HelpFile *other, const std::string &window, const std::string &context, int topicNumber) {
    // The context is a context string and nothing else: "@", ">" and "!" in it are part of
    // the name looked for, as the help viewer reads JumpID's argument.
    const bool back = goingBack_; // the jumps the new file's macros make are not Back's
    goingBack_ = false;
    const HelpFile &target = other ? *other : file_;
    const helpproject::HelpProject &into = *target.project;
    int n = context.empty() && topicNumber >= 0 && topicNumber < static_cast<int>(into.topics.size())
                ? topicNumber
                : into.FindContext(context);
    if (n < 0) {
        std::string name = std::filesystem::path(target.path).filename().string();
        Report("The topic \"" + context + "\" does not exist in " + name + ".");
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
    view_.Show(file_.project, n);
    const helpproject::Topic &shown = project().topics[static_cast<size_t>(n)];
    history_.Shown({file_.path, n, shown.contexts.empty() ? "" : shown.contexts.front(), TopicName(shown)}, back);
    bar_.Refresh();
    historyWindow_.Refresh();
    Notify(DW_ENDJUMP, n, 0);
    // Entry macros: copied, since a macro may jump again.
    std::vector<std::string> entry = project().topics[n].entryMacros;
    for (const auto &macro : entry) {
        if (closed_)
            break;
        RunMacro(macro);
    }
    return true;
}

bool Instance::ShowTopic(int number) {
    if (!hasProject() || number < 0 || number >= static_cast<int>(project().topics.size()))
        return false;
    const helpproject::Topic &t = project().topics[static_cast<size_t>(number)];
    return Jump("", "", t.contexts.empty() ? "" : t.contexts.front(), number);
}

bool Instance::Browse(bool next) {
    const helpproject::Topic *t = topic();
    const int to = t == nullptr ? -1 : next ? t->browseNext : t->browsePrevious;
    if (to < 0 || to >= static_cast<int>(project().topics.size()))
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
    // A copy: the dialog lists the file's keywords while it runs.
    std::shared_ptr<const helpproject::HelpProject> shown = file_.project;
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
        Report("The topic \"" + target.context + "\" does not exist in " +
               std::filesystem::path(file->path).filename().string() + ".");
        return false;
    }
    viewer_.log().Add("popup", {TextField("file", file->path), TextField("context", target.context),
                                NumberField("topic", n)});
    // The popup keeps the help file it shows (another one's too) as long as it is open.
    popup_.Show(file->project, file->path, n, box);
    return true;
}

} // namespace viewer
