// Text: the opaque rectangle of ExtTextOut, alignment, extents, metrics and the fonts.
#include "gdi_fixture.h"

#include "../../platform/gdi/gdi_user.h"

#include <cstdlib>
#include <cstring>

namespace gditest {
namespace {

using TextTest = GdiTest;

constexpr const char *kCaption = "Contents";

// GetTextExtent packs both sizes into one DWORD: the width in the low word, the height in the high
// word.
int TextWidth(HDC hdc, const char *text) { return LOWORD(GetTextExtent(hdc, text, int(std::strlen(text)))); }
int TextHeight(HDC hdc, const char *text) { return HIWORD(GetTextExtent(hdc, text, int(std::strlen(text)))); }

TEST_F(TextTest, TheDialogFontAndTheSystemFontHaveTheirHeights) {
    // The font found in the DC is kept and selected again at the end, because a font still
    // selected must not be deleted.
    HFONT old = SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    EXPECT_EQ(TextHeight(dc, kCaption), 13);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);

    // "MS Sans Serif" at 8 points on the screen is the same font.
    HFONT sans = CreateFont(-((8 * GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72), 0, 0, 0, FW_NORMAL,
                            0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    // At 96 pixels to the inch the height asked for above is -((8 * 96 + 36) / 72) = -11, where
    // the 36 rounds to the nearest pixel. A negative height leaves out the internal leading, so
    // the line can still be 13 high.
    SelectObject(dc, sans);
    EXPECT_EQ(TextHeight(dc, kCaption), 13);
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    int varWidth = TextWidth(dc, kCaption);
    SelectObject(dc, sans);
    EXPECT_EQ(TextWidth(dc, kCaption), varWidth);

    SelectObject(dc, HFONT(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(TextHeight(dc, kCaption), 16);
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_GT(TextWidth(dc, kCaption), varWidth) << "the system font is larger";
    SelectObject(dc, old);
    DeleteObject(sans);
}

TEST_F(TextTest, ExtentsAddUpCharacterByCharacter) {
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    // The sum holds only while no kerning or rounding depends on the neighbouring characters.
    int whole = TextWidth(dc, "Find Similar");
    int parts = TextWidth(dc, "Find") + TextWidth(dc, " ") + TextWidth(dc, "Similar");
    EXPECT_EQ(whole, parts);
    EXPECT_GT(TextWidth(dc, "W"), TextWidth(dc, "i")) << "a variable-width font";
    // No characters have no width but still the height of a line.
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "abc", 0)), 0);
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "abc", 0)), 13);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint(dc, "abc", 3, &size));
    EXPECT_EQ(size.cx, TextWidth(dc, "abc"));
    // Without a DC or without a text the extent is 0 in both words.
    EXPECT_EQ(GetTextExtent(HDC(0), "abc", 3), 0u);
    EXPECT_EQ(GetTextExtent(dc, nullptr, 3), 0u);
}

TEST_F(TextTest, OpaqueRectangleIsFilledWithAndWithoutText) {
    struct Case {
        const char *text;
    } cases[] = {{""}, {"Search"}};
    // Each case starts from a white surface, or the ink of the one before would be counted again.
    // The empty text shows that ETO_OPAQUE fills the rectangle even when there is nothing to
    // write.
    for (const Case &c : cases) {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        SetBkColor(dc, RGB(192, 192, 192));
        RECT r{10, 5, 90, 25};
        ExtTextOut(dc, 12, 8, ETO_OPAQUE, &r, c.text, UINT(std::strlen(c.text)), nullptr);
        SCOPED_TRACE(c.text);
        int grey = CountOf(r, 0xC0C0C0);
        int ink = CountOf(r, kBlack);
        // The rectangle is 90 - 10 by 25 - 5, or 1600 pixels. Each must be exactly the background
        // or the text colour, so smoothed glyph edges with shades between would fail too.
        EXPECT_EQ(grey + ink, 80 * 20) << "the whole rectangle is covered";
        EXPECT_EQ(ink > 0, std::strlen(c.text) > 0);
        EXPECT_EQ(CountNot(RECT{0, 0, kWidth, 5}, kWhite), 0) << "nothing above";
        EXPECT_EQ(CountNot(RECT{0, 25, kWidth, kHeight}, kWhite), 0) << "nothing below";
        EXPECT_EQ(CountNot(RECT{90, 0, kWidth, kHeight}, kWhite), 0) << "nothing right";
    }
}

