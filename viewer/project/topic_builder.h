// Building a topic's content (topic_model.h) as a reader meets it: text in its format,
// line breaks, paragraph ends, embedded windows and pictures, in order. Every reader of topics
// builds through it, so the model and its plain text come out alike whatever the file was;
// tests build topics with it too.
#pragma once

#include "help_project.h"

#include <string_view>

namespace helpproject {

class TopicBuilder {
public:
    // Builds into topic's text, paragraphs, paragraph formats, windows and pictures, which
    // start empty.
    explicit TopicBuilder(Topic &topic) : topic_(topic) {}
    // Starts again on the topic, which its owner has emptied.
    void Reset() { open_ = false; }

    // Text without line ends (tabs as '\t'), of hotspot `hotspot` (-1 for none).
    void AddText(std::string_view text, const CharFormat &format = {}, int hotspot = -1);
    // A non-breaking space: a blank of the text at which no line ends (a run of its own).
    void AddNonBreakingSpace(const CharFormat &format = {}, int hotspot = -1);
    void AddLineBreak(const CharFormat &format = {});
    // Ends the paragraph under way (an empty one too), which takes this format; mark is the
    // character format at its end.
    void EndParagraph(const ParagraphFormat &format = {}, const CharFormat &mark = {});
    // An embedded window or a picture where the text has come to (textOffset is set here).
    void AddWindow(EmbeddedWindowRef ref);
    void AddPicture(PictureRef ref);
    // Takes the last character of the text off again (a footnote's mark, written before it),
    // a paragraph's end too; 0 when there is none.
    char TakeLastCharacter();

    // Ends the topic: the paragraph still under way (if any) takes `format`, and no mark
    // ends it.
    void Finish(const ParagraphFormat &format = {});
    // Then drops the blanks, tabs and line ends at the topic's start and end (the blank
    // lines an RTF source leaves around a topic); the text then ends in '\n', which ends its
    // last paragraph. Windows and pictures that stood before the first text stand at its
    // start; those that stood after the last text's line (past a blank after it, or in the
    // blank paragraphs that follow) stand in one last paragraph that no mark ends. A topic of
    // blanks, windows and pictures only keeps no text and the one paragraph of those.
    void DropSurroundingBlanks();

private:
    Paragraph &Open();
    uint32_t FormatIndex(const ParagraphFormat &format);
    void AddObject(Run::Kind kind, int index);

    Topic &topic_;
    bool open_ = false; // topic_.paragraphs.back() is still under way
};

} // namespace helpproject
