/*
 * Checks that a CachedLayer paints its content once into a buffer and reuses it until the key or
 * the scale step changes. Each case counts calls of the paint callback, and the first also
 * compares the pixels with direct drawing.
 */
#include "Overlay/SceneKit/CachedLayer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

QImage canvas(qreal ratio = 1)
{
    // The buffer grows with the ratio while the logical size stays 120 by 80, so the same
    // coordinates serve both densities.
    QImage image(QSize(120, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

void drawDisc(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 20));
    p.drawEllipse(QRectF(4, 4, 30, 20));
}

} // namespace

TEST(CachedLayer, MovedLayerMatchesTheDrawingAndIsPaintedOnce)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage direct = canvas(ratio), cached = canvas(ratio);
        {
            QPainter p(&direct);
            p.translate(40, 30);
            drawDisc(p);
        }
        CachedLayer layer;
        int paints = 0;
        for (int frame = 0; frame < 3; ++frame) {
            // Cleared each frame, so the final comparison sees only the third frame, which came
            // from the kept copy.
            cached.fill(Qt::transparent);
            QPainter p(&cached);
            p.translate(40, 30);
            layer.paint(p, QRectF(0, 0, 40, 30), 7, [&](QPainter &q) {
                ++paints;
                drawDisc(q);
            });
        }
        EXPECT_EQ(paints, 1);
        // Exact equality is possible because the offset of 40, 30 falls on whole pixels at both
        // ratios, so nothing is resampled.
        EXPECT_EQ(cached, direct);
    }
}

TEST(CachedLayer, PaintsAgainForANewKeyOrScale)
{
    QImage image = canvas();
    CachedLayer layer;
    int paints = 0;
    auto paint = [&](std::size_t key, qreal scale) {
        QPainter p(&image);
        p.scale(scale, scale);
        layer.paint(p, QRectF(0, 0, 40, 30), key, [&](QPainter &q) {
            ++paints;
            drawDisc(q);
        });
    };
    paint(1, 1);
    paint(1, 1);
    paint(2, 1);
    EXPECT_EQ(paints, 2);
    // Scales of 1.1 and 1.2 both round up to 1.25, so only the first of them paints.
    paint(2, 1.1); // the next quarter step up
    paint(2, 1.2); // still within it
    EXPECT_EQ(paints, 3);
    // Turned, the layer is resampled rather than painted again.
    QPainter p(&image);
    p.rotate(5);
    p.scale(1.2, 1.2);
    layer.paint(p, QRectF(0, 0, 40, 30), 2, [&](QPainter &) { ++paints; });
    EXPECT_EQ(paints, 3);
}
