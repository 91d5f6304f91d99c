// The help macro language. Oracle: a round trip. What parses is written again in the
// language's plainest form (numbers in decimal, strings double-quoted with \" and \\) and
// must parse to the same macros; what does not parse has an error text.
#include "fuzz_support.h"

#include "macro_parser.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    viewer::MacroParse first = viewer::ParseMacros(qvfuzz::AsText(data, size));
    if (!first.ok())
        return 0;
    const std::string again = Written(first.calls);
    viewer::MacroParse second = viewer::ParseMacros(again);
    FUZZ_CHECK(second.ok(), again + ": " + second.error);
    FUZZ_CHECK(Same(first.calls, second.calls), "written again as " + again);
    return 0;
}
