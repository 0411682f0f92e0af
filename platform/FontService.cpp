/*
 * Rasterises text into 8-bit coverage bitmaps with FreeType and picks font files through
 * fontconfig. Opening a DesktopFont maps the family name, loads the best-matching file at a pixel
 * size and records whether bold or italic must be synthesised. GlyphOf resolves each character to
 * the main face or, when that face lacks it, to a fallback face found by character coverage and
 * cached per font. Measuring and rendering share that resolution and the same Advance, so widths
 * agree with the drawn pen positions. Creating and destroying faces holds one process-wide library
 * mutex.
 */
#include "platform/FontService.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Cp1251.h"

namespace platform {
namespace {

std::string Lower(std::string text) {
    // The unsigned char cast keeps high Windows-1251 bytes out of tolower's undefined negative
    // range.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One FreeType library for the process; fonts are used on the window's thread
// and by tools, but opening is guarded so tests may open them from anywhere.
struct FreeTypeLibrary {
    // Stays null when FT_Init_FreeType fails; both openers check it and refuse to open a face.
    FT_Library library = nullptr;
    // Held only around FT_New_Face and FT_Done_Face; glyph loading and rendering run without it.
    std::mutex mutex;
    FreeTypeLibrary() { FT_Init_FreeType(&library); }
    ~FreeTypeLibrary() {
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

FreeTypeLibrary& Library() {
    static FreeTypeLibrary instance;
    return instance;
}

// The file of the best match for the family and weight, or empty.
std::string FindFontFile(const std::string& family, bool bold, bool italic, int* faceIndex) {
    std::string result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The configured and default substitutions fill in the pattern before FcFontMatch, which
    // expects a pattern prepared this way.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &res);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        // The match owns `file`, so the path is copied into result before the match is destroyed
        // below.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) result = reinterpret_cast<char*>(file);
        int index = 0;
        // faceIndex is written only when the match reports one, so callers initialise it first
        // (both pass 0).
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) *faceIndex = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// Rounds 26.6 fixed point to whole pixels by adding half of 64 before shifting; for example, 800
// gives 832 >> 6 = 13.
int Round26_6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// The file of the installed face fontconfig likes best among those that have
// the character, or empty when none has it.
std::string FindFontFileWith(char32_t codePoint, bool bold, int* faceIndex) {
    std::string result;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &res);
    // Walks the fonts in fontconfig's order of preference and takes the first one whose own
    // charset really has the character; the loop stops once result is set.
    for (int i = 0; fonts != nullptr && i < fonts->nfont && result.empty(); ++i) {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, codePoint) ||
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        result = reinterpret_cast<char*>(file);
        int index = 0;
        if (FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) == FcResultMatch) *faceIndex = index;
    }
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return result;
}

// Opens a fallback face at the font's pixel size with the Unicode charmap, or returns null;
// GlyphOf caches a null too, so a failing file is not retried.
FT_Face OpenFace(const std::string& path, int faceIndex, int pixelSize) {
    FT_Face face = nullptr;
    std::lock_guard lock(Library().mutex);
    if (Library().library == nullptr || FT_New_Face(Library().library, path.c_str(), faceIndex, &face) != 0)
        return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return face;
}

void CloseFace(FT_Face face) {
    // Null faces from failed fallbacks are accepted, so Impl's destructor can close every cached
    // entry without checking.
    if (face == nullptr) return;
    std::lock_guard lock(Library().mutex);
    FT_Done_Face(face);
}

}  // namespace

// Lists the fonts whose charset holds the wanted set; any hit means one installed font can show
// all of the text.
bool InstalledFontsCover(std::string_view utf8) {
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t c : Utf8ToUnicode(utf8))
        if (c >= 0x20) FcCharSetAddChar(wanted, c);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // Only FC_FILE is requested, because the listed fonts are counted and never read.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool covered = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    return covered;
}

// Maps three family names, ignoring case, to installed families; any other name passes through for
// fontconfig to resolve.
std::string SubstituteFamily(const std::string& family) {
    const std::string key = Lower(family);
    if (key == "binnerd") return "Comfortaa";
    if (key == "verdana") return "DejaVu Sans";
    if (key == "arial") return "Liberation Sans";
    return family;
}

// A resolved glyph: the face that draws it, its index in that face, and whether that face needs
// bold or italic synthesised.
struct DesktopFont::Glyph {
    FT_Face face = nullptr;
    FT_UInt index = 0;
    bool synthesizeBold = false;
    bool synthesizeItalic = false;
};

