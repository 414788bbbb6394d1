// Renders the characters of a list with FreeType into a PNG atlas and writes
// the matching .fnt (text form: info, common, page, chars, kernings), so the
// sample assets' bitmap fonts can be made by script.
//
//   fontgen --font /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
//           --size 32 --chars "0123456789+-%" --out assets/Common/level_number_font
//   fontgen --font ... --size 24 --chars-file chinese.txt --out ...
//
// Several --font options make a fallback chain: each character comes from
// the first font that has it; the line metrics and kernings are the first's.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "labels/Utf8.h"
#include "textures/Image.h"

namespace {

// chars is UTF-8 text gathered from all the options that supply characters. No option changes
// padding, the gap in pixels kept around each glyph.
struct Options {
    std::vector<std::string> fonts;
    std::string out;
    std::string chars;
    int size = 32;
    int padding = 2;
};

// left is the distance from the pen to the bitmap's left edge, top the distance from the baseline
// up to its first row. coverage holds width × height bytes, row after row without gaps. x and y
// stay 0 until packGlyphs() sets them.
struct Glyph {
    char32_t code = 0;
    int width = 0, height = 0, left = 0, top = 0, advance = 0;
    std::vector<unsigned char> coverage;
    int x = 0, y = 0;  // place in the atlas
};

// Fails only when the file can't be opened; an empty file gives an empty text and true.
bool readWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool parseArguments(int argc, char** argv, Options& options)
{
    // Options come in pairs of flag and value. --font, --chars and --chars-file add to what is
    // there, while a repeated --out or --size replaces the earlier value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--font") options.fonts.push_back(value);
        else if (flag == "--out") options.out = value;
        else if (flag == "--chars") options.chars += value;
        else if (flag == "--chars-file") {
            std::string text;
            if (!readWholeFile(value, text)) {
                std::fprintf(stderr, "fontgen: cannot read %s\n", value.c_str());
                return false;
            }
            options.chars += text;
        } else if (flag == "--size") options.size = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "fontgen: unknown option %s\n", flag.c_str());
            return false;
        }
    }
    // atoi answers 0 for text that isn't a number, so the range check on size catches that as
    // well.
    if (options.fonts.empty() || options.out.empty() || options.chars.empty() || options.size <= 0 || options.size > 512) {
        std::fprintf(stderr, "usage: fontgen --font FILE --size N (--chars TEXT | --chars-file FILE) --out PATH\n");
        return false;
    }
    return true;
}

// Keeps the order of first appearance, since the set only detects repeats: "ABA" gives A, B.
std::vector<char32_t> distinctCharacters(const std::string& utf8)
{
    std::set<char32_t> seen;
    std::vector<char32_t> out;
    for (char32_t c : engine::utf8ToUtf32(utf8)) {
        // Line breaks and tabs are layout in a character file, not glyphs to draw, and U+FFFD is
        // Unicode's replacement character.
        if (c == U'\n' || c == U'\r' || c == U'\t' || c == U'\uFFFD') continue;
        if (seen.insert(c).second) out.push_back(c);
    }
    return out;
}

bool renderGlyph(FT_Face face, char32_t code, Glyph& glyph)
{
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
    // Index 0 means the font lacks the character. Nothing has been written to glyph when this
    // function answers false, so the caller can offer the same object to the next font.
    if (index == 0 && code != U' ') return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    glyph.code = code;
    glyph.width = int(slot->bitmap.width);
    glyph.height = int(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // FreeType gives advances in 1/64 pixel: 1184 / 64 = 18.5, rounded to 19.
    glyph.advance = int(std::lround(slot->advance.x / 64.0));
    glyph.coverage.resize(size_t(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        // pitch is the distance between rows in the slot's buffer and can exceed the width, so
        // rows are copied one by one. With pitch 20 and width 17, row 2 is read from byte 40 and
        // stored at 34. The copy is needed because the next loaded glyph reuses the slot.
        const unsigned char* source = slot->bitmap.buffer + row * slot->bitmap.pitch;
        std::copy(source, source + glyph.width, glyph.coverage.begin() + size_t(row) * glyph.width);
    }
    return true;
}

// Shelf packing into a square atlas that doubles until everything fits.
int packGlyphs(std::vector<Glyph>& glyphs, int padding)
{
    // Each size packs all glyphs from scratch and overwrites the places left by a failed try. The
    // answer is the side, or 0 when even 4096 is too small.
    for (int side = 64; side <= 4096; side *= 2) {
        int x = padding, y = padding, shelf = 0;
        bool fits = true;
        for (Glyph& g : glyphs) {
            // Starts a new shelf when the glyph would cross the right edge. With side 64, padding
            // 2 and glyphs 20 x 10, the first two go to x 2 and 24; the third would need 46 + 22 =
            // 68, so it moves to x 2, y 2 + 10 + 2 = 14.
            if (x + g.width + padding > side) {
                x = padding;
                y += shelf + padding;
                shelf = 0;
            }
            // The width is tested again because a glyph wider than the atlas doesn't fit on a
            // fresh shelf either.
            if (g.width + 2 * padding > side || y + g.height + padding > side) {
                fits = false;
                break;
            }
            g.x = x;
            g.y = y;
            x += g.width + padding;
            // The tallest glyph sets how far down the next shelf starts.
            shelf = std::max(shelf, g.height);
        }
        if (fits) return side;
    }
    return 0;
}

// Line metrics, face name and kernings come from the given face, everything else from the packed
// glyphs. The glyphs must therefore have their atlas places already.
std::string fntText(const Options& options, FT_Face face, const std::vector<Glyph>& glyphs, int side,
                    const std::string& pngName)
{
    const int lineHeight = int(std::lround(face->size->metrics.height / 64.0));
    const int base = int(std::lround(face->size->metrics.ascender / 64.0));
    std::ostringstream out;
    out << "info face=\"" << face->family_name << "\" size=" << options.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << options.padding << "," << options.padding << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << side << " scaleH=" << side
        << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pngName << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        // yoffset is measured down from the top of the line, while top is measured up from the
        // baseline: with base 29 and top 23 the glyph starts 6 pixels down.
        out << "char id=" << uint32_t(g.code) << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.left << " yoffset=" << (base - g.top)
            << " xadvance=" << g.advance << " page=0 chnl=15\n";
    }
    // Collected first because the count has to stand before the lines.
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& a : glyphs) {
            // Order matters in a kerning pair, so every glyph is tried before every glyph, itself
            // included: 100 glyphs mean 10,000 lookups.
            for (const Glyph& b : glyphs) {
                FT_Vector delta;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code), FT_Get_Char_Index(face, b.code),
                                   FT_KERNING_DEFAULT, &delta) != 0) continue;
                const long amount = std::lround(delta.x / 64.0);
                // Pairs that round to no whole pixel are left out, such as 20/64.
                if (amount == 0) continue;
                kernings.push_back("kerning first=" + std::to_string(uint32_t(a.code)) +
                                   " second=" + std::to_string(uint32_t(b.code)) + " amount=" + std::to_string(amount));
            }
        }
    }
    out << "kernings count=" << kernings.size() << "\n";
    for (const std::string& k : kernings) out << k << "\n";
    return out.str();
}

