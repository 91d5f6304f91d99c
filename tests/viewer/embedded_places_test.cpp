// Embedded windows of a topic as a reader sees them: QVBTN buttons of qvnav and QVMCI media
// windows of qvmedia, in every form and number, each on the screen where its reference stands
// (its own pixels there, found under the pointer at its centre) and on the printed page at its
// place, without a gap left after it.
#include "test_support.h"

#include <gtest/gtest.h>
#include <viewer.h>
#include <win16/gdi_host.h>
#include <win16/host.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kScreenMargin = 4;  // the topic window's margin
constexpr int kPageMargin = 50;   // half an inch at 100 dots per inch
constexpr int kMostGap = 8;       // room allowed below a window, on the screen and on the page
const DWORD kWhite = win16::ToPixel(RGB(255, 255, 255));
const DWORD kMediaDark = win16::ToPixel(RGB(32, 32, 32)); // the MCI window's picture area

std::string Button(char form, const std::string &caption) {
    return std::string("\\{ew") + form + " QVNAV.DLL, QVBTN, " + caption + "|JC()\\}";
}
std::string Media(char form) { return std::string("\\{ew") + form + " QVM2.DLL, QVMCI, NOMENU|film.avi\\}"; }

struct TopicCase {
    const char *what;
    std::string body; // RTF between "First line." and "Last line."
};
std::ostream &operator<<(std::ostream &out, const TopicCase &c) { return out << c.what; }

// A rectangle of the topic window's client area or of the page.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Where a raster (the screen within the topic window, or the page) shows something other than
// white outside the given boxes: the rows, top to bottom, and for each row the columns.
struct Ink {
    std::vector<std::vector<int>> columns; // per row
    bool InRows(int top, int bottom) const {
        for (int y = std::max(0, top); y < bottom && y < static_cast<int>(columns.size()); ++y)
            if (!columns[static_cast<size_t>(y)].empty())
                return true;
        return false;
    }
    int First() const {
        for (size_t y = 0; y < columns.size(); ++y)
            if (!columns[y].empty())
                return static_cast<int>(y);
        return -1;
    }
    int Last() const {
        for (size_t y = columns.size(); y-- > 0;)
            if (!columns[y].empty())
                return static_cast<int>(y);
        return -1;
    }
    // Ink in rows [top, bottom) left of x, or right of x.
    bool Left(int top, int bottom, int x) const { return Side(top, bottom, [x](int c) { return c < x; }); }
    bool Right(int top, int bottom, int x) const { return Side(top, bottom, [x](int c) { return c >= x; }); }

private:
    template <typename Test> bool Side(int top, int bottom, Test test) const {
        for (int y = std::max(0, top); y < bottom && y < static_cast<int>(columns.size()); ++y)
            for (int c : columns[static_cast<size_t>(y)])
                if (test(c))
                    return true;
        return false;
    }
};

Ink InkOutside(const win16::Raster &raster, int originX, int originY, int width, int height,
               const std::vector<Box> &boxes) {
    Ink ink;
    ink.columns.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!raster.Contains(originX + x, originY + y) || raster.At(originX + x, originY + y) == kWhite)
                continue;
            if (std::none_of(boxes.begin(), boxes.end(), [x, y](const Box &b) { return b.Holds(x, y); }))
                ink.columns[static_cast<size_t>(y)].push_back(x);
        }
    return ink;
}

// Where picture stands in raster (its top left corner), searched from the top left.
std::optional<POINT> Find(const win16::Raster &raster, const win16::Raster &picture) {
    for (int y = 0; y + picture.height <= raster.height; ++y)
        for (int x = 0; x + picture.width <= raster.width; ++x) {
            bool same = true;
            for (int py = 0; py < picture.height && same; ++py)
                for (int px = 0; px < picture.width && same; ++px)
                    same = raster.At(x + px, y + py) == picture.At(px, py);
            if (same)
                return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        }
    return std::nullopt;
}

