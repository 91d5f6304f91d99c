/*
 * Splits in a single pass, tracking separately whether a word has begun and whether quotes are
 * open.
 */
#include "command_line.h"

namespace win16::internal {

std::vector<std::string> SplitCommandLine(const std::string &line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            // Quotes may open or close inside a word: a"b c"d gives the one word ab cd.
            quoted = !quoted;
            inWord = true; // "" is an empty word
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it; an unclosed quote also ends here.
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace win16::internal