// Owns every FT_Face the font opens; standInOf only points into standIns, so the destructor closes
// each fallback face once.
struct DesktopFont::Impl {
    FT_Face face = nullptr;
    bool synthesizeBold = false;
    bool synthesizeItalic = false;
    // Stand-in faces for characters the face lacks, opened when first needed.
    std::unordered_map<std::string, FT_Face> standIns;  // by file and index
    std::unordered_map<char32_t, FT_Face> standInOf;  // null: no face has it
    ~Impl() {
        CloseFace(face);
        for (auto& [key, standIn] : standIns) CloseFace(standIn);
    }
};

DesktopFont::DesktopFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopFont::~DesktopFont() = default;

std::unique_ptr<DesktopFont> DesktopFont::Open(const std::string& family, int pointSize, FontStyle style,
                                               std::string* error) {
    // Converts points to pixels at 96 dpi and drops the sign: 12 pt gives 16 px, and -9 pt gives
    // 12 px.
    const int pixels = static_cast<int>(std::lround(std::abs(pointSize) * 96.0 / 72.0));
    return OpenPixels(family, pixels, style, error);
}

std::unique_ptr<DesktopFont> DesktopFont::OpenPixels(const std::string& family, int pixelSize, FontStyle style,
                                                     std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<DesktopFont> {
        if (error != nullptr) *error = why;
        return nullptr;
    };
    if (pixelSize <= 0) return fail("font size must be above 0");
    const std::string actual = SubstituteFamily(family);
    // The game's display face is a heavy rounded one: its stand-in is always the bold cut.
    if (Lower(family) == "binnerd") style.bold = true;
    int faceIndex = 0;
    const std::string path = FindFontFile(actual, style.bold, style.italic, &faceIndex);
    if (path.empty()) return fail("no font found for \"" + family + "\"");

    auto impl = std::make_unique<Impl>();
    {
        std::lock_guard lock(Library().mutex);
        if (Library().library == nullptr) return fail("the font rasteriser is not available");
        if (FT_New_Face(Library().library, path.c_str(), faceIndex, &impl->face) != 0) {
            // Reset so that Impl's destructor does not close a face that was never opened.
            impl->face = nullptr;
            return fail("cannot open font file " + path);
        }
    }
    // The face is already open here; returning drops impl, whose destructor closes it.
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return fail("cannot size font " + path);
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    // Synthesis applies only when the file is not flagged bold or italic, so a real bold cut is
    // never emboldened a second time.
    impl->synthesizeBold = style.bold && (impl->face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    impl->synthesizeItalic = style.italic && (impl->face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;

    std::unique_ptr<DesktopFont> font(new DesktopFont(std::move(impl)));
    font->path_ = path;
    font->pixelSize_ = pixelSize;
    font->style_ = style;
    const FT_Size_Metrics& m = font->impl_->face->size->metrics;
    font->ascent_ = Round26_6(m.ascender);
    // FreeType's descender is negative below the baseline, so it is negated to give a positive
    // descent.
    font->descent_ = Round26_6(-m.descender);
    return font;
}

DesktopFont::Glyph DesktopFont::GlyphOf(char32_t codePoint) const {
    Glyph glyph{impl_->face, FT_Get_Char_Index(impl_->face, codePoint), impl_->synthesizeBold, impl_->synthesizeItalic};
    // The main face serves whenever it has the glyph. Characters below 0x20 never start a fallback
    // search and keep index 0.
    if (glyph.index != 0 || codePoint < 0x20) return glyph;
    auto known = impl_->standInOf.find(codePoint);
    // Each code point is searched for at most once; the result, including null for none, is cached
    // in standInOf.
    if (known == impl_->standInOf.end()) {
        FT_Face standIn = nullptr;
        int faceIndex = 0;
        const std::string path = FindFontFileWith(codePoint, style_.bold, &faceIndex);
        // The main file is skipped because it has just been shown to lack the character.
        if (!path.empty() && path != path_) {
            // Keyed by file and face index, so code points found in the same file share one opened
            // face.
            const std::string key = path + "#" + std::to_string(faceIndex);
            auto open = impl_->standIns.find(key);
            if (open == impl_->standIns.end())
                open = impl_->standIns.emplace(key, OpenFace(path, faceIndex, pixelSize_)).first;
            standIn = open->second;
        }
        known = impl_->standInOf.emplace(codePoint, standIn).first;
    }
    FT_Face standIn = known->second;
    if (standIn == nullptr) return glyph;  // the face's own "missing" box
    // Synthesis is worked out for the fallback face against the requested style, as it is for the
    // main face.
    return {standIn, FT_Get_Char_Index(standIn, codePoint),
            style_.bold && (standIn->style_flags & FT_STYLE_FLAG_BOLD) == 0,
            style_.italic && (standIn->style_flags & FT_STYLE_FLAG_ITALIC) == 0};
}

// Returns 0 when the glyph cannot be loaded. Synthetic bold widens each non-zero advance by
// pixelSize/24, at least 1; at 72 px that adds 3.
int DesktopFont::Advance(const Glyph& glyph) const {
    if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_DEFAULT) != 0) return 0;
    int advance = Round26_6(glyph.face->glyph->advance.x);
    if (glyph.synthesizeBold && advance > 0) advance += std::max(1, pixelSize_ / 24);
    return advance;
}

