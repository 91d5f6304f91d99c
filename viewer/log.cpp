#include "log.h"

#include <win16/host.h>

namespace viewer {

LogField TextField(std::string key, std::string value) { return {std::move(key), std::move(value), true}; }
LogField NumberField(std::string key, long long value) { return {std::move(key), std::to_string(value), false}; }

// The first field with the key wins. A field with an empty value gives the same answer as a
// missing one.
std::string LogEntry::Get(std::string_view key) const {
    for (const auto &f : fields)
        if (f.key == key)
            return f.value;
    return "";
}

std::string LogEntry::Text() const {
    std::string s = kind;
    for (const auto &f : fields) {
        s += ' ';
        s += f.key;
        s += '=';
        if (!f.quoted) {
            s += f.value;
            continue;
        }
        s += '"';
        for (char c : f.value) {
            // Quotes and backslashes get a backslash, so a"b prints as a\"b. Line breaks and tabs
            // become two characters, which keeps an entry on one line.
            if (c == '"' || c == '\\')
                s += '\\';
            if (c == '\n')
                s += "\\n";
            else if (c == '\t')
                s += "\\t";
            else
                s += c;
        }
        s += '"';
    }
    return s;
}

void Log::Sync() {
    auto &boxes = win16::MessageBoxes();
    if (seenBoxes_ > boxes.size())
        seenBoxes_ = 0; // the stand-in was reset
    for (; seenBoxes_ < boxes.size(); ++seenBoxes_) {
        const auto &b = boxes[seenBoxes_];
        entries_.push_back({"messagebox", {TextField("caption", b.caption), TextField("text", b.text)}});
    }
    auto &shell = win16::ShellRequests();
    if (seenShell_ > shell.size())
        seenShell_ = 0;
    for (; seenShell_ < shell.size(); ++seenShell_) {
        const auto &r = shell[seenShell_];
        std::string args;
        for (const auto &a : r.args)
            args += (args.empty() ? "" : " ") + a;
        if (r.refused)
            entries_.push_back({"refused", {TextField("request", "program"), TextField("function", r.function),
                                            TextField("file", r.file), TextField("args", args)}});
        else
            entries_.push_back({"exec", {TextField("function", r.function), TextField("file", r.file),
                                         TextField("args", args), NumberField("show", r.show)}});
    }
}

void Log::Add(std::string kind, std::vector<LogField> fields) {
    Sync();
    entries_.push_back({std::move(kind), std::move(fields)});
}

const std::vector<LogEntry> &Log::Entries() {
    Sync();
    return entries_;
}

std::vector<LogEntry> Log::OfKind(std::string_view kind) {
    std::vector<LogEntry> out;
    for (const auto &e : Entries())
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

std::string Log::Text() {
    std::string s;
    for (const auto &e : Entries())
        s += e.Text() + "\n";
    return s;
}

void Log::Clear() {
    // Takes in pending host records first, so they are dropped too and do not turn up in the
    // emptied log.
    Sync();
    entries_.clear();
}

} // namespace viewer