TEST_F(TextTest, TextPixelsLieInsideTheExtentAndNoneOutside) {
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 128));
    const char *text = "Qualify";
    DWORD extent = GetTextExtent(dc, text, 7);
    TextOut(dc, 20, 10, text, 7);
    // The fields of RECT are 16 bits wide, and a braced initialiser refuses an int that is not
    // cast.
    RECT box{20, 10, int16_t(20 + LOWORD(extent)), int16_t(10 + HIWORD(extent))};
    EXPECT_GT(CountOf(box, 0x000080), 20);
    RECT ink = InkBounds();
    EXPECT_GE(ink.left, box.left);
    EXPECT_GE(ink.top, box.top);
    EXPECT_LE(ink.right, box.right);
    EXPECT_LE(ink.bottom, box.bottom);
    // Equal counts mean that every pixel that is no longer white has exactly the text colour.
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, 0x000080), CountNot(RECT{0, 0, kWidth, kHeight}, kWhite))
        << "no background drawn in transparent mode";
}

TEST_F(TextTest, OpaqueModeFillsTheTextCellWithTheBackground) {
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    SetBkColor(dc, RGB(255, 255, 0));
    DWORD extent = GetTextExtent(dc, "Hi", 2);
    TextOut(dc, 5, 5, "Hi", 2);
    RECT box{5, 5, int16_t(5 + LOWORD(extent)), int16_t(5 + HIWORD(extent))};
    int cell = (box.right - box.left) * (box.bottom - box.top);
    EXPECT_EQ(CountOf(box, 0xFFFF00) + CountOf(box, kBlack), cell);
    // The cell accounts for all that changed on the surface, so the background does not spill over
    // its edges.
    EXPECT_EQ(CountNot(RECT{0, 0, kWidth, kHeight}, kWhite), cell);
}

TEST_F(TextTest, AlignmentPlacesTheTextAroundItsReferencePoint) {
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    SetBkColor(dc, RGB(0, 255, 0)); // the opaque cell shows where the text went
    const char *text = "Display";
    // Measured first, since the expected origins in the table are worked out from the width, the
    // height and the ascent.
    int w = TextWidth(dc, text), h = TextHeight(dc, text);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    struct Case {
        UINT align;
        int left, top; // expected cell origin for the reference point (60, 30)
    } cases[] = {{TA_LEFT | TA_TOP, 60, 30},          {TA_CENTER | TA_TOP, 60 - w / 2, 30},
                 {TA_RIGHT | TA_TOP, 60 - w, 30},     {TA_LEFT | TA_BOTTOM, 60, 30 - h},
                 {TA_LEFT | TA_BASELINE, 60, 30 - tm.tmAscent}};
    for (const Case &c : cases) {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        // The flags replace those of the case before. As the opaque cell is filled to its edges,
        // the ink bounds below are the bounds of the cell and not of the letters.
        SetTextAlign(dc, c.align);
        TextOut(dc, 60, 30, text, 7);
        SCOPED_TRACE(c.align);
        RECT ink = InkBounds();
        EXPECT_EQ(ink.left, c.left);
        EXPECT_EQ(ink.top, c.top);
        EXPECT_EQ(ink.right, c.left + w);
        EXPECT_EQ(ink.bottom, c.top + h);
    }
}

