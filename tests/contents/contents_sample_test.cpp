// The sample help file's contents (examples/printer) in the viewer: printing its Print Quality
// book, which holds one topic and one macro entry whose macro prints Technical Data itself.
#include "contents_dialog_fixture.h"

#include <filesystem>

using namespace contentstest;
namespace automation = win16::automation;
namespace fs = std::filesystem;

namespace {

class SampleContents : public ContentsDialogTest, public ::testing::WithParamInterface<const char *> {
protected:
    viewer::Instance *OpenSample() {
        fs::copy(qvtest::SourceDir() / "examples" / "printer", dir / "printer", fs::copy_options::recursive);
        std::string error;
        viewer::Instance *opened = viewer->Open((dir / "printer" / "PRINTER.HLP").string(), &error);
        EXPECT_NE(opened, nullptr) << error;
        if (opened != nullptr)
            viewer->log().Clear();
        return opened;
    }
    // The titles of the printed topics, in order.
    std::vector<std::string> PrintedTitles(const viewer::Instance &in) {
        std::vector<std::string> out;
        for (const auto &e : viewer->log().OfKind("print"))
            out.push_back(in.project().Topics().at(std::stoul(e.Get("topic"))).title);
        return out;
    }
};

TEST_P(SampleContents, ThePrintQualityBookPrintsEachOfItsTopicsOnce) {
    ASSERT_TRUE(win16::SetWindowsVersion(GetParam()));
    viewer::Instance *in = OpenSample();
    ASSERT_NE(in, nullptr);
    Seen opened;
    // Care and Maintenance (row 2) opens; its third child is the Print Quality book.
    Step([](HWND d) { automation::DoubleClick(d, kList, 2); });
    LookThenAct(opened, [](HWND d) {
        automation::Select(d, kList, 5);
        automation::Click(d, kPrint);
    });
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in, "QVTOPICS(0)");
    EXPECT_EQ(opened.rows, (std::vector<std::string>{"closed 1", "closed 1", "open 1", "topic 2", "topic 2",
                                                     "closed 2", "closed 1", "topic 1", "topic 1"}));
    EXPECT_EQ(PrintedTitles(*in), (std::vector<std::string>{"Choosing Print Quality", "Technical Data"}));
    std::vector<std::string> sent;
    for (const auto &e : viewer->log().OfKind("macro"))
        sent.push_back(e.Get("text"));
    EXPECT_EQ(sent, (std::vector<std::string>{"W95stat(hwndContext, lTopicNo, hwndApp, qchPath)",
                                              "JI(\"PRINTER.HLP\",\"print_quality\")", "Print()",
                                              "JI(`', `technical_data'):Print()"}));
    EXPECT_TRUE(win16::MessageBoxes().empty()) << win16::MessageBoxes().front().text;
}

INSTANTIATE_TEST_SUITE_P(Versions, SampleContents, ::testing::Values("3.10", "3.95"),
                         [](const auto &info) { return info.index == 0 ? "Windows31" : "Windows95"; });

} // namespace
