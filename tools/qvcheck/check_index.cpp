// The index file beside the help file must be what qvindex makes of the project now: the
// check builds that index with qvindex's own code, topic by topic in the pass over the topics'
// content, and compares its full-text section with the file's as it comes, so neither is ever
// held whole; the heads (header, block summary, keyword sections) are compared at the end, the
// built one holding the summary only then.
#include "checker.h"

#include <file_read.h>
#include <project_index.h>
#include <search/index_format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qvcheck {
namespace {

constexpr size_t kPiece = size_t{1} << 20; // of the index file read at a time

// The context string of a de-scrambled full-text line (a line end's CR dropped), if it has one.
void AddContextOf(std::string &line, std::vector<std::string> &contexts) {
    if (!line.empty() && line.back() == ('\r' ^ IndexMask))
        line.pop_back();
    if (size_t tab = line.find('\t'); tab != std::string::npos)
        contexts.push_back(line.substr(0, tab));
}

// The context strings of an index file's full-text section, one a topic, in topic order,
// read in pieces.
std::vector<std::string> IndexedContexts(const std::filesystem::path &path) {
    std::vector<std::string> contexts;
    helpproject::FileReader file;
    std::string problem, piece, line, head;
    if (!file.Open(path, helpproject::MaxProjectBytes, problem) || !file.Read(IndexHeaderSize, head, problem) ||
        head.size() < IndexHeaderSize)
        return contexts;
    const size_t fullText = IndexSectionStart(head, static_cast<int>(IndexSection::FullText));
    size_t at = head.size();
    bool inLine = false;
    while (file.Read(kPiece, piece, problem) && !piece.empty()) {
        for (char c : piece) {
            if (at++ < fullText)
                continue;
            if (c == '\n') {
                AddContextOf(line, contexts);
                line.clear();
                inLine = false;
                continue;
            }
            inLine = true;
            line += static_cast<char>(c ^ IndexMask);
        }
    }
    if (inLine)
        AddContextOf(line, contexts);
    return contexts;
}

// An index file's bytes (or its head) from its first section on: what the readers read, without the block summary and
// padding between the header and the sections.
std::string_view Sections(const std::string &bytes) {
    size_t first = bytes.size();
    for (int s = 0; s < IndexSectionCount; ++s) {
        size_t offset = IndexSectionStart(bytes, s);
        if (offset >= static_cast<size_t>(IndexHeaderSize))
            first = std::min(first, offset);
    }
    return std::string_view(bytes).substr(first);
}

} // namespace

// The index file read alongside the index being built. The file's head (the header, the
// block summary if any, the keyword sections) is read first and set beside the head the build
// ends with; its full-text section is compared byte by byte with the lines as they are built,
// so it is never held.
struct Checker::IndexComparison {
    bool present = false;      // the file is there (a regular file)
    std::string problem;       // why it cannot be read, or empty
    helpproject::FileReader file;
    std::string fileHead;      // the file's bytes before its full-text section
    bool headRead = false;     // fileHead read (else the file's header was unusable)
    std::string builtHead;     // the head built: the first bytes put, or the one with a summary
    bool headPut = false;
    std::string piece;         // read from the file, not compared yet
    size_t used = 0;           // of piece
    bool same = true;          // the full-text section so far
    bool built = false;        // the index could be built (else messages say why)
    std::vector<IndexMessage> messages;

    // Reads the file's head, up to its full-text section (as its header says).
    void ReadHead(std::uintmax_t fileSize) {
        if (!file.Read(IndexHeaderSize, fileHead, problem) || fileHead.size() < IndexHeaderSize)
            return;
        const size_t fullText = IndexSectionStart(fileHead, static_cast<int>(IndexSection::FullText));
        if (fullText < static_cast<size_t>(IndexHeaderSize) || fullText > fileSize)
            return;
        while (fileHead.size() < fullText) {
            std::string more;
            if (!file.Read(std::min(kPiece, fullText - fileHead.size()), more, problem) || more.empty())
                return;
            fileHead += more;
        }
        headRead = true;
    }
    // Takes the next bytes of the index built: the head first, then full-text lines, which
    // are compared with the file's.
    void Put(std::string_view bytes) {
        if (!headPut) {
            headPut = true;
            builtHead.assign(bytes);
            return;
        }
        if (!headRead)
            same = false;
        while (same && !bytes.empty()) {
            if (used == piece.size()) {
                used = 0;
                if (!file.Read(kPiece, piece, problem) || piece.empty()) {
                    same = false; // the file ends first, or cannot be read further
                    return;
                }
            }
            const size_t n = std::min(bytes.size(), piece.size() - used);
            same = std::memcmp(bytes.data(), piece.data() + used, n) == 0;
            used += n;
            bytes.remove_prefix(n);
        }
    }
    // After the last byte built: the full-text sections are alike and the file holds no more.
    bool TextEnded() {
        if (!same || !headRead || used < piece.size())
            return false;
        std::string more;
        return file.Read(1, more, problem) && more.empty();
    }
};