TEST_F(TextTest, CentredCaptionOnAButtonFace) {
    // The embedded button: TA_CENTER | TA_TOP at (w/2, 3) over an opaque face.
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    const char *caption = "Next Topic";
    // The face is 20 wider than the caption, which leaves 10 pixels on either side.
    int w = TextWidth(dc, caption) + 20, h = 20;
    SetTextAlign(dc, 6);
    SetBkColor(dc, RGB(192, 192, 192));
    RECT face{0, 0, int16_t(w), int16_t(h)};
    ExtTextOut(dc, w / 2, 3, ETO_OPAQUE, &face, caption, UINT(std::strlen(caption)), nullptr);
    // Scans the face column by column: left keeps the first column with black in it, right the
    // last. Zero in left means none found yet, which works because the margin keeps the ink away
    // from column 0.
    int left = 0, right = 0;
    for (int x = 0; x < w; ++x)
        if (CountOf(RECT{int16_t(x), 0, int16_t(x + 1), int16_t(h)}, kBlack)) {
            if (!left)
                left = x;
            right = x;
        }
    // Compares the free columns on both sides. Some slack is needed because the cell is what gets
    // centred, and the letters need not fill it evenly.
    EXPECT_LE(std::abs((left - 0) - (w - 1 - right)), 3) << "the ink is centred";
    // With a caption 51 wide, w is 71 and the cell starts at 35 - 25 = 10. The ink may begin one
    // pixel before that.
    EXPECT_GE(left, 10 - 1);
    EXPECT_EQ(CountOf(face, 0xC0C0C0) + CountOf(face, kBlack), w * h);
    EXPECT_EQ(CountOf(RECT{0, 0, int16_t(w), 3}, kBlack), 0) << "text starts at y = 3";
}

TEST_F(TextTest, ClippedTextStaysInItsRectangle) {
    SelectObject(dc, HFONT(GetStockObject(SYSTEM_FONT)));
    SetBkMode(dc, TRANSPARENT);
    // The text begins at (5, 5), left of and above this rectangle, and its 16-pixel line ends at y
    // 21, below 18, so the clipping has something to cut.
    RECT clip{10, 10, 30, 18};
    ExtTextOut(dc, 5, 5, ETO_CLIPPED, &clip, "WWWWWW", 6, nullptr);
    EXPECT_GT(CountOf(clip, kBlack), 0);
    // As much black on the whole surface as in the rectangle means none outside it.
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, kBlack), CountOf(clip, kBlack));
}

TEST_F(TextTest, UpdateCurrentPositionMovesAlongTheText) {
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    // With TA_UPDATECP the text starts at the current position and the coordinates given to
    // TextOut are ignored. Afterwards x has moved on by the width of the text and y is unchanged.
    SetTextAlign(dc, TA_UPDATECP);
    MoveTo(dc, 10, 20);
    TextOut(dc, 0, 0, "abc", 3);
    EXPECT_EQ(GetCurrentPosition(dc), DWORD(MAKELONG(10 + TextWidth(dc, "abc"), 20)));
    EXPECT_EQ(InkBounds().top >= 20, true) << "drawn at the current position, not at (0, 0)";
}

TEST_F(TextTest, CharacterAdvancesCanBeGiven) {
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    SetBkMode(dc, TRANSPARENT);
    // One advance for each character: the first "l" stands at 0 and the second at 30, whatever the
    // font's own width. The band from 15 to 30 between them must stay empty.
    const int dx[] = {30, 30};
    ExtTextOut(dc, 0, 0, 0, nullptr, "ll", 2, dx);
    EXPECT_GT(CountOf(RECT{0, 0, 15, 20}, kBlack), 0);
    EXPECT_GT(CountOf(RECT{30, 0, 45, 20}, kBlack), 0);
    EXPECT_EQ(CountOf(RECT{15, 0, 30, 20}, kBlack), 0);
}

TEST_F(TextTest, BoldFontsAreWiderAndUnderlineDrawsALine) {
    HFONT normal = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    HFONT bold = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    // Of the three flags after the weight, the first is italic, the second underline and the third
    // strikeout.
    HFONT underlined = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 1, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    HFONT old = SelectObject(dc, normal);
    int normalWidth = TextWidth(dc, "Contents");
    SelectObject(dc, bold);
    EXPECT_GT(TextWidth(dc, "Contents"), normalWidth);
    SelectObject(dc, underlined);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, "ooo", 3);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int w = TextWidth(dc, "ooo");
    // The row just below the baseline. The letter "o" has no descender, so a row black over the
    // whole width can only be the underline.
    EXPECT_EQ(CountOf(RECT{0, int16_t(tm.tmAscent + 1), int16_t(w), int16_t(tm.tmAscent + 2)}, kBlack), w);
    SelectObject(dc, old);
    for (HFONT f : {normal, bold, underlined})
        DeleteObject(f);
}

