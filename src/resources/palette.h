#pragma once
// The program's colours as plain values, and the contrast rule that picks readable text on
// them; free of any toolkit so the rule can be checked for every colour without a display.

#include <array>
#include <cstddef>
#include <cstdint>

namespace palette {

struct Rgb {
    std::uint8_t red, green, blue;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Band colours of the intervals, chosen by list position modulo their count.
constexpr std::array<Rgb, 8> kIntervals{{
    {207, 71, 0}, {207, 149, 72}, {233, 192, 138}, {255, 72, 94},
    {142, 15, 0}, {130, 78, 32}, {76, 158, 108}, {105, 111, 132},
}};
constexpr std::size_t kIntervalColourCount = kIntervals.size();

// The background of a field whose text would be refused.
constexpr Rgb kInvalidField{255, 200, 200};

// The pressed day toggle's fill: the dark one on a light theme's button face, the light one on
// a dark theme's.
constexpr Rgb kPressedOnLight{26, 95, 180};
constexpr Rgb kPressedOnDark{153, 193, 241};

// The fills and texts of a toggle button's two states.
struct ToggleColours {
    Rgb pressed, pressed_text, released, released_text;
};

// The band colour of the interval at a list position.
Rgb IntervalRgb(std::size_t position);

// Relative luminance of an sRGB colour, 0 (black) to 1 (white), as WCAG 2 defines it.
double RelativeLuminance(Rgb colour);
// WCAG 2 contrast ratio of two colours, from 1 (same luminance) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);
// Black or white, whichever contrasts more with background; black on a tie.
Rgb TextOn(Rgb background);

// Toggle colours over a theme's button face: released keeps the face, pressed takes whichever
// of kPressedOnLight and kPressedOnDark stands out more from it, or black or white should
// neither reach 3:1. So the two states are at least 3:1 apart, as controls must be told apart,
// and each state's text (TextOn) reads at 4.5:1 or more.
ToggleColours ToggleColoursOn(Rgb face);

}  // namespace palette
