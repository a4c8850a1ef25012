/*
 * Samples the alpha of the tray picture at a few points, given in units of 22 by 18, at single and
 * double scale.
 */
#include "TrayIconArt.h"

#include <gtest/gtest.h>

using namespace velmo;

TEST(TrayIconArt, DrawsThePlaneWithACockpitWindowAtBothScales)
{
    for (int scale : {1, 2}) {
        const QImage &image = TrayIconArt::templateImage(scale);
        ASSERT_EQ(image.size(), QSize(22 * scale, 18 * scale));
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(22, 18));
        // Scales the point to real pixels: (16, 10) reads pixel (32, 20) at scale 2.
        const auto alphaAt = [&](double x, double y) { return qAlpha(image.pixel(int(x * scale), int(y * scale))); };
        EXPECT_GT(alphaAt(16, 10), 200) << "fuselage, scale " << scale;
        EXPECT_GT(alphaAt(1.9, 5), 100) << "propeller, scale " << scale;
        EXPECT_EQ(alphaAt(0.2, 0.2), 0) << "background, scale " << scale;
        EXPECT_LT(alphaAt(9.7, 6.8), 60) << "cockpit window, scale " << scale;
    }
    // Equal addresses mean that repeated calls return one kept image.
    EXPECT_EQ(&TrayIconArt::templateImage(2), &TrayIconArt::templateImage(2));
}
