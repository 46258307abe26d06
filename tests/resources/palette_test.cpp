// The colours and the contrast rule that picks the text on them, without a display.

#include "resources/palette.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Formats a colour as RGB(r, g, b); the unsigned{} conversions make each component print as a
// number through %u.
std::string Name(palette::Rgb colour) {
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%u, %u, %u)", unsigned{colour.red},
                  unsigned{colour.green}, unsigned{colour.blue});
    return text;
}

// The ratio is (L1 + 0.05) / (L2 + 0.05), with L1 the lighter relative luminance. It runs from 1
// for equal colours to 21 for white against black: (1 + 0.05) / (0 + 0.05). The greys 119 and 118
// fall on either side of 4.5.
TEST(Palette, ContrastRatioFollowsTheWcagFormula) {
    struct Case { palette::Rgb a, b; double ratio; };
    const Case cases[] = {
        {palette::kBlack, palette::kWhite, 21.0},
        {palette::kWhite, palette::kBlack, 21.0},  // order does not matter
        {palette::kWhite, palette::kWhite, 1.0},
        {{119, 119, 119}, palette::kWhite, 4.48},  // the grey that just misses 4.5 on white
        {{118, 118, 118}, palette::kWhite, 4.54},
        {{255, 0, 0}, palette::kWhite, 4.0},
        {{0, 0, 255}, palette::kBlack, 2.44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.a) + " against " + Name(c.b));
        // A tolerance of 0.01 matches the two-decimal expected ratios.
        EXPECT_NEAR(palette::ContrastRatio(c.a, c.b), c.ratio, 0.01);
    }
}

// For each palette entry, the chosen text colour must reach 4.5:1 and be at least as readable as
// the other of black and white.
TEST(Palette, EveryIntervalColourCarriesTextOfAtLeastFourAndAHalfToOne) {
    for (std::size_t k = 0; k < palette::kIntervalColourCount; ++k) {
        const palette::Rgb band = palette::IntervalRgb(k);
        const palette::Rgb text = palette::TextOn(band);
        // TextOn is expected to return only black or white, so a non-zero red component identifies
        // white.
        SCOPED_TRACE("colour " + std::to_string(k) + " " + Name(band) + " with " +
                     (text.red ? "white" : "black") + " text");
        EXPECT_GE(palette::ContrastRatio(text, band), 4.5);
        const palette::Rgb other = text.red ? palette::kBlack : palette::kWhite;
        EXPECT_GE(palette::ContrastRatio(text, band), palette::ContrastRatio(other, band))
            << "the other of black and white would read better";
    }
}

TEST(Palette, DarkBandsGetWhiteTextAndLightOnesBlack) {
    struct Case { std::size_t position; bool white; };
    const Case cases[] = {
        {0, true},  {1, false}, {2, false}, {3, false},
        {4, true},  {5, true},  {6, false}, {7, true},
        {8, true},  // the ninth entry has the first entry's colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        const palette::Rgb text = palette::TextOn(palette::IntervalRgb(c.position));
        EXPECT_EQ(Name(text), Name(c.white ? palette::kWhite : palette::kBlack));
    }
}

// Released keeps the face, and pressed must stand at least 3:1 from it. That is a dark blue on
// light faces and a light blue on dark ones; on middle faces, where neither blue reaches 3:1, it
// is black or white.
TEST(Palette, ToggleStatesStandThreeToOneApartOnAnyFace) {
    struct Case { const char* name; palette::Rgb face; const char* pressed; };
    const Case cases[] = {
        {"white", palette::kWhite, "RGB(26, 95, 180)"},
        {"a light theme's face", {246, 245, 244}, "RGB(26, 95, 180)"},
        {"a dark theme's face", {53, 53, 53}, "RGB(153, 193, 241)"},
        {"black", palette::kBlack, "RGB(153, 193, 241)"},
        // Between the two fills: neither reaches 3:1, black or white does.
        {"mid grey", {128, 128, 128}, "RGB(0, 0, 0)"},
        {"dark grey", {110, 110, 110}, "RGB(255, 255, 255)"},
        {"a darker grey", {90, 90, 90}, "RGB(153, 193, 241)"},
        {"a grey blue", {100, 130, 170}, "RGB(0, 0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + Name(c.face));
        const palette::ToggleColours colours = palette::ToggleColoursOn(c.face);
        EXPECT_EQ(Name(colours.pressed), c.pressed);
        EXPECT_EQ(Name(colours.released), Name(c.face)) << "released keeps the theme's face";
        EXPECT_GE(palette::ContrastRatio(colours.pressed, colours.released), 3.0);
        // Each state's text must also reach 4.5:1 on its own fill.
        EXPECT_GE(palette::ContrastRatio(colours.pressed_text, colours.pressed), 4.5);
        EXPECT_GE(palette::ContrastRatio(colours.released_text, colours.released), 4.5);
    }
}

}  // namespace
