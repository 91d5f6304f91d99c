// A compiled help file gives the Windows 95 viewer the same keywords as its project: the
// sample compiled (by the tests' own compiler) shows the same Topics Found for its Paper
// button and the same Index.
#include "sample95_fixture.h"

#include <hlp_writer.h>
#include <help_project.h>

#include <filesystem>

namespace viewer95test {
namespace {

class Compiled95Test : public Sample95Test {
protected:
    // The sample's project compiled into a folder of its own, with its contents file.
    std::string CompiledSample() {
        helpproject::ProjectResult r = helpproject::ReadHelpFile((qvtest::SourceDir() / "examples/printer/PRINTER.HPJ").string());
        EXPECT_TRUE(r.ok()) << r.error.Text();
        if (!r.ok())
            return {};
        hlpwriter::HelpFile file = hlpwriter::FromProject(*r.project);
        file.topicIds = true;
        std::filesystem::copy_file(qvtest::SourceDir() / "examples/printer/PRINTER.cnt", dir / "PRINTER.cnt");
        return dir.Write("PRINTER.HLP", hlpwriter::Write(file)).string();
    }

    // What the person sees: the Topics Found of the Paper button, and the Index.
    void Look(std::vector<std::string> &found, std::vector<std::string> &index) {
        Then([&found] {
            found = au::Control(au::Find("Topics Found"), kFoundList).items;
            au::PressEscape(au::Find("Topics Found"));
        });
        Click(App(), kPaperButton);
        Then([&index] {
            index = au::Control(au::Find(kHelpTopics), kIndexList).items;
            au::PressEscape(au::Find(kHelpTopics));
        });
        EXPECT_TRUE(instance->RunMacro("Search()"));
        EXPECT_EQ(input.Remaining(), 0u);
    }

    qvtest::TempDir dir;
};

TEST_F(Compiled95Test, TheCompiledSampleHasTheKeywordsOfItsProject) {
    std::vector<std::string> fromProject, projectIndex, fromCompiled, compiledIndex;
    ASSERT_NE(OpenSample(), nullptr);
    Look(fromProject, projectIndex);
    const std::string compiled = CompiledSample();
    ASSERT_FALSE(compiled.empty());
    ASSERT_TRUE(helpproject::IsCompiledHelpFile(compiled));
    ASSERT_NE(OpenSample("3.95", compiled), nullptr);
    ASSERT_TRUE(instance->project().IsCompiled());
    Look(fromCompiled, compiledIndex);
    EXPECT_EQ(fromProject, (std::vector<std::string>{"Clearing a Paper Jam", "Loading Paper", "Paper Sizes",
                                                     "Printing Envelopes"}));
    EXPECT_EQ(fromCompiled, fromProject);
    EXPECT_GT(projectIndex.size(), 20u);
    EXPECT_EQ(compiledIndex, projectIndex);
}

} // namespace
} // namespace viewer95test
