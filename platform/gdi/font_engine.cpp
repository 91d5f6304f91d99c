// FreeType behind the realised fonts: one face per font file, glyphs rendered in
// monochrome at the font's pixel size and cached per size.
#include "font_engine.h"

#include <win16/gdi_host.h>
#include <win16/host.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <strings.h>
#include <sys/stat.h>

namespace win16::internal {
namespace {

constexpr const char *kFontDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char *kRegularFile = "DejaVuSans.ttf"; // the file that marks the font folder
// The upright and the bold file of each family, in the order of FontFamily.
constexpr const char *kFiles[3][2] = {{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
                                      {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"},
                                      {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"}};
constexpr const char *kPackage = "fonts-dejavu-core";
constexpr int kDefaultEm = 11;
// The slant of a simulated italic: a fifth of a pixel to the right for each pixel up.
constexpr FT_Fixed kItalicSlant = 0x10000 / 5;

// The face names the mapper knows, with the family that draws them. Other names go by the
// logical font's pitch and family.
struct KnownFace {
    const char *name;
    FontFamily family;
};
constexpr KnownFace kKnownFaces[] = {
    {"Arial", FontFamily::Sans},           {"Helv", FontFamily::Sans},
    {"Helvetica", FontFamily::Sans},       {"MS Sans Serif", FontFamily::Sans},
    {"System", FontFamily::Sans},          {"Small Fonts", FontFamily::Sans},
    {"Swiss", FontFamily::Sans},           {"DejaVu Sans", FontFamily::Sans},
    {"Times New Roman", FontFamily::Serif}, {"Times", FontFamily::Serif},
    {"Tms Rmn", FontFamily::Serif},        {"MS Serif", FontFamily::Serif},
    {"Roman", FontFamily::Serif},          {"Century Schoolbook", FontFamily::Serif},
    {"Book Antiqua", FontFamily::Serif},   {"Bookman Old Style", FontFamily::Serif},
    {"Garamond", FontFamily::Serif},       {"DejaVu Serif", FontFamily::Serif},
    {"Courier", FontFamily::Mono},         {"Courier New", FontFamily::Mono},
    {"Terminal", FontFamily::Mono},        {"Fixedsys", FontFamily::Mono},
    {"Lucida Console", FontFamily::Mono},  {"Line Printer", FontFamily::Mono},
    {"DejaVu Sans Mono", FontFamily::Mono},
};

// The characters 0x80 to 0x9F of the Windows ANSI code page (0 where it has none); the
// others are those of ISO 8859-1.
constexpr uint16_t kAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t Unicode(BYTE ch) { return win16::AnsiToUnicode(ch); }

struct Library {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces; // by path
    Library() {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~Library() {
        for (auto &[path, face] : faces)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

Library &Fonts() {
    static Library library;
    return library;
}

std::string MissingMessage(const std::string &path) {
    return "win16: the font file " + path + " is missing; install the Debian package " + kPackage;
}

FT_Face Face(FontFamily family, bool bold) {
    std::string path = FontPath(family, bold);
    Library &fonts = Fonts();
    auto it = fonts.faces.find(path);
    if (it != fonts.faces.end())
        return it->second;
    FT_Face face = nullptr;
    if (!fonts.library || FT_New_Face(fonts.library, path.c_str(), 0, &face) != 0)
        throw FontMissing(MissingMessage(path));
    fonts.faces[path] = face;
    return face;
}

// Says so at load time already when a font file is missing, so the cause of a later
// failure is plain from the start.
struct StartCheck {
    StartCheck() {
        for (FontFamily family : {FontFamily::Sans, FontFamily::Serif, FontFamily::Mono})
            for (bool bold : {false, true}) {
                struct stat st;
                std::string path = FontPath(family, bold);
                if (stat(path.c_str(), &st) != 0)
                    std::fprintf(stderr, "%s\n", MissingMessage(path).c_str());
            }
    }
} startCheck;

int Ascent(FT_Face face, int em) {
    return int(std::lround(double(face->ascender) * em / face->units_per_EM));
}
int Descent(FT_Face face, int em) {
    return int(std::lround(double(-face->descender) * em / face->units_per_EM));
}

} // namespace

// The folder of the font files: QV_FONT_DIR when set; else the first folder under the
// system's font folders (fonts/ of each XDG data folder, /usr/local/share and /usr/share by
// default) that holds DejaVu Sans; else Debian's place for it, which the missing-font message
// then names. Looked up once.
std::string FontDir() {
    const char *dir = std::getenv("QV_FONT_DIR");
    if (dir && *dir)
        return dir;
    static const std::string found = [] {
        const char *xdg = std::getenv("XDG_DATA_DIRS");
        std::string list = xdg && *xdg ? xdg : "/usr/local/share:/usr/share";
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            std::string data = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? list.size() + 1 : end + 1;
            if (data.empty())
                continue;
            std::error_code ec;
            std::filesystem::recursive_directory_iterator it(data + "/fonts", ec), last;
            for (; !ec && it != last; it.increment(ec))
                if (it->path().filename() == kRegularFile && it->is_regular_file(ec))
                    return it->path().parent_path().string();
        }
        return std::string(kFontDir);
    }();
    return found;
}

std::string FontPath(FontFamily family, bool bold) {
    return FontDir() + "/" + kFiles[static_cast<int>(family)][bold ? 1 : 0];
}

FontFamily FamilyOf(const LOGFONT &lf) {
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
    for (const KnownFace &known : kKnownFaces)
        if (strcasecmp(name, known.name) == 0)
            return known.family;
    const int pitch = lf.lfPitchAndFamily & 0x03, family = lf.lfPitchAndFamily & 0xF0;
    if (pitch == FIXED_PITCH || family == FF_MODERN)
        return FontFamily::Mono;
    if (family == FF_ROMAN || family == FF_SCRIPT)
        return FontFamily::Serif;
    return FontFamily::Sans;
}

RealFont::RealFont(FontFamily fontFamily, bool isBold, bool isItalic, int pixels)
    : family(fontFamily), bold(isBold), italic(isItalic), em(pixels), glyphs_(256), loaded_(256) {
    FT_Face face = Face(family, bold);
    ascent = Ascent(face, em);
    descent = Descent(face, em);
    height = ascent + descent;
}

const Glyph &RealFont::GlyphOf(BYTE ch) {
    if (loaded_[ch])
        return glyphs_[ch];
    loaded_[ch] = true;
    Glyph &g = glyphs_[ch];
    FT_Face face = Face(family, bold);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(em)) != 0)
        return g;
    FT_UInt index = FT_Get_Char_Index(face, Unicode(ch)); // 0: the font's box for a missing one
    FT_Matrix slant{0x10000, kItalicSlant, 0, 0x10000};
    FT_Set_Transform(face, italic ? &slant : nullptr, nullptr);
    const FT_Error loaded = FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
    FT_Set_Transform(face, nullptr, nullptr);
    if (loaded != 0)
        return g;
    FT_GlyphSlot slot = face->glyph;
    g.advance = int((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(slot->bitmap.width);
    g.rows = int(slot->bitmap.rows);
    g.bits.assign(size_t(g.width) * g.rows, 0);
    const FT_Bitmap &bm = slot->bitmap;
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char *row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8))) != 0
                                                            : row[x] >= 128;
            g.bits[size_t(y) * g.width + x] = ink ? 1 : 0;
        }
    }
    return g;
}

int RealFont::Width(const char *text, int count) {
    int width = 0;
    for (int i = 0; i < count; ++i)
        width += GlyphOf(BYTE(text[i])).advance;
    return width;
}

RealFont &RealizeFont(const LOGFONT &lf) {
    static std::map<std::tuple<std::string, int, bool>, std::unique_ptr<RealFont>> fonts;
    bool bold = lf.lfWeight >= FW_SEMIBOLD || strncasecmp(lf.lfFaceName, "System", LF_FACESIZE) == 0;
    const bool italic = lf.lfItalic != 0;
    const FontFamily family = FamilyOf(lf);
    FT_Face face = Face(family, bold); // throws when the file is missing
    int em = kDefaultEm;
    if (lf.lfHeight < 0) {
        em = -lf.lfHeight;
    } else if (lf.lfHeight > 0) { // a cell height: the largest em whose cell fits
        em = 1;
        while (em < 400 && Ascent(face, em + 1) + Descent(face, em + 1) <= lf.lfHeight)
            ++em;
    }
    em = std::min(std::max(em, 1), 400);
    auto &slot = fonts[{FontPath(family, bold), em, italic}];
    if (!slot)
        slot = std::make_unique<RealFont>(family, bold, italic, em);
    return *slot;
}

} // namespace win16::internal

namespace win16 {
uint32_t AnsiToUnicode(BYTE ch) { return ch >= 0x80 && ch < 0xA0 ? internal::kAnsiHigh[ch - 0x80] : ch; }
} // namespace win16
