/*
 * Carries out the keyword links and opens Help Topics at its contents. A link is logged first,
 * then looked up through TopicsWithKeywords, and the number of topics found decides between a
 * jump, a message and the Topics Found dialog. A link answers what Jump answers where it jumps,
 * and true otherwise.
 */
#include "macros95.h"

#include "keywords.h"
#include "topics_found.h"

#include "../viewer.h"

namespace viewer::win95 {
namespace {

constexpr long kJumpToOnlyTopic = 1;
constexpr long kTestOnly = 4;

} // namespace

bool KeywordLink(Instance &instance, LinkKind kind, const std::string &keywords, long type, const std::string &topic,
                 const std::string &window) {
    instance.viewer().log().Add(kind == LinkKind::KLink ? "klink" : "alink",
                                {TextField("keywords", keywords), NumberField("type", type), TextField("topic", topic),
                                 TextField("window", window)});
    const helpproject::HelpProject &project = instance.project();
    const std::vector<int> found =
        TopicsWithKeywords(project, keywords, kind == LinkKind::KLink ? KeywordKind::K : KeywordKind::A);
    // The flags combine: type 5 carries both, and the test wins because it returns before anything
    // is shown.
    if (type & kTestOnly)
        return true;
    if (found.empty()) {
        if (!topic.empty())
            return instance.Jump("", window, topic);
        const bool several = SplitKeywords(keywords).size() > 1;
        instance.Report(std::string("There is no topic with the keyword") + (several ? "s" : "") + " \"" + keywords +
                        "\".");
        return true;
    }
    // A copy taken before the dialog, since messages handled while it is open can change the
    // instance.
    const std::string shown = instance.helpFile();
    int chosen = found.size() == 1 && (type & kJumpToOnlyTopic) ? found.front()
                                                                 : ChooseTopic(instance.app(), project, found);
    // (Nothing to show when the person cancelled, or the help window has meanwhile gone to
    // another help file.)
    if (chosen < 0 || instance.closed() || instance.helpFile() != shown ||
        chosen >= int(instance.project().topics.size()))
        return true;
    // Topic numbers serve as indexes here. The project is asked for anew after the dialog, and the
    // bound checked above is that of this same project.
    const helpproject::Topic &t = instance.project().topics[size_t(chosen)];
    return instance.Jump("", window, t.contexts.empty() ? "" : t.contexts.front(), chosen);
}

bool OpenContentsTab(Instance &instance) {
    if (!MemoryOf(instance)->contents)
        return false;
    ShowHelpTopics(instance, HelpTopicsTab::Contents);
    return true;
}

} // namespace viewer::win95