Checker::Checker(CheckedProject &project, Report &report) : main_(project), report_(report) {
    reached_.assign(project.project.TopicCount(), false);
}

Checker::~Checker() = default;

void Checker::CheckTopicContents() {
    index_ = std::make_unique<IndexComparison>();
    IndexComparison &index = *index_;
    const std::filesystem::path indexFile = DefaultIndexPath(main_.project.projectFile);
    std::error_code ec;
    index.present = std::filesystem::is_regular_file(indexFile, ec);
    if (index.present) {
        if (index.file.Open(indexFile, helpproject::MaxProjectBytes, index.problem))
            index.ReadHead(std::filesystem::file_size(indexFile, ec));
        else
            index.same = false;
    }
    IndexStream stream;
    stream.topicRead = [this](const helpproject::Topic &t) {
        CheckHotspots(t);
        for (const helpproject::EmbeddedWindowRef &w : t.windows)
            embedded_.push_back({w, Place{t.file, w.line > 0 ? w.line : t.line, t.number}});
        if (!main_.project.IsCompiled()) // a compiled file holds its own pictures
            for (const helpproject::PictureRef &picture : t.pictures)
                pictures_.push_back({picture.file, Place{t.file, picture.line > 0 ? picture.line : t.line, t.number}});
    };
    if (index.present) {
        stream.put = [&index](std::string_view bytes) { index.Put(bytes); };
        stream.summarised = [&index](std::string_view head) { index.builtHead.assign(head); };
    }
    index.built = StreamIndex(main_.project, stream, index.messages);
}

void Checker::CheckIndex() {
    const std::filesystem::path projectFile = main_.project.projectFile;
    const std::filesystem::path indexFile = DefaultIndexPath(projectFile);
    const std::string name = indexFile.filename().string();
    const std::string rebuild = "; rebuild it with: qvindex " + main_.projectFileName;
    IndexComparison &index = *index_;
    if (!index.present) {
        if (usesIndex)
            report_.Error({main_.projectFileName, 0}, "the keyword links and the full-text search read the index file " +
                                                          name + ", which is not there" + rebuild);
        return;
    }
    if (!index.built) {
        // What keeps qvindex from building the index is the author's to mend, where it stands.
        for (const IndexMessage &m : index.messages)
            if (m.error)
                report_.Error({m.file, m.line}, "qvindex cannot build the index: " + m.problem);
        return;
    }
    const bool textSame = index.TextEnded();
    if (textSame && index.fileHead == index.builtHead)
        return;
    if (!index.problem.empty()) {
        report_.Error({name, 0}, "the index file " + index.problem);
        return;
    }

    // The topics' context strings as the index built has them: every topic has its line.
    std::vector<std::string> want;
    for (const helpproject::TopicEntry &t : main_.project.Topics())
        want.push_back(t.contexts.empty() ? std::string() : t.contexts.front());
    std::vector<std::string> have = IndexedContexts(indexFile);
    std::string why;
    if (want.size() != have.size()) {
        why = "it has " + std::to_string(have.size()) + " topics, the project " + std::to_string(want.size());
    } else {
        for (size_t i = 0; i < want.size() && why.empty(); ++i)
            if (want[i] != have[i])
                why = "topic " + std::to_string(i) + " is \"" + have[i] + "\" in it and \"" + want[i] + "\" in the project";
        if (why.empty() && textSame && Sections(index.builtHead) == Sections(index.fileHead))
            why = "its sections match, but its block summary is missing or differs from the one qvindex writes, "
                  "which lets the full-text search pass over what cannot match";
        if (why.empty())
            why = "the titles, keywords or text of its topics differ";
    }
    bool stale = IndexOlderThanProject(indexFile, main_.project);
    report_.Error({name, 0}, "the index file does not match the project (" + why + ")" +
                                 (stale ? std::string(", and it is older than the project's files") : "") + rebuild);
}

} // namespace qvcheck
