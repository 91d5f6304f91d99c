// The author data of a QVBTN window reference: "caption|macro".
#pragma once

#include <string>

struct ButtonTexts {
    std::string caption;
    std::string macro;
};

// Splits at the first bar and removes the spaces (not tabs) at both ends of each part; a
// "!" in front of the macro is dropped, and every further bar of the macro becomes a comma,
// so that an author can write a macro's commas as bars. Without a bar (or with no author
// data at all) the caption is "error!" and the macro is empty.
ButtonTexts ParseAuthorData(const char *authorData);
