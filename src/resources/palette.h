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

// The band colour of the interval at a list position.
Rgb IntervalRgb(std::size_t position);

// Relative luminance of an sRGB colour, 0 (black) to 1 (white), as WCAG 2 defines it.
double RelativeLuminance(Rgb colour);
// WCAG 2 contrast ratio of two colours, from 1 (same luminance) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);
// Black or white, whichever contrasts more with background; black on a tie.
Rgb TextOn(Rgb background);

}  // namespace palette