class EmbeddedPlaces : public qvtest::PlatformTest, public ::testing::WithParamInterface<TopicCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        viewer = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        helpDir.Write("film.avi", "RIFF");
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(helpDir.path()); // the media file is found by its name
        ASSERT_TRUE(win16::SetWindowsVersion("3.10"));
        helpDir.Write("places.rtf", "{\\rtf1\\ansi\n#{\\footnote first}${\\footnote First}\nFirst line.\\par\n" +
                                        GetParam().body + "\\par\nLast line.\\par\n}\n");
        helpDir.Write("PLACES.HPJ", "[OPTIONS]\nTITLE=Places\n[FILES]\nplaces.rtf\n");
        std::string error;
        instance = viewer->Open((helpDir / "PLACES.HLP").string(), &error);
        ASSERT_NE(instance, nullptr) << error;
        win16::UpdateScreen();
    }
    void TearDown() override {
        viewer.reset();
        std::filesystem::current_path(previousDirectory);
        PlatformTest::TearDown();
    }

    // The references of the topic, as the project reader found them.
    size_t References() const { return instance->topic() ? instance->topic()->windows.size() : 0; }

    Box ClientBox(HWND window) const {
        RECT r;
        GetWindowRect(window, &r);
        POINT origin{0, 0};
        ClientToScreen(instance->topicWindow(), &origin);
        return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }

    // The picture a window answers to EWM_RENDER for a page of 100 dots per inch, and the size
    // it asks for there.
    struct Picture {
        win16::Raster pixels;
        int width = 0, height = 0;
    };
    Picture PictureOf(HWND window) {
        Picture out;
        win16::TaskScope scope(instance->task());
        HDC page = win16::CreatePrinterDC(viewer::kPrintDpi);
        struct {
            WORD width, height;
        } size{0, 0};
        SendMessage(window, EWM_QUERYSIZE, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&size));
        out.width = size.width;
        out.height = size.height;
        RENDERREQUEST request{};
        SetRect(&request.rect, 0, 0, size.width, size.height);
        request.hdc = page;
        auto bitmap = static_cast<HBITMAP>(static_cast<WORD>(
            SendMessage(window, EWM_RENDER, CF_BITMAP, reinterpret_cast<LPARAM>(&request))));
        if (const win16::Raster *pixels = win16::BitmapRaster(bitmap))
            out.pixels = *pixels;
        DeleteObject(static_cast<HGDIOBJ>(bitmap));
        DeleteDC(page);
        return out;
    }

    qvtest::TempDir helpDir;
    std::unique_ptr<viewer::Viewer> viewer;
    viewer::Instance *instance = nullptr;

private:
    std::filesystem::path previousDirectory;
};

TEST_P(EmbeddedPlaces, EachWindowIsShownWhereItsReferenceStands) {
    const auto &windows = instance->embeddedWindows();
    ASSERT_EQ(windows.size(), References());
    RECT client;
    GetClientRect(instance->topicWindow(), &client);
    std::vector<Box> boxes;
    for (const auto &ew : windows)
        boxes.push_back(ClientBox(ew.hwnd));
    POINT origin{0, 0};
    ClientToScreen(instance->topicWindow(), &origin);
    const win16::Raster &screen = win16::ScreenRaster();
    const Ink text = InkOutside(screen, origin.x, origin.y, client.right, client.bottom, boxes);
    ASSERT_GE(text.First(), 0) << "no text is shown";

    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE("window " + std::to_string(i) + " (" + windows[i].ref.className + ", ew" +
                     windows[i].ref.align + ")");
        const Box &b = boxes[i];
        EXPECT_TRUE(IsWindowVisible(windows[i].hwnd));
        EXPECT_EQ(b.right - b.left, windows[i].width);
        EXPECT_EQ(b.bottom - b.top, windows[i].height);
        EXPECT_GE(b.left, 0);
        EXPECT_LE(b.right, client.right);
        // Below "First line." and above "Last line.".
        EXPECT_GT(b.top, text.First());
        EXPECT_LT(b.bottom, text.Last());
        const char form = windows[i].ref.align;
        if (form == 'c') {
            // A character of its line: text beside it on both sides, on the rows it spans.
            EXPECT_TRUE(text.Left(b.top, b.bottom, b.left));
            EXPECT_TRUE(text.Right(b.top, b.bottom, b.right));
        } else {
            EXPECT_EQ(form == 'l' ? b.left : client.right - b.right, kScreenMargin);
            EXPECT_FALSE(text.InRows(b.top, b.bottom)) << "text stands beside a window of its own lines";
        }
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(b.left >= boxes[j].right || b.top >= boxes[j].bottom) << "it covers window " << j;
        if (i > 0 && form != 'c' && windows[i - 1].ref.align != 'c') {
            EXPECT_GE(b.top - boxes[i - 1].bottom, 0);
            EXPECT_LE(b.top - boxes[i - 1].bottom, kMostGap);
        }

        // Its own pixels are on the screen there, and the pointer at its centre finds it.
        POINT centre{static_cast<int16_t>(origin.x + (b.left + b.right) / 2),
                     static_cast<int16_t>(origin.y + (b.top + b.bottom) / 2)};
        HWND under = WindowFromPoint(centre);
        EXPECT_TRUE(under == windows[i].hwnd || GetParent(under) == windows[i].hwnd);
        if (windows[i].ref.className == "QVBTN") {
            Picture face = PictureOf(windows[i].hwnd);
            ASSERT_EQ(face.pixels.width, b.right - b.left);
            ASSERT_EQ(face.pixels.height, b.bottom - b.top);
            bool same = true;
            for (int y = 0; y < face.pixels.height && same; ++y)
                for (int x = 0; x < face.pixels.width && same; ++x)
                    same = screen.At(origin.x + b.left + x, origin.y + b.top + y) == face.pixels.At(x, y);
            EXPECT_TRUE(same) << "the screen does not show the button's face at its place";
        } else {
            EXPECT_EQ(screen.At(origin.x + b.left + 2, origin.y + b.top + 2), kMediaDark);
        }
    }
    // The picture, for a person to look at: places-<case>.png in the test's temporary folder.
    std::string shot = GetParam().what;
    std::replace(shot.begin(), shot.end(), ' ', '-');
    win16::SavePng(screen, (std::filesystem::path(::testing::TempDir()) / ("places-" + shot + ".png")).string());
}