// The font mapper: a face name it knows chooses the family, another name goes by the pitch
// and family; each family is a face of its own (mono: every character as wide as another).
struct FaceCase {
    const char *face;
    // Given to CreateFont: the pitch in the low bits, the family in the high four.
    BYTE pitchAndFamily;
    BYTE family; // what GetTextMetrics tells of the font realised
    // Checked in two ways: by the pitch bit of the metrics, and by whether four narrow letters are
    // as wide as four broad ones.
    bool fixed;
};

TEST_F(TextTest, TheMapperDrawsEachFontWithTheSerifSansOrMonoFace) {
    // The rows with a known name and a contrary pitch or family show that the name decides. For an
    // unknown name, FIXED_PITCH alone is enough for the mono face, script goes to serif, and
    // decorative or nothing at all to sans.
    const FaceCase cases[] = {
        {"Arial", 0, FF_SWISS, false},
        {"Helv", FF_ROMAN, FF_SWISS, false}, // the name wins over the family
        {"MS Sans Serif", 0, FF_SWISS, false},
        {"Times New Roman", 0, FF_ROMAN, false},
        {"tms rmn", 0, FF_ROMAN, false}, // without regard to case
        {"Courier New", 0, FF_MODERN, true},
        {"Courier", VARIABLE_PITCH | FF_SWISS, FF_MODERN, true},
        {"Unknown Face", FF_ROMAN, FF_ROMAN, false},
        {"Unknown Face", FF_SCRIPT, FF_ROMAN, false},
        {"Unknown Face", FF_MODERN, FF_MODERN, true},
        {"Unknown Face", FIXED_PITCH, FF_MODERN, true},
        {"Unknown Face", FF_DECORATIVE, FF_SWISS, false},
        {"", 0, FF_SWISS, false},
    };
    // Overwritten by each case of the family, so the last one stays. The two can be compared
    // because all cases ask for the same height.
    int serifWidth = 0, sansWidth = 0;
    for (const FaceCase &c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.pitchAndFamily));
        HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, c.pitchAndFamily, c.face);
        HFONT old = SelectObject(dc, font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.family);
        EXPECT_EQ((tm.tmPitchAndFamily & 0x01) == 0, c.fixed) << "the pitch bit is set for variable pitch";
        EXPECT_EQ(TextWidth(dc, "iiii") == TextWidth(dc, "MMMM"), c.fixed);
        if (c.family == FF_ROMAN)
            serifWidth = TextWidth(dc, "Serif Sans");
        if (c.family == FF_SWISS)
            sansWidth = TextWidth(dc, "Serif Sans");
        SelectObject(dc, old);
        DeleteObject(font);
    }
    EXPECT_NE(serifWidth, sansWidth) << "serif and sans are faces of their own";
}

// Italic slants the upright letter: the top of an "l" stands further right of its foot than
// the upright one's does, with the same advance.
TEST_F(TextTest, ItalicsLeanToTheRightAndKeepTheirAdvance) {
    // How far right the ink of the upper third of the letter stands of that of its lower third.
    auto lean = [&]() {
        // Uses everything drawn on the surface, so only the letter to be measured may stand on it.
        const RECT ink = InkBounds();
        const int third = (ink.bottom - ink.top) / 3;
        // The mean x of the ink between two rows, or 0 when there is none, which avoids a division
        // by zero.
        auto centre = [&](int top, int bottom) {
            long sum = 0, count = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (At(x, y) != kWhite) {
                        sum += x;
                        ++count;
                    }
            return count ? static_cast<double>(sum) / count : 0.0;
        };
        // Positive when the top stands to the right of the foot.
        return centre(ink.top, ink.top + third) - centre(ink.bottom - third, ink.bottom);
    };
    const RECT all{0, 0, kWidth, kHeight};
    for (const char *face : {"Arial", "Times New Roman", "Courier New"}) {
        SCOPED_TRACE(face);
        HFONT upright = CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        HFONT italic = CreateFont(-40, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, face);
        HFONT old = SelectObject(dc, upright);
        SetBkMode(dc, TRANSPARENT);
        const int width = TextWidth(dc, "l");
        TextOut(dc, 20, 0, "l", 1);
        // The italic is held against this value and not against 0, as serifs may already pull the
        // top or the foot of an upright letter to one side.
        const double straight = lean();
        // Wipes the upright letter, which would otherwise be averaged in with the italic one.
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        SelectObject(dc, italic);
        EXPECT_EQ(TextWidth(dc, "l"), width) << "the same advance";
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        EXPECT_EQ(tm.tmItalic, 1);
        TextOut(dc, 20, 0, "l", 1);
        // For ink 30 rows high the middles of the outer thirds lie 20 rows apart, and a slant of
        // one fifth moves them 20 / 5 = 4 pixels against each other.
        EXPECT_GT(lean(), straight + 3) << "the top leans right (a fifth of the height: 4 pixels here)";
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        SelectObject(dc, old);
        DeleteObject(upright);
        DeleteObject(italic);
    }
}

