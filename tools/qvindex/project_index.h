// From a help project to its index file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The index file beside the help file: the project's or the help file's path with the
// extension ".xqv" (PRINTER.HPJ and PRINTER.HLP give PRINTER.xqv).
std::filesystem::path DefaultIndexPath(const std::filesystem::path &project);

// One problem, as a help compiler prints it: "FILE(LINE): error: problem" or
// "FILE(LINE): warning: problem"; "FILE: ..." when it is on no one line. FILE is the name the
// author knows (the project file, or a topic file as [FILES] lists it).
struct IndexMessage {
    bool error = false;
    std::string file;
    int line = 0;
    std::string problem;
    std::string Text(bool color = false) const; // as qvdiag::FormatDiagnostic writes it
};

// How far a build has come: reading the topic files, then writing the index.
struct BuildProgress {
    bool writing = false;
    size_t topics = 0;      // read, or written
    size_t topicsTotal = 0; // while writing: all topics
    std::uintmax_t bytesRead = 0, bytesTotal = 0; // while reading: of the topic files
};

struct BuildOptions {
    std::function<void(const BuildProgress &)> progress; // after each topic
    bool warningsAreErrors = false; // -Werror: a warning, like an error, writes nothing
};

struct BuildResult {
    bool written = false; // the index file is there, complete
    std::string writeError; // why a complete index could not be written ("cannot write ...: ...")
    size_t topics = 0;
    std::vector<IndexMessage> messages;
    size_t Count(bool errors) const;
};

namespace helpproject {
struct HelpProject;
struct Topic;
} // namespace helpproject

// The lines of an index file's bytes from offset on (the first section's start when 0 is
// the header's end), each de-scrambled, without its line feed (and a CR before it).
std::vector<std::string> DescrambledIndexLines(const std::string &bytes, size_t offset);
// Where an index file's section starts, as its header says (0 when the header is cut short).
size_t IndexSectionStart(const std::string &bytes, int section);
// What a build of a help file's index hands on as it goes.
struct IndexStream {
    // The index file's bytes in order: its head (the header and the keyword sections), then
    // each topic's full-text line.
    std::function<void(std::string_view bytes)> put;
    // Each topic, read with its content, before its full-text line (qvcheck checks it there).
    std::function<void(const helpproject::Topic &topic)> topicRead;
    // After each topic, with the number of topics done.
    std::function<void(size_t topics)> progress;
    // At the end, when the full-text section is long enough for a block summary: the file's
    // head with it (the header with the offsets moved behind it, the summary, the keyword
    // sections). The file is this head and then the full-text lines as they were put.
    std::function<void(std::string_view head)> summarised;
};

// Builds the index of a help file already read with one topic's content in memory at a time:
// the head first, from the topics' entries (the keyword sections and the layout do not depend
// on the texts), then each topic read in turn and its full-text line. The bytes put are the
// index file BuildProjectIndex writes. False when a topic has an error or cannot be read
// (messages say which, among the builder's warnings, in the order of the topics); what was
// put is then no index.
bool StreamIndex(const helpproject::HelpProject &help, const IndexStream &stream, std::vector<IndexMessage> &messages);

// The index file's bytes in memory, as StreamIndex puts them (for a viewer that holds an index
// of its own: qvview --watch).
bool BuildIndexBytes(const helpproject::HelpProject &help, std::string &bytes, std::vector<IndexMessage> &messages);

// The index file is older than a file the project is read from (the project file or a
// topic file; a compiled help file itself): it was built before the last change. False when
// the index file or those files cannot be looked at.
bool IndexOlderThanProject(const std::filesystem::path &index, const helpproject::HelpProject &help);

// Reads the help file (compiled, or its project: a .HPJ path or the project beside a .HLP
// path, as helpproject::ReadHelpFile reads it), builds its index (StreamIndex) and writes it
// to output, which must be none of the files read. The index is written through a temporary
// file renamed over output, so output is either the complete new index or what it was
// before. Nothing is written when there is an error; warnings leave the index written,
// unless they count as errors.
BuildResult BuildProjectIndex(const std::filesystem::path &project, const std::filesystem::path &output,
                              const BuildOptions &options = {});
