/*
 * Checks the tray icon from two sides: when its badge and tooltip change as the scheduler ticks,
 * and whether the painted picture can be read. The first part counts redraws while time moves on;
 * the rest calls the static drawing functions and looks at single pixels. For the contrast checks
 * the icon is laid over a light and a dark panel, then the outline, the badge's pill and its
 * digits are measured in turn.
 */
#include "AppTestSupport.h"
#include "ContrastChecks.h"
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
    // Counted from here, so drawing done by the constructor does not matter.
    const int initial = label.iconUpdates();

    f.store.add(meeting(QStringLiteral("Standup"), at(9, 12)));
    EXPECT_EQ(label.badgeText(), QStringLiteral("12m"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Velmo — next meeting in 12m"));
    EXPECT_EQ(label.iconUpdates(), initial + 1);

    // Ticks within the same minute leave the picture alone.
    for (int s = 1; s <= 30; ++s)
        f.scheduler.tick(at(9, 0, s));
    // Minutes are rounded up: at 09:00:30 there are 11 min 30 s left, shown as 12m.
    EXPECT_EQ(label.badgeText(), QStringLiteral("12m"));
    EXPECT_EQ(label.iconUpdates(), initial + 1);

    // 10 min 59 s are left, so the text becomes 11m and exactly one redraw follows.
    f.scheduler.tick(at(9, 1, 1));
    EXPECT_EQ(label.badgeText(), QStringLiteral("11m"));
    EXPECT_EQ(label.iconUpdates(), initial + 2);

    // Twenty seconds after the start the badge still says Now; by 09:14 it is gone.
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
    // Counts pixels more than half opaque. The loops include bottom() and right(), which in a
    // QRect are the last row and column inside it.
    auto opaqueIn = [](const QImage &image, QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qAlpha(image.pixel(x, y)) > 128;
        return count;
    };
    // The lower right part of the icon, x from 24 to 43 and y from 34 to 43, where the badge has
    // to add opaque pixels.
    const QRect badgeArea(24, 34, 20, 10);
    EXPECT_LT(opaqueIn(plain, badgeArea), opaqueIn(badged, badgeArea));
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
    // The desktop name outweighs the palette here: the same light palette gives a dark plane on
    // KDE. The name is one entry in a colon-separated list, so it has to be found inside the text.
    EXPECT_GT(lightness(TrayIcon::planeColor(light, QStringLiteral("ubuntu:GNOME"))), 0.8)
        << "the GNOME top bar is dark under a light theme";
}

// Panels come in any shade: over white and over near-black, the aeroplane's
// outline and the badge's pill must stand out at 3:1 at least, and the
// badge's digits against their pill as well.
TEST(TrayIcon, StaysReadableOnLightAndDarkPanels)
{
    const QColor backgrounds[] = {QColor(255, 255, 255), QColor(20, 20, 22)};
    const QColor inks[] = {QColor(0xF2, 0xF2, 0xF2), QColor(0x1E, 0x1E, 0x1E)};
    const int pixels = 44;
    // Two units of the 22-unit icon width plus one pixel: 2 * 44 / 22 + 1 = 5 pixels.
    const int reach = 2 * pixels / 22 + 1;
    // Every edge pixel of `shape` has a pixel within `reach` that stands out from the panel.
    const auto outlineStandsOut = [&](const QImage &shape, const QImage &shown, const QColor &panel) {
        int edges = 0;
        int seen = 0;
        // A pixel belongs to the shape from alpha 128 on. Points outside the image count as
        // outside the shape, so a shape touching the border has an edge there.
        const auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < shape.width() && y < shape.height() && qAlpha(shape.pixel(x, y)) >= 128;
        };
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) {
                // Skips pixels outside the shape and those whose four direct neighbours all lie
                // inside; what remains is the edge.
                if (!inside(x, y) || (inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1)))
                    continue;
                ++edges;
                bool found = false;
                for (int dy = -reach; dy <= reach && !found; ++dy)
                    for (int dx = -reach; dx <= reach && !found; ++dx) {
                        const QPoint p(x + dx, y + dy);
                        // The bounds are tested first, because near the border the search square
                        // reaches outside the image.
                        found = shown.rect().contains(p) && contrastRatio(shown.pixelColor(p), panel) >= 3.0;
                    }
                seen += found;
            }
        // Without the first condition an empty shape would pass, having no edge pixel that fails.
        return edges > 0 && seen == edges;
    };
    // A sheet for a person to look at: each ink, plain and badged, on both panels.
    QImage sheet(4 * (pixels + 8), 2 * (pixels + 8), QImage::Format_RGB32);
    {
        // The scope ends the painter before the sheet is saved.
        QPainter painter(&sheet);
        for (int row = 0; row < 2; ++row) {
            painter.fillRect(0, row * (pixels + 8), sheet.width(), pixels + 8, backgrounds[row]);
            int x = 4;
            for (const QColor &ink : inks)
                for (const std::optional<QString> &badge : {std::optional<QString>(), std::optional<QString>("12m")}) {
                    painter.drawImage(x, row * (pixels + 8) + 4, TrayIcon::renderIcon(pixels, badge, ink));
                    x += pixels + 8;
                }
        }
    }
    keepArtifact(sheet, QStringLiteral("tray-icons"));
    for (const QColor &ink : inks) {
        const QImage plain = TrayIcon::renderIcon(pixels, std::nullopt, ink);
        for (const QColor &panel : backgrounds)
            EXPECT_TRUE(outlineStandsOut(plain, onBackground(plain, panel), panel))
                << "plane " << ink.name().toStdString() << " on " << panel.name().toStdString();

        for (const QString &badge : {QStringLiteral("12m"), QStringLiteral("Now")}) {
            const QImage badged = TrayIcon::renderIcon(pixels, badge, ink);
            const QRectF pill = TrayIcon::badgeRect(pixels, badge);
            // Only the alpha of this image is used: it stands for the pill's area, while the
            // contrast is read from the badged icon itself.
            QImage pillShape(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            pillShape.fill(Qt::transparent);
            {
                // Painting must have ended before the pixels are read, hence the scope.
                QPainter painter(&pillShape);
                painter.fillRect(pill, Qt::black);
            }
            for (const QColor &panel : backgrounds)
                EXPECT_TRUE(outlineStandsOut(pillShape, onBackground(badged, panel), panel))
                    << "badge " << badge.toStdString() << " " << ink.name().toStdString() << " on "
                    << panel.name().toStdString();
            // The digits: pixels of the pill far from its fill, and how tall they stand.
            const QColor fill = badged.pixelColor(pill.toRect().adjusted(4, 0, 0, 0).topLeft() + QPoint(0, 4));
            // With no digit pixel found these stay at 44 and -1, giving a height of -44, which
            // fails the last check.
            int top = pixels;
            int bottom = -1;
            // 1 is the lowest contrast ratio there is, that of a colour with itself.
            double strongest = 1;
            // Three pixels are left out on each side, so the pill's rim is not taken for a digit.
            for (int y = int(pill.top()) + 3; y < int(pill.bottom()) - 3; ++y)
                for (int x = int(pill.left()) + 3; x < int(pill.right()) - 3; ++x) {
                    const double contrast = contrastRatio(badged.pixelColor(x, y), fill);
                    strongest = std::max(strongest, contrast);
                    if (contrast >= 3.0) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            EXPECT_GE(strongest, 3.0) << badge.toStdString();
            // 0.35 of 44 is 15.4, so the digits must span at least 16 rows.
            EXPECT_GE(bottom - top + 1, pixels * 0.35) << "digits as tall as the slot allows";
        }
    }
}