TEST_F(TextTest, DialogBaseUnitsFollowTheAverageLetterWidthRule) {
    win16::internal::BaseUnits units = win16::internal::FontBaseUnits("MS Sans Serif", 8);
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    int letters = TextWidth(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // There are 52 letters, so dividing by 26 gives twice the average width, and (n + 1) / 2
    // halves it with rounding. A sum of 338 gives 13 and then 7, for an average of 6.5.
    EXPECT_EQ(units.x, (letters / 26 + 1) / 2);
    EXPECT_EQ(units.y, 13);

    // No face name and size 0 give the units of the system font.
    win16::internal::BaseUnits system = win16::internal::FontBaseUnits(nullptr, 0);
    SelectObject(dc, HFONT(GetStockObject(SYSTEM_FONT)));
    letters = TextWidth(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(system.x, (letters / 26 + 1) / 2);
    EXPECT_EQ(system.y, 16);
}

TEST_F(TextTest, DrawTextCentresSingleLinesAndBreaksWords) {
    SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT)));
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, kWidth, 30};
    int h = DrawText(dc, "&Open", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(h, 13);
    // The "&" is not drawn and takes no room, so the width to centre is that of "Open" alone.
    int w = TextWidth(dc, "Open");
    RECT ink = InkBounds();
    EXPECT_GE(ink.left, (kWidth - w) / 2);
    EXPECT_LE(ink.right, (kWidth - w) / 2 + w);
    // The line of 13 in a rectangle of 30 starts at 17 / 2 = 8.
    EXPECT_GE(ink.top, (30 - 13) / 2);
    // The prefix underlines the O: a run of ink on the line below the baseline.
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int y = (30 - 13) / 2 + tm.tmAscent + 1;
    // A lower bound, because the descender of the "p" may add ink to the same row.
    EXPECT_GE(CountOf(RECT{0, int16_t(y), kWidth, int16_t(y + 1)}, kBlack), TextWidth(dc, "O") - 1);

    RECT narrow{0, 0, 60, 60};
    RECT calc = narrow;
    // DT_CALCRECT draws nothing: it writes the needed size into calc and returns the height, which
    // divided by the line height of 13 gives the number of lines.
    int lines = DrawText(dc, "one two three four", -1, &calc, DT_WORDBREAK | DT_CALCRECT) / 13;
    EXPECT_GE(lines, 2);
    EXPECT_LE(calc.right, 60);
}

TEST_F(TextTest, AMissingFontFileIsNamedWithItsPackage) {
    qvtest::TempDir empty;
    setenv("QV_FONT_DIR", empty.path().c_str(), 1);
    // No other test here asks for a height of 37, so none of them has already loaded this font.
    HFONT font = CreateFont(-37, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    // This stands outside the try block: selecting the font must not fail, and the file is missed
    // only when the text is measured.
    HFONT old = SelectObject(dc, font);
    try {
        GetTextExtent(dc, "x", 1);
        // Reached only when the call above does not throw.
        ADD_FAILURE() << "no error for a missing font";
    } catch (const win16::FontMissing &e) {
        EXPECT_NE(std::string(e.what()).find((empty.path() / "DejaVuSans.ttf").string()), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
    }
    // The variable holds for the whole process and has to go before the next measurement. The same
    // font in the same DC must then work, so a failed load is not remembered.
    unsetenv("QV_FONT_DIR");
    // The line is higher than the 37 asked for, since a negative height does not count the
    // internal leading.
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "x", 1)) > 37, true) << "the real font is back";
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace
} // namespace gditest
