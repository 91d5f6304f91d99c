// Macros that jump while a jump is under way, in a loop: entry macros of topics that jump
// from one to the next and back (a topic that jumps to itself among them), and [CONFIG]
// macros that jump into another help file whose [CONFIG] jumps back. The viewer cuts such a
// loop after 8 jumps, one inside the other, with a message; the author meant something else.
#include "checker.h"

#include <path_case.h>

#include <algorithm>
#include <functional>
#include <set>

namespace qvcheck {
namespace {

// A jump a macro text makes at once: to a context of a file ("" this help file), or to the
// contents topic (context empty).
struct MacroJump {
    std::string file;
    std::string context;
};

std::vector<MacroJump> JumpsOf(const std::string &text) {
    std::vector<MacroJump> jumps;
    viewer::MacroParse parsed = viewer::ParseMacros(text);
    if (!parsed.ok())
        return jumps; // reported by the macro checks
    for (const viewer::MacroCall &call : parsed.calls) {
        const std::string name = UpperAscii(call.name);
        auto text = [&](size_t i) {
            return i < call.args.size() && call.args[i].kind == viewer::MacroArg::String ? call.args[i].text
                                                                                          : std::string();
        };
        std::string file;
        if (name == "JUMPID" || name == "JI")
            file = text(0);
        else if (name == "JUMPCONTENTS" || name == "JC")
            file = text(0);
        else
            continue;
        if (size_t gt = file.find('>'); gt != std::string::npos)
            file.resize(gt);
        jumps.push_back({file, name == "JUMPID" || name == "JI" ? text(1) : std::string()});
    }
    return jumps;
}

bool NamesHelpFile(const std::string &file, const std::string &helpFileName) {
    return helpproject::EqualNoCase(helpproject::DosName(file).filename().string(), helpFileName);
}

} // namespace

void Checker::CheckJumpLoops() {
    const helpproject::HelpProject &h = main_.project;
    const int count = static_cast<int>(h.topics.size());
    // The topic each topic's entry macros jump to within this help file, with the place.
    std::vector<std::vector<std::pair<int, Place>>> next(count);
    for (const helpproject::Topic &t : h.topics)
        for (const helpproject::Footnote &f : t.footnotes) {
            if (f.mark != '!')
                continue;
            for (const MacroJump &j : JumpsOf(f.text)) {
                if (!j.file.empty() && !NamesHelpFile(j.file, main_.helpFileName))
                    continue;
                int to = j.context.empty() ? h.ContentsTopic() : main_.FindContext(j.context);
                if (to >= 0)
                    next[t.number].push_back({to, Place{t.file, f.line}});
            }
        }
    // The loops: the strongly connected groups of topics (Tarjan), one warning each.
    std::vector<int> index(count, -1), low(count, 0), stack;
    std::vector<bool> onStack(count, false);
    int counter = 0;
    std::function<void(int)> visit = [&](int v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack[v] = true;
        for (const auto &[w, place] : next[v]) {
            if (index[w] < 0) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack[w]) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        std::vector<int> group;
        int w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack[w] = false;
            group.push_back(w);
        } while (w != v);
        std::sort(group.begin(), group.end());
        const int first = group.front();
        auto name = [&](int topic) {
            const helpproject::Topic &t = h.topics[topic];
            return Quoted(t.contexts.empty() ? "topic " + std::to_string(topic) : t.contexts.front());
        };
        const Place *at = nullptr;
        for (const auto &[to, place] : next[first])
            if (std::binary_search(group.begin(), group.end(), to)) {
                at = &place;
                break;
            }
        if (at == nullptr)
            return; // one topic that does not jump to itself: no loop
        std::string text;
        if (group.size() == 1) {
            text = "the entry macro of the topic " + name(first) + " jumps to the topic itself";
        } else {
            text = "the entry macros of the topics";
            for (size_t i = 0; i < group.size(); ++i)
                text += (i == 0 ? " " : i + 1 == group.size() ? " and " : ", ") + name(group[i]);
            text += " jump from one to another and back";
        }
        report_.Warning("entry-loop", *at, text + ": the viewer cuts the loop after 8 jumps, with a message");
    };
    for (int v = 0; v < count; ++v)
        if (index[v] < 0)
            visit(v);

    // [CONFIG] jumps into other help files, followed through their [CONFIG] macros: one that
    // comes back into this help file sends the viewer back and forth.
    for (size_t c = 0; c < h.config.size(); ++c) {
        const Place place{main_.projectFileName, c < h.configLines.size() ? h.configLines[c] : 0};
        for (const MacroJump &j : JumpsOf(h.config[c])) {
            if (j.file.empty() || NamesHelpFile(j.file, main_.helpFileName))
                continue;
            std::set<std::string> seen;
            std::vector<const CheckedProject *> open;
            if (const CheckedProject *p = OtherProject(j.file, place))
                open.push_back(p);
            bool back = false;
            while (!open.empty() && !back) {
                const CheckedProject *p = open.back();
                open.pop_back();
                if (!seen.insert(UpperAscii(p->helpFileName)).second)
                    continue;
                for (const std::string &macro : p->project.config)
                    for (const MacroJump &k : JumpsOf(macro)) {
                        if (k.file.empty())
                            continue;
                        if (NamesHelpFile(k.file, main_.helpFileName))
                            back = true;
                        else if (const CheckedProject *q = OtherProject(k.file, place))
                            open.push_back(q);
                    }
            }
            if (back)
                report_.Warning("entry-loop", place,
                                "[CONFIG] jumps into " + j.file + ", whose [CONFIG] jumps back into " +
                                    main_.helpFileName +
                                    ": the help files send the viewer back and forth until it cuts the loop after 8 "
                                    "jumps, with a message");
        }
    }
}

} // namespace qvcheck
