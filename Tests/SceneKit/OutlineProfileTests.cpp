/*
 * Checks that the boxes OutlineProfile gives for a shape cover the pixels that change when the
 * shape slides 0.35 to the right, while staying under half of the picture. Each position is
 * painted in full, and the two pictures are compared pixel by pixel against the region made of
 * those boxes.
 */
#include "Overlay/SceneKit/OutlineProfile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>

using namespace velmo;

namespace {

// Lobes over a floor, as a cloud bank is built, in one colour over a
// vertical gradient, moved right by `shift`.
QImage slid(const QPainterPath &shape, double shift)
{
    QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(200, 170, 120));
    // Painted before the painter is moved, so the sky stays put and only the shape can change a
    // pixel.
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(shift, 0);
    p.fillPath(shape, QColor(250, 240, 220));
    return image;
}

} // namespace

TEST(OutlineProfile, ASlidingShapeChangesOnlyAlongItsOutline)
{
    QPainterPath shape;
    // The lobes overlap each other and the floor. Odd-even filling would cut holes there, and
    // their rims would be further edges.
    shape.setFillRule(Qt::WindingFill);
    shape.addEllipse(QRectF(10, 30, 90, 120));
    shape.addEllipse(QRectF(80, 50, 70, 110));
    shape.addEllipse(QRectF(190, 20, 80, 130));
    // The floor runs past both sides: at a shift of -7.75 it still reaches 332 in a picture 300
    // wide, so its ends never show.
    shape.addRect(QRectF(-40, 95, 380, 60));
    const OutlineProfile profile(shape);
    ASSERT_FALSE(profile.isEmpty());

    for (const double shift : {0.0, 3.4, -7.75}) {
        const QImage before = slid(shape, shift), after = slid(shape, shift + 0.35);
        QRegion edges;
        // Rounds outwards, so pixels the box only partly covers count as well.
        for (const QRectF &box : profile.edges(shift, 16, 2))
            edges |= box.toAlignedRect();
        int changed = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                ++changed;
                ASSERT_TRUE(edges.contains(QPoint(x, y))) << "pixel " << x << "," << y << " at shift " << shift;
            }
        }
        // Without enough changed pixels the check above would pass without testing anything.
        EXPECT_GT(changed, 100);
        // The floor between the lobes and the insides stay out of it.
        qint64 area = 0;
        for (const QRect &r : edges)
            area += qint64(r.width()) * r.height();
        EXPECT_LT(area, 300 * 120 / 2) << "at shift " << shift;
        EXPECT_FALSE(edges.contains(QPoint(50, 110))) << "inside the shape";
        EXPECT_FALSE(edges.contains(QPoint(175, 130))) << "below the floor's edge";
    }
}