TEST_P(EmbeddedPlaces, PrintingPutsEveryPictureAtItsPlaceWithoutAGap) {
    const auto &windows = instance->embeddedWindows();
    ASSERT_EQ(windows.size(), References());
    viewer->log().Clear();
    ASSERT_TRUE(instance->Print());
    auto prints = viewer->log().OfKind("print");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].Get("pictures"), std::to_string(windows.size()));
    const win16::Raster &page = instance->printedPage();
    ASSERT_EQ(page.width, 850);
    std::string shot = GetParam().what;
    std::replace(shot.begin(), shot.end(), ' ', '-');
    win16::SavePng(page, (std::filesystem::path(::testing::TempDir()) / ("page-" + shot + ".png")).string());

    std::vector<Box> places;
    std::vector<Picture> pictures;
    for (const auto &ew : windows)
        pictures.push_back(PictureOf(ew.hwnd));
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE("window " + std::to_string(i) + " (" + windows[i].ref.className + ")");
        if (windows[i].ref.className != "QVBTN") {
            places.push_back({}); // a white picture on a white page: only counted
            continue;
        }
        std::optional<POINT> at = Find(page, pictures[i].pixels);
        ASSERT_TRUE(at.has_value()) << "the button's picture is not on the page";
        places.push_back({at->x, at->y, at->x + pictures[i].width, at->y + pictures[i].height});
    }
    std::vector<Box> known;
    for (const Box &b : places)
        if (b.right > 0)
            known.push_back(b);
    const Ink text = InkOutside(page, 0, 0, page.width, page.height, known);
    ASSERT_GE(text.First(), 0) << "no text is printed";
    for (size_t i = 0; i < windows.size(); ++i) {
        if (places[i].right == 0)
            continue;
        SCOPED_TRACE("window " + std::to_string(i));
        const Box &b = places[i];
        EXPECT_GT(b.top, text.First());
        EXPECT_LT(b.bottom, text.Last());
        const char form = windows[i].ref.align;
        if (form == 'c') {
            EXPECT_TRUE(text.Left(b.top, b.bottom, b.left));
        } else {
            EXPECT_EQ(form == 'l' ? b.left : page.width - kPageMargin - b.right, form == 'l' ? kPageMargin : 0);
            EXPECT_FALSE(text.InRows(b.top, b.bottom));
        }
        // The window of its own lines just above (a media window's white picture is not found
        // on the page, but its place takes the height it asked for) ends just above it.
        if (i > 0 && form != 'c' && windows[i - 1].ref.align != 'c') {
            int above = places[i - 1].bottom;
            int gaps = 1;
            if (places[i - 1].right == 0 && i > 1 && windows[i - 2].ref.align != 'c' && places[i - 2].right > 0) {
                above = places[i - 2].bottom + pictures[i - 1].height;
                gaps = 2;
            }
            if (above > 0) {
                EXPECT_GE(b.top - above, 0);
                EXPECT_LE(b.top - above, gaps * kMostGap) << "a gap is left after the window above";
            }
        }
    }
    // "Last line." follows the last window with no more room than a line and the small gap.
    int lowest = 0;
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].right > 0 && windows[i].ref.align != 'c')
            lowest = std::max(lowest, places[i].bottom);
    if (lowest > 0) {
        int lastTextTop = text.Last();
        while (lastTextTop > 0 && text.InRows(lastTextTop - 1, lastTextTop))
            --lastTextTop;
        EXPECT_GE(lastTextTop, lowest);
        EXPECT_LE(lastTextTop - lowest, kMostGap + 8) << "a gap is left after the last window";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Topics, EmbeddedPlaces,
    ::testing::Values(
        TopicCase{"no window", "Middle line."},
        TopicCase{"one ewl button", Button('l', "One")},
        TopicCase{"three buttons at the end", Button('l', "One") + "\\par\n" + Button('r', "Two") + "\\par\n" +
                                                  Button('l', "Three")},
        TopicCase{"five ewl buttons one under the other",
                  Button('l', "One") + "\\par\n" + Button('l', "Two") + "\\par\n" + Button('l', "Three") +
                      "\\par\n" + Button('l', "Four") + "\\par\n" + Button('l', "Five")},
        TopicCase{"ewc buttons in a line of text",
                  "Press " + Button('c', "Go") + " or " + Button('c', "Stop") + " now."},
        TopicCase{"a media window between buttons",
                  Button('l', "Before") + "\\par\n" + Media('r') + "\\par\n" + Button('l', "After")},
        TopicCase{"an ewc media window in a line", "See " + Media('c') + " here."}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

} // namespace