TextExtent DesktopFont::MeasureCodePoints(std::u32string_view text) const {
    TextExtent extent{0, LineHeight()};
    // Width is the plain sum of advances, with no kerning; height is the line height even for
    // empty text.
    for (char32_t c : text) extent.width += Advance(GlyphOf(c));
    return extent;
}

TextExtent DesktopFont::Measure(std::string_view cp1251) const {
    std::u32string text;
    // Each byte becomes one code point, so Windows-1251 text follows the same path as UTF-8.
    for (char c : cp1251) text += Cp1251ToUnicode(static_cast<unsigned char>(c));
    return MeasureCodePoints(text);
}

TextExtent DesktopFont::MeasureUtf8(std::string_view utf8) const { return MeasureCodePoints(Utf8ToUnicode(utf8)); }

// Merges one glyph's coverage into target, with its origin at penX on a baseline at row ascent_;
// pixels outside target are skipped.
void DesktopFont::DrawGlyph(const Glyph& glyph, int penX, CoverageBitmap& target) const {
    FT_Face face = glyph.face;
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    // Shear and emboldening edit the outline in place, so they reach only outline glyphs; bitmap
    // glyphs are drawn as stored.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (glyph.synthesizeItalic) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        // The strength is in 26.6 units, pixelSize/24 pixels with one pixel (64) at least, which
        // matches the widening done in Advance.
        if (glyph.synthesizeBold) FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(64, pixelSize_ * 64 / 24));
    }
    const FT_Render_Mode mode = style_.antiAliased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    if (FT_Render_Glyph(slot, mode) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int left = penX + slot->bitmap_left;
    // bitmap_top counts upward from the baseline; with ascent 14, a glyph whose top is 10 above
    // the baseline starts at row 4.
    const int top = ascent_ - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= target.height) continue;
        // The signed multiply also handles a negative pitch, which FreeType uses for bottom-up
        // bitmaps.
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < 0 || x >= target.width) continue;
            uint8_t value = 0;
            // Mono bitmaps pack 8 pixels per byte, most significant bit first; each set bit
            // becomes full coverage 255.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) value = (src[col >> 3] & (0x80 >> (col & 7))) != 0 ? 255 : 0;
            else value = src[col];
            uint8_t& dst = target.pixels[static_cast<size_t>(y) * target.width + x];
            // Taking the maximum lets overlapping glyphs merge without brighter seams.
            dst = std::max(dst, value);
        }
    }
}

CoverageBitmap DesktopFont::Render(std::string_view cp1251) const {
    std::u32string text;
    for (char c : cp1251) text += Cp1251ToUnicode(static_cast<unsigned char>(c));
    return RenderCodePoints(text);
}

CoverageBitmap DesktopFont::RenderUtf8(std::string_view utf8) const { return RenderCodePoints(Utf8ToUnicode(utf8)); }

CoverageBitmap DesktopFont::RenderCodePoints(std::u32string_view text) const {
    const TextExtent extent = MeasureCodePoints(text);
    CoverageBitmap bitmap;
    // At least 1x1, so empty text still yields a usable bitmap.
    bitmap.width = std::max(1, extent.width);
    bitmap.height = std::max(1, extent.height);
    bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    int pen = 0;
    for (char32_t c : text) {
        const Glyph glyph = GlyphOf(c);
        DrawGlyph(glyph, pen, bitmap);
        // The pen moves by the same Advance that MeasureCodePoints sums, so pen positions match
        // the measured width.
        pen += Advance(glyph);
    }
    // Line thickness grows with size: pixelSize/14, at least 1, so 2 px at 28 px.
    const int thickness = std::max(1, pixelSize_ / 14);
    // Fills whole rows across the bitmap, clipped to its height.
    auto line = [&](int y0) {
        for (int y = y0; y < y0 + thickness && y < bitmap.height; ++y)
            if (y >= 0)
                std::fill_n(bitmap.pixels.begin() + static_cast<ptrdiff_t>(y) * bitmap.width, bitmap.width, 255);
    };
    // The underline sits a third of the descent below the baseline, at least 1 row.
    if (style_.underline) line(ascent_ + std::max(1, descent_ / 3));
    // Strike-out sits 30% of the ascent above the baseline; with ascent 20 it starts at row 14.
    if (style_.strikeOut) line(ascent_ - ascent_ * 3 / 10);
    return bitmap;
}

}  // namespace platform
