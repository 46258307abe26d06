/*
 * Converts sRGB colours to WCAG 2 relative luminance and contrast ratios. It then uses them to
 * choose black or white text and a toggle's pressed fill. Every choice is a comparison between
 * ContrastRatio values, so TextOn and ToggleColoursOn depend only on Linear and RelativeLuminance.
 * IntervalRgb only cycles through the band table.
 */
#include "resources/palette.h"

#include <cmath>

namespace palette {

namespace {

// Undoes the sRGB transfer curve: 0 maps to 0 and 255 to 1, and channels at or below 0.04045 of
// full scale take the linear segment.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

// The modulo keeps any position in range, for example position 9 of eight colours gives index 1.
Rgb IntervalRgb(std::size_t position) { return kIntervals[position % kIntervalColourCount]; }

double RelativeLuminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Rgb TextOn(Rgb background) {
    return ContrastRatio(kWhite, background) > ContrastRatio(kBlack, background) ? kWhite : kBlack;
}

// The ratios are compared with >=, so on a tie the pressed fill is kPressedOnLight.
ToggleColours ToggleColoursOn(Rgb face) {
    constexpr double kStatesApart = 3.0;
    Rgb pressed = ContrastRatio(kPressedOnLight, face) >= ContrastRatio(kPressedOnDark, face)
                      ? kPressedOnLight
                      : kPressedOnDark;
    // One of black and white is always at least 4.58:1 from any colour.
    if (ContrastRatio(pressed, face) < kStatesApart) pressed = TextOn(face);
    return {pressed, TextOn(pressed), face, TextOn(face)};
}

}  // namespace palette
