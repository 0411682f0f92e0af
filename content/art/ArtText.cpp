// The art kit's text: the substitute faces through cairo's font support,
// with fixed rendering options so every machine draws the same pixels.
#include <cmath>
#include <vector>

#include "content/art/ArtKit.h"
#include "content/art/ArtWords.h"

namespace art {

namespace {

// The game's faces draw Latin and Cyrillic; a text with characters beyond them
// (Chinese) is drawn in the face its language names.
bool NeedsLanguageFace(std::string_view utf8) {
    // A byte of 0xE2 or more is the lead byte of a UTF-8 sequence at U+2000 or above; Latin and
    // Cyrillic take one or two bytes, and continuation bytes stay below 0xE2, so a single such
    // byte decides.
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (static_cast<unsigned char>(utf8[i]) >= 0xE2) return true;  // U+2000 and above
    }
    return false;
}

// The language's family is used only when it is set and this text needs it; every other text keeps
// Comfortaa for Display and DejaVu Sans for the rest, even while drawing that language.
const char* FamilyOf(Face face, std::string_view utf8) {
    const std::string& own = DrawingLanguage().family;
    if (!own.empty() && NeedsLanguageFace(utf8)) return own.c_str();
    return face == Face::Display ? "Comfortaa" : "DejaVu Sans";
}

// The sizes a text may take, largest first, in steps of 2 % of its size.
constexpr int kShrinkSteps = 11;
// Each step takes 2 % of the requested size off, floored at kSmallestTextScale. Size 20 gives 20
// at step 0, 18 at step 5 and 15.6 at step 11, where the floor is first reached, so loops over
// steps 0 to kShrinkSteps end at the smallest size.
double ShrunkSize(const Font& font, int step) { return font.size * std::max(kSmallestTextScale, 1.0 - 0.02 * step); }

cairo_font_weight_t WeightOf(Face face) {
    return face == Face::Body ? CAIRO_FONT_WEIGHT_NORMAL : CAIRO_FONT_WEIGHT_BOLD;
}

// Cap height as a fraction of the em size, for centring text in a box.
double CapHeight(const Font& font) { return font.size * (font.face == Face::Display ? 0.78 : 0.73); }

// cairo_text_path needs a NUL-terminated string, which a string_view does not promise, hence the
// copy; the path is left for the caller to fill or stroke.
void TextPath(cairo_t* cr, std::string_view utf8, double x, double y) {
    const std::string text(utf8);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

// Fills the caller's text path with a vertical gradient spanning the capitals: light at cap top,
// gold at 55 % and darker at the baseline, with the last colour continuing below it.
void FillGold(cairo_t* cr, const Font& font, double baseline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - CapHeight(font), 0, baseline);
    const Color top = palette::GoldLight, mid = palette::Gold, low = palette::GoldDark.Mix(palette::Gold, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Runs of spaces and leading or trailing spaces give no empty words, so "a  b " yields {"a", "b"};
// the views point into `text`, which must outlive them.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace

// The family depends on the text, so this runs for every string measured or drawn. The fixed
// antialiasing and hinting replace the system's font settings, so widths and pixels match on every
// machine.
void UseFont(cairo_t* cr, const Font& font, std::string_view utf8) {
    cairo_select_font_face(cr, FamilyOf(font.face, utf8), CAIRO_FONT_SLANT_NORMAL, WeightOf(font.face));
    cairo_set_font_size(cr, font.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Width is the pen advance of the whole string, not its ink box; ascent and descent are the
// font's, the same for any text at this size.
TextSize MeasureText(cairo_t* cr, const Font& font, std::string_view utf8) {
    Saved saved(cr);
    UseFont(cr, font, utf8);
    const std::string text(utf8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t fontExtents;
    cairo_font_extents(cr, &fontExtents);
    return {extents.x_advance, fontExtents.ascent, fontExtents.descent};
}

// Returns the first size, largest first, whose width fits `room`. When none does, `fitted` is left
// at the smallest size, the miss is reported, and that too-wide font is still returned.
Font FittedFont(cairo_t* cr, const Font& font, std::string_view utf8, double room) {
    Font fitted = font;
    for (int step = 0; step <= kShrinkSteps; ++step) {
        fitted.size = ShrunkSize(font, step);
        if (MeasureText(cr, fitted, utf8).width <= room) return fitted;
    }
    ReportFitProblem(utf8, MeasureText(cr, fitted, utf8).width, room);
    return fitted;
}

void DrawText(cairo_t* cr, const Font& requested, std::string_view utf8, double x, double baseline, Align align,
              const TextStyle& style, double room) {
    const Font font = room > 0 ? FittedFont(cr, requested, utf8, room) : requested;
    Saved saved(cr);
    UseFont(cr, font, utf8);
    const double width = MeasureText(cr, font, utf8).width;
    // x anchors the left edge, centre or right edge of the advance width; rounding it and the
    // baseline afterwards puts glyph origins on whole pixels.
    if (align == Align::Center) x -= width / 2;
    else if (align == Align::Right) x -= width;
    x = std::round(x);
    baseline = std::round(baseline);
    // Two Ink layers under everything else: one straight down by max(1, size/14) at the style's
    // alpha, a softer one further down and right at 45 % of it. For size 28 the offset is 2,
    // giving (x, y+2) and (x+1, y+3.6).
    if (style.shadow > 0) {
        const double offset = std::max(1.0, font.size / 14);
        TextPath(cr, utf8, x, baseline + offset);
        SetColor(cr, palette::Ink.WithAlpha(style.shadow));
        cairo_fill(cr);
        TextPath(cr, utf8, x + offset * 0.5, baseline + offset * 1.8);
        SetColor(cr, palette::Ink.WithAlpha(style.shadow * 0.45));
        cairo_fill(cr);
    }
    // The stroke is centred on the outline, so twice `outline` puts `outline` pixels outside the
    // glyph; the fill drawn next covers the inner half.
    if (style.outline > 0) {
        TextPath(cr, utf8, x, baseline);
        SetColor(cr, style.outlineColor);
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    if (style.goldFill) {
        TextPath(cr, utf8, x, baseline);
        FillGold(cr, font, baseline);
        cairo_new_path(cr);
        return;
    }
    // Plain fills go through show_text, which keeps small text hinted and crisp.
    SetColor(cr, style.color);
    const std::string text(utf8);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);  // no current point left behind for the next shape
}

void DrawTextInBox(cairo_t* cr, const Font& requested, std::string_view utf8, const Rect& box, Align align,
                   const TextStyle& style, double padding) {
    const Font font = FittedFont(cr, requested, utf8, box.w - 2 * padding);
    // Half a cap height below the box centre centres the capitals: a box at y 3, height 45 (centre
    // 25.5) with Display 21 (cap 16.38) gives baseline 33.69, which DrawText rounds to 34.
    const double baseline = box.CenterY() + CapHeight(font) / 2;
    const double x = align == Align::Left ? box.x : align == Align::Center ? box.CenterX() : box.Right();
    DrawText(cr, font, utf8, x, baseline, align, style);
}

namespace {

// The lines of a text wrapped to `width`. Scripts written without blanks
// (Chinese) break between any two characters.
std::vector<std::string> WrapLines(cairo_t* cr, const Font& font, std::string_view utf8, double width) {
    std::vector<std::string> pieces;
    // A space, or fewer than four bytes, means word wrapping; otherwise each piece is one UTF-8
    // character, a lead byte plus the continuation bytes (top bits 10) after it, so no character
    // is cut.
    const bool blanks = utf8.find(' ') != std::string_view::npos || utf8.size() < 4;
    if (blanks) {
        for (std::string_view word : SplitWords(utf8)) pieces.emplace_back(word);
    } else {
        for (size_t i = 0; i < utf8.size();) {
            size_t length = 1;
            while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80) ++length;
            pieces.emplace_back(utf8.substr(i, length));
            i += length;
        }
    }
    // Greedy fill: a piece joins the line until the joined line measures wider than `width`. A
    // piece too wide by itself still gets its own line; empty text gives no lines.
    const std::string joint = blanks ? " " : "";
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& piece : pieces) {
        std::string candidate = line.empty() ? piece : line + joint + piece;
        if (!line.empty() && MeasureText(cr, font, candidate).width > width) {
            lines.push_back(line);
            candidate = piece;
        }
        line = std::move(candidate);
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

double DrawParagraph(cairo_t* cr, const Font& requested, std::string_view utf8, double x, double baseline, double width,
                     double lineHeight, const TextStyle& style, int maxLines) {
    // Shrinks until the wrap has at most maxLines lines and each fits `width`. If the smallest
    // size fails, the miss is reported against maxLines full lines and every line of that wrap is
    // still drawn, even past maxLines.
    Font font = requested;
    std::vector<std::string> lines;
    for (int step = 0; step <= kShrinkSteps; ++step) {
        font.size = ShrunkSize(requested, step);
        lines = WrapLines(cr, font, utf8, width);
        bool fits = static_cast<int>(lines.size()) <= maxLines;
        for (const std::string& line : lines) fits = fits && MeasureText(cr, font, line).width <= width;
        if (fits) break;
        if (step == kShrinkSteps) {
            ReportFitProblem(utf8, MeasureText(cr, font, utf8).width, width * maxLines);
        }
    }
    // The return is the baseline after the last line, where following text can start; with no
    // lines it is the given baseline.
    for (const std::string& line : lines) {
        DrawText(cr, font, line, x, baseline, Align::Left, style);
        baseline += lineHeight;
    }
    return baseline;
}

}  // namespace art
