// The built qvmedia shows exactly the names of its export list, and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "test_support.h"

namespace {

// The names between "global:" and "local:" of a linker version script.
std::set<std::string> ExportListNames(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = std::regex_replace(text.str(), std::regex(R"(/\*[\s\S]*?\*/)"), "");
    size_t global = script.find("global:");
    size_t local = script.find("local:");
    std::set<std::string> names;
    if (global == std::string::npos || local == std::string::npos)
        return names;
    std::string section = script.substr(global + 7, local - global - 7);
    std::regex name(R"(([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    for (std::sregex_iterator it(section.begin(), section.end(), name), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// The defined dynamic symbols of a shared object, as nm reads its .dynsym.
std::set<std::string> DefinedDynamicSymbols(const std::string &library) {
    std::set<std::string> names;
    std::string command = "nm -D --defined-only '" + library + "'";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, symbol;
        if (fields >> address >> type >> symbol)
            names.insert(symbol.substr(0, symbol.find('@')));
    }
    pclose(pipe);
    return names;
}

TEST(QvmediaExports, DynamicSymbolsAreExactlyTheExportList) {
    std::set<std::string> listed = ExportListNames(QV_QVMEDIA_EXPORTS);
    const std::set<std::string> documented{"LDLLHANDLER", "FINITEMBEDDEDWINDOW", "WEP",
                                           "EXPORTBAG", "QVMCIPROC"};
    EXPECT_EQ(listed, documented);

    std::set<std::string> exported =
        DefinedDynamicSymbols((qvtest::BinaryDir() / "libqvmedia.so").string());
    EXPECT_EQ(exported, listed);
}

} // namespace
