// The About box shows each of its lines whole, as the platform paints it. Built into the window
// suite (100 %) and into the display-scale tests (tests/hidpi, 125 % to 200 % on Windows).

#include "app/about_dialog.h"
#include "support/gui_test_support.h"
#include "support/window_pixels.h"

#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <utility>

namespace {

// The first and last columns of image with a dark pixel, or (-1, -1).
std::pair<int, int> InkColumns(const wxImage& image) {
    int first = -1, last = -1;
    for (int x = 0; x < image.GetWidth(); ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 110) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Windows wraps a line of a static text that it finds as wide as the label, and the control's
// measure of a line can exceed the one the label was sized by: the web address lost its last
// letter that way ("www.tarnel-feeder.exampl"). Every line is painted clear of the label's edges.
TEST(AboutDialog, EveryLineShowsWhole) {
    AboutDlg about(nullptr, wxID_ANY, "Tarnel Feeder - About",
                   "Tarnel Feeder Programmer\nVersion 2.28\nwww.tarnel-feeder.example");
    about.Show();
    PumpFor(50);
    auto* label = FindNamed<wxStaticText>(&about, "about_text");
    ASSERT_NE(label, nullptr);
    const wxImage pixels = PaintedPixels(label);
    if (!pixels.IsOk()) GTEST_SKIP() << "this platform cannot say what the label paints";
    const auto [first, last] = InkColumns(pixels);
    ASSERT_GE(first, 0) << "nothing painted";
    EXPECT_GT(first, 0) << "a line reaches the label's left edge";
    EXPECT_LT(last, pixels.GetWidth() - 1) << "a line reaches the label's right edge";
    about.Hide();
}

}  // namespace
