// The viewer's log: every macro that came through HE_API, every jump, print, message box
// and program started, in order of occurrence. Tests read the entries; scripts print the
// text form, one line an entry:
//   macro file="..." text="..."
//   jump file="..." window="..." context="..." topic=3
//   print file="..." topic=3
//   messagebox caption="..." text="..." answer=1
//   exec function="ShellExecute" file="..." args="..." show=1
//   library name="QVNAV.DLL" file="/.../libqvnav.so"
//   refused request="program" function="ShellExecute" file="..." args="..."
//   refused request="library" name="..." reason="..."
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace viewer {

struct LogField {
    std::string key;
    std::string value;
    bool quoted = true; // texts are quoted, numbers are not
};

struct LogEntry {
    std::string kind;
    std::vector<LogField> fields;
    std::string Get(std::string_view key) const; // "" when the entry has no such field
    std::string Text() const;
};

class Log {
public:
    void Add(std::string kind, std::vector<LogField> fields);
    // The entries, with the message boxes and programs that the stand-in recorded since the
    // last look merged in where they happened.
    const std::vector<LogEntry> &Entries();
    std::vector<LogEntry> OfKind(std::string_view kind);
    std::string Text();
    size_t Size() { return Entries().size(); }
    void Clear();
    // Takes in what the stand-in recorded since the last look; the viewer calls it at each of
    // its own steps (a routine call, a message box), so records keep their order.
    void Sync();

private:
    std::vector<LogEntry> entries_;
    size_t seenBoxes_ = 0;
    size_t seenShell_ = 0;
};

LogField TextField(std::string key, std::string value);
LogField NumberField(std::string key, long long value);

} // namespace viewer
