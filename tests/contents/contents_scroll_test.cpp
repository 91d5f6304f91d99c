// The sample's contents (examples/printer/PRINTER.cnt) opened book by book with the mouse, as
// a person does: after each book the screen shows what a fresh repaint of the same state
// shows (no stale rows, whether the list scrolled or its scroll bar came), and a click lands
// on the row drawn under the pointer.
#include "contents_dialog_fixture.h"

#include <fstream>
#include <sstream>

using namespace contentstest;
namespace automation = win16::automation;

namespace {

std::string SampleContents() {
    std::ifstream in(qvtest::SourceDir() / "examples/printer/PRINTER.cnt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The centre of a row as the list box places it, on the screen.
POINT RowCentre(HWND list, int row) {
    RECT rc{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&rc));
    POINT p{int16_t((rc.left + rc.right) / 2), int16_t((rc.top + rc.bottom) / 2)};
    ClientToScreen(list, &p);
    return p;
}

struct BookCase {
    const char *name;
    std::vector<int> rows; // the rows double-clicked one after the other (a book each)
};

class ContentsScrollTest : public ContentsDialogTest, public ::testing::WithParamInterface<BookCase> {};

TEST_P(ContentsScrollTest, OpeningBooksLeavesNoStaleRows) {
    const BookCase &c = GetParam();
    std::string cnt = SampleContents();
    ASSERT_FALSE(cnt.empty());
    viewer::Instance *in = Open(cnt.c_str());
    std::vector<int> stale(c.rows.size(), -1);
    std::vector<int> tops(c.rows.size(), -1);
    std::vector<std::string> where(c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
        int row = c.rows[i];
        Step([row](HWND d) {
            HWND list = GetDlgItem(d, kList);
            POINT at = RowCentre(list, row);
            automation::PointerDoubleClick(at.x, at.y);
        });
        Step([&, i](HWND d) {
            tops[i] = int(SendMessage(GetDlgItem(d, kList), LB_GETTOPINDEX, 0, 0));
            stale[i] = qvtest::StalePixels(&where[i]);
        });
    }
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    for (size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(stale[i], 0) << "after double-clicking row " << c.rows[i] << " (top " << tops[i]
                               << "), stale pixels within " << where[i];
}

// Rows of the sample: 0 Getting Started, 1 Paper, 2 Care and Maintenance, 3 Troubleshooting,
// 4 Technical Data, 5 Using Full-Text Search. Paper opens three topics below itself.
INSTANTIATE_TEST_SUITE_P(Books, ContentsScrollTest,
                         ::testing::Values(BookCase{"PaperThenCareAndMaintenance", {1, 5}},
                                           BookCase{"CareAndMaintenanceThenPaper", {2, 1}},
                                           BookCase{"EveryBookFromTheTop", {0, 4, 8, 12}},
                                           BookCase{"PaperCareThenPrintQuality", {1, 5, 8}},
                                           BookCase{"OpenThenCloseCareAndMaintenance", {1, 5, 5}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each row shown, clicked in its own step: the row selected is the one the pointer was on.
TEST_F(ContentsDialogTest, AClickSelectsTheRowDrawnUnderThePointerAfterTheListScrolled) {
    std::string cnt = SampleContents();
    viewer::Instance *in = Open(cnt.c_str());
    Step([](HWND d) {
        POINT at = RowCentre(GetDlgItem(d, kList), 1);
        automation::PointerDoubleClick(at.x, at.y); // Paper
    });
    Step([](HWND d) {
        POINT at = RowCentre(GetDlgItem(d, kList), 5);
        automation::PointerDoubleClick(at.x, at.y); // Care and Maintenance: the list scrolls
    });
    std::vector<std::pair<int, int>> results; // (row under the pointer, row selected)
    for (int r = 0; r < 11; ++r) {
        Step([r](HWND d) {
            HWND list = GetDlgItem(d, kList);
            RECT client;
            GetClientRect(list, &client);
            POINT p{int16_t(client.right / 2), int16_t(r * kRowHeight + kRowHeight / 2)};
            ClientToScreen(list, &p);
            automation::PointerDown(p.x, p.y);
            automation::PointerUp(p.x, p.y);
        });
        Step([r, &results](HWND d) {
            HWND list = GetDlgItem(d, kList);
            int top = int(SendMessage(list, LB_GETTOPINDEX, 0, 0));
            results.emplace_back(top + r, int(SendMessage(list, LB_GETCURSEL, 0, 0)));
            EXPECT_EQ(qvtest::StalePixels(), 0) << "after a click on row " << r;
        });
    }
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    ASSERT_EQ(results.size(), 11u);
    for (const auto &[under, selected] : results)
        EXPECT_EQ(selected, under);
}

} // namespace
