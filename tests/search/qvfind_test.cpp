// qvfind as the benchmarks run it: one search over an index file, printing what the Full Text
// Search dialog's count shows, or with -N the whole number of topics found.
#include "index_fixture.h"

using namespace searchtest;

namespace {

class Qvfind : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        indexwriter::IndexSections sections;
        for (int i = 0; i < 70000; ++i)
            sections.fullTextLines.push_back(Line("T" + std::to_string(i), "Topic", i < 2 ? "every paper" : "every"));
        dir.Write("MANY.xqv", Assemble(sections));
    }
    // qvfind's standard output for the arguments, the index file's path first.
    std::string Run(const std::string &arguments) {
        std::string output;
        std::string command = qvtest::ShellQuoted(qvtest::BinaryDir() / "qvfind") + " " + arguments + " 2>&1";
        status = qvtest::RunCommand(command, output);
        return output;
    }
    std::string File() const { return qvtest::ShellQuoted(dir / "MANY.xqv"); }

    qvtest::TempDir dir;
    int status = -1;
};

TEST_F(Qvfind, PrintsTheDialogsCountOrTheWholeNumber) {
    struct Case {
        std::string arguments;
        std::string printed;
    } cases[] = {
        {File() + " paper", "2 Topics Found\n"},
        {"-N " + File() + " paper", "2\n"},
        {File() + " absent", "No Topics Found\n"},
        {File() + " every", "More than 65535 Topics Found\n"}, // 70,000: past what 16 bits hold
        {"-N " + File() + " every", "70000\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Run(c.arguments), c.printed) << c.arguments;
        EXPECT_EQ(status, 0) << c.arguments;
    }
}

} // namespace
