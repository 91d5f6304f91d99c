// Jumps and keyword links: a jump (hotspot, JumpID, contents entry) must name a context
// string that a topic of its help file has; a keyword link must find a topic, as the
// lookup over the index file does (a keyword compared with its case, spaces in front of it
// dropped).
#include "checker.h"

#include <compiled_help.h>
#include <path_case.h>

#include <cstdio>

#include <set>

namespace qvcheck {
namespace {

// The longest text is "0x" and eight digits, eleven bytes with the closing null, so the buffer has
// room to spare.
std::string HashText(const std::string &context) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(compiledhelp::ContextHash(context)));
    return text;
}

} // namespace

// Loads another help file once and keeps it in others_, which owns it; callers get a bare pointer,
// null when the file could not be read. The key is the name as written, in capitals, so two
// spellings of one path are loaded and reported separately.
const CheckedProject *Checker::OtherProject(const std::string &file, const Place &place) {
    std::string key = UpperAscii(file);
    auto it = others_.find(key);
    if (it != others_.end())
        return it->second.get();
    // The empty slot goes in before anything can fail. Each early return below leaves it null, so
    // a later jump into the same file finds the null entry and the message appears once, at the
    // first place that needed the file.
    std::unique_ptr<CheckedProject> &slot = others_[key];
    // Names are resolved against this help file's directory, also when CheckJumpLoops follows the
    // [CONFIG] of another project.
    std::filesystem::path helpFile = main_.dir / helpproject::DosName(file);
    std::filesystem::path projectFile = helpproject::ProjectFileFor(helpFile.string());
    const std::filesystem::path compiled = helpproject::FindNoCase(helpFile.parent_path(), helpFile.filename());
    if (!compiled.empty() && helpproject::IsCompiledHelpFile(compiled))
        projectFile = compiled; // the compiled file is read itself
    // Neither a compiled help file nor a project was found. A file that exists under the name but
    // is not compiled help gives only a warning, since the jump may still be good; no file at all
    // is an error.
    if (projectFile.empty()) {
        std::filesystem::path found = helpproject::FindNoCase(helpFile.parent_path(), helpFile.filename());
        std::error_code ec;
        if (found.empty() || !std::filesystem::exists(found, ec))
            report_.Error(place, "the help file " + file + " is not there (nor its project beside this one)");
        else
            report_.Warning("unchecked-file", place,
                            "the jumps into " + file + " cannot be checked: its help project is not beside it");
        return nullptr;
    }
    helpproject::ProjectResult r = helpproject::ReadHelpFile(projectFile.string());
    if (!r.ok()) {
        report_.Warning("unchecked-file", place,
                        "the jumps into " + file + " cannot be checked: " +
                            (projectFile == compiled ? "it does not read: " : "its project does not read: ") +
                            r.error.Text());
        return nullptr;
    }
    slot = std::make_unique<CheckedProject>(std::move(*r.project));
    slot->dir = projectFile.parent_path();
    return slot.get();
}

// Checks one jump, given as "FILE>window" with either part optional: "OTHER.HLP>second" splits
// into OTHER.HLP and second, and ">second" stays in this help file. The checks run in order of
// file, context, topic, window and stop at the first failure, so a jump yields one message at
// most. The text in what opens the message.
void Checker::CheckJump(const std::string &context, const std::string &fileAndWindow, const Place &place,
                        const char *what) {
    std::string file = fileAndWindow, window;
    if (size_t gt = file.find('>'); gt != std::string::npos) {
        window = file.substr(gt + 1);
        file.resize(gt);
    }
    const CheckedProject *target = &main_;
    // A jump that spells out this help file's own name, whatever its case or directory, stays on
    // main_; otherwise it would be loaded as a foreign project and its topic never marked as
    // reached.
    if (!file.empty() && !helpproject::EqualNoCase(helpproject::DosName(file).filename().string(), main_.helpFileName))
        target = OtherProject(file, place);
    // OtherProject has already reported why, now or at an earlier jump.
    if (target == nullptr)
        return;
    const std::string where = file.empty() ? main_.helpFileName : file;
    if (context.empty()) {
        report_.Error(place, std::string(what) + " names no context string");
        return;
    }
    int topic = target->FindContext(context);
    // Topic numbers start at 0, so only a negative result means not found.
    if (topic < 0) {
        // A compiled file keeps the hash of the name it was given, which no topic has.
        const std::string hash = target->project.IsCompiled() ? " (context hash " + HashText(context) + ")" : "";
        report_.Error(place, std::string(what) + " jumps to " + Quoted(context) + hash + ", which no topic of " +
                                 where + " has");
        return;
    }
    // The window is looked up in the project jumped into, not the one jumping; "main" needs no
    // definition there.
    if (!window.empty() && !helpproject::EqualNoCase(window, "main") && target->project.FindWindow(window) == nullptr)
        report_.Error(place, std::string(what) + " names the window " + Quoted(window) + ", which [WINDOWS] of " +
                                 target->projectFileName + " does not define");
    // The reached_ flags are sized for this project's topics, so a number from another file must
    // not be marked in them.
    if (target == &main_)
        MarkReached(topic);
}

