#include "AppTestSupport.h"
#include "TrayIcon.h"

#include <QPalette>

using namespace velmo;
using namespace velmo::test;

TEST(TrayIcon, RedrawsTheIconOnlyWhenTheBadgeTextChanges)
{
    AppFixture f;
    TrayIcon label(&f.scheduler, &f.store);
    EXPECT_EQ(label.badgeText(), std::nullopt);
    EXPECT_EQ(label.toolTip(), QStringLiteral("Velmo"));
    const int initial = label.iconUpdates();

    f.store.add(meeting(QStringLiteral("Standup"), at(9, 12)));
    EXPECT_EQ(label.badgeText(), QStringLiteral("12m"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Velmo — next meeting in 12m"));
    EXPECT_EQ(label.iconUpdates(), initial + 1);

    // Ticks within the same minute leave the picture alone.
    for (int s = 1; s <= 30; ++s)
        f.scheduler.tick(at(9, 0, s));
    EXPECT_EQ(label.badgeText(), QStringLiteral("12m"));
    EXPECT_EQ(label.iconUpdates(), initial + 1);

    f.scheduler.tick(at(9, 1, 1));
    EXPECT_EQ(label.badgeText(), QStringLiteral("11m"));
    EXPECT_EQ(label.iconUpdates(), initial + 2);

    f.scheduler.tick(at(9, 12, 20));
    EXPECT_EQ(label.badgeText(), QStringLiteral("Now"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Velmo — a meeting starts now"));
    f.scheduler.dismissActiveReminder();

    f.scheduler.tick(at(9, 14));
    EXPECT_EQ(label.badgeText(), std::nullopt);
    EXPECT_EQ(label.toolTip(), QStringLiteral("Velmo"));
}

TEST(TrayIcon, PaintsTheBadgeIntoTheIcon)
{
    const QColor white(0xF2, 0xF2, 0xF2);
    const QImage plain = TrayIcon::renderIcon(44, std::nullopt, white);
    const QImage badged = TrayIcon::renderIcon(44, QStringLiteral("12m"), white);
    ASSERT_EQ(plain.size(), QSize(44, 44));
    auto opaqueIn = [](const QImage &image, QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qAlpha(image.pixel(x, y)) > 128;
        return count;
    };
    const QRect badgeArea(24, 34, 20, 10);
    EXPECT_LT(opaqueIn(plain, badgeArea), opaqueIn(badged, badgeArea));
    // The text is cut out of the pill: the pill is not solid.
    EXPECT_LT(opaqueIn(badged, QRect(10, 24, 34, 20)), 34 * 20);
    EXPECT_NE(TrayIcon::renderIcon(44, QStringLiteral("Now"), white), badged);
}

TEST(TrayIcon, PlaneIsLightOnDarkPanels)
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    const auto lightness = [](const QColor &c) { return c.lightnessF(); };
    EXPECT_GT(lightness(TrayIcon::planeColor(dark, QStringLiteral("KDE"))), 0.8);
    EXPECT_LT(lightness(TrayIcon::planeColor(light, QStringLiteral("KDE"))), 0.2);
    EXPECT_GT(lightness(TrayIcon::planeColor(light, QStringLiteral("ubuntu:GNOME"))), 0.8)
        << "the GNOME top bar is dark under a light theme";
}
