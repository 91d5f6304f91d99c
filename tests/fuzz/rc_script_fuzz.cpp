// The resource compiler on a script: the input is a resource script beside a small picture
// (pic.xpm) and header (ids.h) that it may use, read with the style constants of the
// platform's headers, parsed and written as C++ tables. Invariants: a script that fails
// gives an error naming a file and a line; one that compiles writes tables naming the
// module's symbol. Scripts naming files outside the folder ("..") are left out: the fuzz
// target reads only its own files.
#include "fuzz_support.h"

#include "diagnostics.h"
#include "lexer.h"
#include "parser.h"
#include "writer.h"

namespace {

const qvrc::Defines &PlatformDefines() {
    static const qvrc::Defines defines = [] {
        qvrc::Defines d;
        qvrc::LexOptions options;
        qvrc::ReadHeader(std::string(QVRC_PLATFORM_INCLUDE) + "/win16/user.h", options, d);
        return d;
    }();
    return defines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view script = qvfuzz::AsText(data, size);
    if (script.find("..") != std::string_view::npos)
        return 0;
    static const bool written = [] {
        qvfuzz::WriteScratchFile("pic.xpm", "static char *pic[] = {\n\"2 2 2 1\",\n\"a c #FF0000\",\n"
                                            "\"b c None\",\n\"ab\",\n\"ba\"};\n");
        qvfuzz::WriteScratchFile("ids.h", "#define IDD_ONE 100\n#define IDS_TWO (IDD_ONE + 1)\n");
        return true;
    }();
    (void)written;
    const std::string path = qvfuzz::WriteScratchFile("fuzz.rc", script);
    qvrc::Defines defines = PlatformDefines();
    qvrc::LexOptions options;
    try {
        std::vector<qvrc::Token> tokens = qvrc::LexScript(path, options, defines);
        qvrc::Script parsed = qvrc::ParseScript(tokens, defines, qvfuzz::ScratchDir() + "/");
        std::string source = qvrc::WriteSource(parsed, "FuzzResources", "fuzz.rc");
        FUZZ_CHECK(source.find("FuzzResources") != std::string::npos, "no tables written");
    } catch (const qvrc::Error &e) {
        FUZZ_CHECK(!e.file.empty() && e.line >= 0 && !std::string(e.what()).empty(), e.Describe());
    }
    return 0;
}