bool writeTextAtomically(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename, so the buffered text has been
        // handed to the file by the time it takes its final name. Until then an existing file at
        // path stays as it was.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text)) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, options)) return 1;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontgen: FreeType cannot start\n");
        return 1;
    }
    std::vector<FT_Face> faces;
    for (const std::string& font : options.fonts) {
        FT_Face opened;
        if (FT_New_Face(library, font.c_str(), 0, &opened) != 0) {
            std::fprintf(stderr, "fontgen: cannot open font %s\n", font.c_str());
            // Gives back the faces opened so far, and then the library they belong to.
            for (FT_Face done : faces) FT_Done_Face(done);
            FT_Done_FreeType(library);
            return 1;
        }
        // A width of 0 tells FreeType to use the same value as the height.
        FT_Set_Pixel_Sizes(opened, 0, FT_UInt(options.size));
        faces.push_back(opened);
    }
    FT_Face face = faces.front();
    std::vector<Glyph> glyphs;
    for (char32_t c : distinctCharacters(options.chars)) {
        Glyph glyph;
        // any_of stops at the first font that renders the character, so the order of the --font
        // options is the order of preference.
        const bool found = std::any_of(faces.begin(), faces.end(), [&](FT_Face each) { return renderGlyph(each, c, glyph); });
        if (found) glyphs.push_back(std::move(glyph));
        else std::fprintf(stderr, "fontgen: no font has a glyph for U+%04X; skipped\n", unsigned(c));
    }
    // Having no glyphs and not fitting both end as side 0, so one check covers them.
    const int side = glyphs.empty() ? 0 : packGlyphs(glyphs, options.padding);
    if (side == 0) {
        std::fprintf(stderr, "fontgen: nothing to write (no glyphs, or they do not fit 4096x4096)\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(options.out).parent_path();
    std::error_code error;
    // With the error code the call doesn't throw. If the folder can't be made, saving the image
    // fails and is reported below.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // White glyphs whose alpha is the coverage, so labels can be tinted.
    engine::Image* atlas = engine::Image::createFilled(side, side, 255, 255, 255, 0);
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            for (int column = 0; column < g.width; ++column) {
                atlas->setPixel(g.x + column, g.y + row, 255, 255, 255, g.coverage[size_t(row) * g.width + column]);
            }
        }
    }
    // The .fnt names its image without a folder, as both lie side by side. Without a slash
    // find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    const std::string pngName = options.out.substr(options.out.find_last_of('/') + 1) + ".png";
    // The .fnt is written only after the image was saved, so a failed image doesn't leave a new
    // .fnt pointing at it. The faces must still be open here for the metrics and kernings.
    const bool ok = atlas->saveToPNG(options.out + ".png") &&
                    writeTextAtomically(options.out + ".fnt", fntText(options, face, glyphs, side, pngName));
    engine::AutoreleasePool::getInstance()->clear();
    for (FT_Face done : faces) FT_Done_Face(done);
    FT_Done_FreeType(library);
    if (!ok) {
        std::fprintf(stderr, "fontgen: cannot write %s.fnt/.png\n", options.out.c_str());
        return 1;
    }
    std::printf("fontgen: %zu glyphs in %dx%d -> %s.fnt\n", glyphs.size(), side, side, options.out.c_str());
    return 0;
}
