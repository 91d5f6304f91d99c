/*
 * Assembles macro text in a caller's buffer through Put, which latches fits_ to false at the first
 * piece that is too long. BuildJumpMacro tries the context whole, then rewrites it cut from the
 * same offset; SendJumpMacro sends any non-empty result, cut or not.
 */
#include "host/macro_text.h"

#include "host/help_macros.h"

#include <cstdio>
#include <cstring>

namespace {

bool NeedsEscape(char c) { return c == '"' || c == '\\'; }

} // namespace

MacroText::MacroText(char *buffer, size_t size) : out_(buffer), size_(size) {
    if (size_ == 0)
        fits_ = false;
    else
        out_[0] = '\0';
}

bool MacroText::Put(const char *text, size_t n) {
    if (!fits_)
        return false;
    // The extra 1 is the terminator: with size_ 10 and used_ 6, three characters fit and four do
    // not.
    if (used_ + n + 1 > size_) {
        fits_ = false;
        return false;
    }
    std::memcpy(out_ + used_, text, n);
    used_ += n;
    out_[used_] = '\0';
    return true;
}

MacroText &MacroText::Raw(LPCSTR text) {
    Put(text, std::strlen(text));
    return *this;
}

MacroText &MacroText::Number(long value) {
    // Holds a 64-bit long: up to 20 characters with the sign, plus the terminator.
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%ld", value);
    Put(digits, static_cast<size_t>(n));
    return *this;
}

MacroText &MacroText::Quoted(LPCSTR text) {
    size_t mark = used_;
    Put("\"", 1);
    for (const char *p = text ? text : ""; *p != '\0' && fits_; ++p) {
        if (NeedsEscape(*p))
            Put("\\", 1);
        Put(p, 1);
    }
    Put("\"", 1);
    if (!fits_ && size_ > 0)
        out_[mark] = '\0'; // no half string is left behind
    return *this;
}

MacroText &MacroText::QuotedCut(LPCSTR text, size_t reserve) {
    if (!fits_)
        return *this;
    if (used_ + 1 + reserve > size_) {
        fits_ = false;
        return *this;
    }
    // With size_ 20, reserve 3 and used_ 12, the limit is 17: after the opening quote four plain
    // characters fit, and the closing quote, ")" and terminator fill the rest.
    size_t limit = size_ - reserve; // the opening quote and the text end before it
    Put("\"", 1);
    for (const char *p = text ? text : ""; *p != '\0'; ++p) {
        size_t n = NeedsEscape(*p) ? 2 : 1;
        if (used_ + n > limit)
            break;
        if (n == 2)
            Put("\\", 1);
        Put(p, 1);
    }
    Put("\"", 1);
    return *this;
}

bool BuildJumpMacro(char *macro, size_t size, LPCSTR file, LPCSTR context) {
    MacroText text(macro, size);
    if (file == nullptr)
        text.Raw("JI(qchPath, ");
    else
        text.Raw("JI(").Quoted(file).Raw(",");
    // A file name that does not fit leaves "JI(" behind, which must not be sent.
    if (!text.Fits()) {
        if (size > 0)
            macro[0] = '\0';
        return false;
    }
    size_t before = std::strlen(macro);
    MacroText whole(macro + before, size - before);
    whole.Quoted(context).Raw(")");
    if (whole.Fits())
        return true;
    macro[before] = '\0';
    // The closing quote, ")" and the terminator.
    MacroText cut(macro + before, size - before);
    cut.QuotedCut(context, 3).Raw(")");
    if (!cut.Fits())
        macro[0] = '\0';
    return false;
}

void SendJumpMacro(LPCSTR context, size_t size, LPCSTR file) {
    char macro[kLargestJumpMacro];
    // The quoted file, escaped whole, stands where "qchPath" stands in the usual form.
    if (file != nullptr)
        size += 2 * std::strlen(file) + 3;
    // The clamp keeps a long file name from claiming more than the local buffer holds.
    BuildJumpMacro(macro, size < sizeof macro ? size : sizeof macro, file, context);
    if (macro[0] != '\0')
        SendHelpMacro(macro);
}