void Checker::CheckHotspots() {
    for (const helpproject::Topic &t : main_.project.topics)
        for (const helpproject::Hotspot &h : t.hotspots) {
            // A hotspot without a line of its own is reported at its topic's line. The topic
            // number matters beyond messages: CheckKeywordLink leaves that topic out of what a
            // link finds.
            Place place{t.file, h.line > 0 ? h.line : t.line, t.number};
            helpproject::JumpTarget target = helpproject::ParseJumpTarget(h.target);
            if (target.isMacro) {
                CheckMacroText(target.macro, place);
                continue;
            }
            // Joined again with ">" because CheckJump takes file and window as one text.
            std::string file = target.file;
            if (!target.window.empty())
                file += ">" + target.window;
            CheckJump(target.context, file, place,
                      (std::string(h.popup ? "the popup " : "the hotspot ") + Quoted(h.text)).c_str());
        }
}

void Checker::CheckKeywordLink(bool associative, const std::vector<viewer::MacroArg> &args, const Place &place) {
    // CheckIndex reports a missing index file only if this is set, so the macros have to be
    // checked before it runs.
    usesIndex = true;
    const char *name = associative ? "ALINK" : "KLINK";
    auto text = [&](size_t i) {
        return i < args.size() && args[i].kind == viewer::MacroArg::String ? args[i].text : std::string();
    };
    const long long linkType = args.size() > 1 ? args[1].number : 0;
    const std::string keywords = text(0), topic = text(2);
    const auto &index = associative ? main_.aKeywords : main_.kKeywords;

    // Each keyword of the list up to its ";" (the lookup adds one after the last), without
    // the spaces in front of it, and the topics that carry it. The lookup leaves out the topic
    // the link stands in, which the reader is reading.
    std::set<int> found;
    std::vector<std::pair<std::string, bool>> unfound; // and whether the link's own topic has it
    bool onlyHere = false;                             // some keyword only the link's own topic has
    std::string list = keywords + ";";
    size_t start = 0;
    // For "cat; dog" the list becomes "cat; dog;" and yields "cat" and "dog". Only leading spaces
    // go: "cat ;dog" looks up "cat " with its space.
    for (size_t semi = list.find(';'); semi != std::string::npos; start = semi + 1, semi = list.find(';', start)) {
        std::string keyword = list.substr(start, semi - start);
        keyword.erase(0, keyword.find_first_not_of(' ') == std::string::npos ? keyword.size()
                                                                              : keyword.find_first_not_of(' '));
        auto it = index.find(keyword);
        std::set<int> topics;
        if (it != index.end())
            topics.insert(it->second.begin(), it->second.end());
        const bool here = topics.erase(place.topic) > 0;
        // An empty keyword, as between two semicolons, is looked up but not reported when nothing
        // carries it.
        if (topics.empty() && !keyword.empty()) {
            unfound.emplace_back(keyword, here);
            onlyHere = onlyHere || here;
        }
        found.insert(topics.begin(), topics.end());
    }
    const char *kind = associative ? "A" : "K";
    std::string call = std::string(name) + "(" + Quoted(keywords) + ", " + std::to_string(linkType) + ", ...)";
    // With no topic found, a fallback topic in the third argument turns the error into a warning,
    // and that topic must then exist itself.
    if (found.empty()) {
        const std::string none = onlyHere ? std::string(": no topic but the one it stands in carries the ") + kind +
                                                " keywords, and the lookup leaves that one out"
                                          : std::string(": no topic carries the ") + kind + " keywords";
        if (topic.empty()) {
            report_.Error(place, call + none + "; the reader would see \"No further information is available.\"");
        } else {
            report_.Warning("link-fallback", place, call + none + "; the link jumps to " + Quoted(topic));
            CheckJump(topic, "", place, name);
        }
        return;
    }
    for (const auto &[keyword, here] : unfound)
        report_.Warning("keyword-not-found", place,
                        call + ": no topic " + (here ? "but the one it stands in " : "") + "carries the " + kind +
                            " keyword " + Quoted(keyword) + "; the other keywords of the list find topics");
    for (int t : found)
        MarkReached(t);
    // The set holds a topic once even if several keywords lead to it, so two keywords on one topic
    // are not ambiguous.
    if (linkType == 1 && found.size() > 1)
        report_.Warning("ambiguous-link", place,
                        call + ": with link type 1 one topic is shown at once, but " + std::to_string(found.size()) +
                            " topics carry the keywords, so the reader gets the Topics Found list");
    // The fallback is checked even though the keywords find topics now, and this marks it as
    // reached.
    if (!topic.empty())
        CheckJump(topic, "", place, name);
}

} // namespace qvcheck
