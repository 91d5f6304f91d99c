// The help macro language, read by the viewer and written by the library. Oracles, both
// round trips: what parses is written again in the language's plainest form (numbers in
// decimal, strings double-quoted with \" and \\) and must parse to the same macros; and the
// library's jump macro, built from the input's first line as the help file and the rest as
// the context string (a first byte of 0 names the help file shown, qchPath), in a buffer of
// the size the second byte gives, parses to one JI whose arguments are exactly those texts
// when it fits, or a cut context when it does not; its text never passes the buffer.
#include "fuzz_support.h"

#include "host/macro_text.h"
#include "macro_parser.h"

#include <cstring>

namespace {

std::string Written(const std::vector<viewer::MacroCall> &calls) {
    std::string text;
    for (const viewer::MacroCall &call : calls) {
        if (!text.empty())
            text += ";";
        text += call.name + "(";
        for (size_t i = 0; i < call.args.size(); ++i) {
            const viewer::MacroArg &a = call.args[i];
            if (i > 0)
                text += ",";
            if (a.kind == viewer::MacroArg::Number) {
                text += std::to_string(a.number);
            } else if (a.kind == viewer::MacroArg::Variable) {
                text += a.text;
            } else {
                text += '"';
                for (char c : a.text) {
                    if (c == '"' || c == '\\')
                        text += '\\';
                    text += c;
                }
                text += '"';
            }
        }
        text += ")";
    }
    return text;
}

bool Same(const std::vector<viewer::MacroCall> &a, const std::vector<viewer::MacroCall> &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].args.size() != b[i].args.size())
            return false;
        for (size_t j = 0; j < a[i].args.size(); ++j) {
            const viewer::MacroArg &x = a[i].args[j], &y = b[i].args[j];
            if (x.kind != y.kind || x.number != y.number || x.text != y.text)
                return false;
        }
    }
    return true;
}

void CheckJumpMacro(std::string_view input) {
    if (input.size() < 2)
        return;
    const bool current = input[0] == '\0';
    const size_t size = 1 + static_cast<unsigned char>(input[1]) * 4; // 1 to 1,021 bytes
    qvfuzz::Parts parts = qvfuzz::SplitAt(input.substr(2), '\n');
    // The texts as the library holds them: zero-terminated.
    const std::string file = std::string(parts.first).c_str();
    const std::string context = std::string(parts.rest).c_str();
    std::string buffer(size + 16, '\xAA');
    const bool whole = BuildJumpMacro(buffer.data(), size, current ? nullptr : file.c_str(), context.c_str());
    FUZZ_CHECK(buffer[size] == '\xAA' || std::strlen(buffer.c_str()) < size, "written past the buffer");
    const std::string macro = buffer.c_str();
    FUZZ_CHECK(macro.size() < size, macro);
    if (macro.empty()) {
        FUZZ_CHECK(!whole, "an empty macro that fits");
        return;
    }
    viewer::MacroParse parsed = viewer::ParseMacros(macro);
    FUZZ_CHECK(parsed.ok() && parsed.calls.size() == 1 && parsed.calls[0].name == "JI" &&
                   parsed.calls[0].args.size() == 2,
               macro + ": " + parsed.error);
    const viewer::MacroArg &where = parsed.calls[0].args[0];
    const viewer::MacroArg &what = parsed.calls[0].args[1];
    if (current)
        FUZZ_CHECK(where.kind == viewer::MacroArg::Variable && where.text == "qchPath", macro);
    else
        FUZZ_CHECK(where.kind == viewer::MacroArg::String && where.text == file, macro);
    FUZZ_CHECK(what.kind == viewer::MacroArg::String, macro);
    if (whole)
        FUZZ_CHECK(what.text == context, macro);
    else
        FUZZ_CHECK(what.text.size() < context.size() && context.compare(0, what.text.size(), what.text) == 0,
                   macro);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CheckJumpMacro(qvfuzz::AsText(data, size));
    viewer::MacroParse first = viewer::ParseMacros(qvfuzz::AsText(data, size));
    if (!first.ok())
        return 0;
    const std::string again = Written(first.calls);
    viewer::MacroParse second = viewer::ParseMacros(again);
    FUZZ_CHECK(second.ok(), again + ": " + second.error);
    FUZZ_CHECK(Same(first.calls, second.calls), "written again as " + again);
    return 0;
}
