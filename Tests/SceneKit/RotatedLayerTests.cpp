/*
 * Checks that RotatedLayer draws turned, scaled and moved pictures as QPainter does, that drawing
 * just a picture's inked parts looks like drawing all of it, and that CachedLayer repaints its
 * content for a new key but not for a new angle. The comparisons paint two copies of one
 * background under the same clip and transform and differ only in the draw call. Small tolerances
 * allow for rounding where the drawing is split up.
 */
#include "ImageDifference.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/RotatedLayer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>

#include <algorithm>

using namespace velmo;
using velmo::test::maxDifference;

namespace {

// A card-like picture: a gradient, an outline and a few hard edges.
QImage picture()
{
    QImage image(540, 260, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 540, 260);
    g.setColorAt(0, QColor(255, 248, 230));
    // This end of the gradient is translucent, so the background shows through and wrong blending
    // would change the result.
    g.setColorAt(1, QColor(240, 220, 190, 200));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 60, 40), 3.4));
    p.drawRoundedRect(QRectF(4, 4, 532, 252), 20, 20);
    p.fillRect(QRectF(40, 60, 300, 12), QColor(90, 60, 40));
    p.fillRect(QRectF(40, 100, 7, 120), QColor(200, 70, 50));
    return image;
}

// Counts pixels that differ at all, even by one level. Both pictures must have the same size, as
// `a` alone sets the bounds.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

} // namespace

TEST(RotatedLayer, DrawsTurnedScaledAndMovedPicturesAsQtDoesInOnePass)
{
    const QImage source = picture();
    struct Case {
        const char *name;
        QTransform transform;
        double opacity;
    };
    // The last placement has no turn, only a move by a fraction of a pixel, which still needs
    // smooth sampling. The third combines a turn, a scale and an opacity below 1.
    const Case cases[] = {
        {"banner tilt", QTransform().translate(900.3, 400.6).rotate(1.15), 1},
        {"banked far out", QTransform().translate(300.8, 700.2).rotate(-6), 1},
        {"growing and turning", QTransform().translate(600, 300).rotate(3).scale(0.8, 0.8), 0.6},
        {"gliding sideways", QTransform().translate(120.37, 900), 1},
    };
    // Painted where the host repaints: a clip of several rectangles.
    QRegion clip(QRect(0, 0, 2560, 1440));
    // The two cuts leave a clip of several rectangles. The tilted banner spans about 895 to 1440
    // across and 400 to 671 down, so it crosses both the column at 1000 and the band at 520.
    clip -= QRect(1000, 0, 200, 1440);
    clip -= QRect(0, 520, 2560, 40);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected(1600, 1100, QImage::Format_ARGB32_Premultiplied);
        expected.fill(QColor(120, 160, 200));
        QImage actual = expected;
        for (QImage *image : {&expected, &actual}) {
            QPainter p(image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            p.setClipRegion(clip);
            p.setTransform(c.transform);
            // QPainter takes the opacity from its own state, while RotatedLayer gets it as an
            // argument. Setting it on the painter in both branches could apply it twice.
            if (image == &expected) {
                p.setOpacity(c.opacity);
                p.drawImage(QRectF(QPointF(0, 0), QSizeF(source.size())), source);
            } else {
                RotatedLayer::draw(p, QRectF(QPointF(0, 0), QSizeF(source.size())), source, c.opacity);
            }
        }
        // Qt's own draw, but rasterised a band at a time: where a band ends
        // on the antialiased edge a pixel may round a step apart, no more.
        EXPECT_LE(maxDifference(actual, expected), 8);
        // The check before this limits how far a pixel may be off; this one limits how many may be
        // off at all.
        EXPECT_LE(differingPixels(actual, expected), 4);
        // This pixel is inside the clip but outside each placed picture, so it must keep the
        // background.
        EXPECT_NE(actual.pixel(10, 10), qRgb(0, 0, 0));
    }
}

TEST(RotatedLayer, ACachedLayerTurnedIsNotPaintedAgain)
{
    // Declared outside the loop, since the layer must outlive a frame for its picture to be used
    // again.
    CachedLayer layer;
    int paints = 0;
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    for (int frame = 0; frame < 5; ++frame) {
        QPainter p(&target);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.translate(400, 300);
        p.rotate(1.2 * frame - 2);
        // The rectangle and the key 7 stay the same while the angle runs from -2 to 2.8 degrees,
        // so only the first frame may call this function.
        layer.paint(p, QRectF(-100, -50, 200, 100), 7, [&](QPainter &q) {
            ++paints;
            q.fillRect(QRectF(-100, -50, 200, 100), QColor(200, 60, 40));
        });
    }
    EXPECT_EQ(paints, 1);
    // The turn is about this point, so it lies inside the rectangle at every angle.
    EXPECT_EQ(target.pixelColor(400, 300), QColor(200, 60, 40));
}

namespace {

// A card's content without its paper: lines of ink with empty stretches
// between and around them.
QImage content()
{
    QImage image(540, 260, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(230, 120, 60));
    p.setPen(QPen(QColor(90, 60, 40), 2));
    p.drawRoundedRect(QRectF(28.5, 24.5, 180, 30), 15, 15);
    // The fractional sizes leave faint, partly covered pixels along the edges, which count as ink
    // too.
    p.fillRect(QRectF(30, 80, 400.5, 22), QColor(90, 60, 40, 230));
    p.fillRect(QRectF(30, 140, 250, 10.3), QColor(90, 60, 40, 160));
    p.drawRoundedRect(QRectF(380, 200, 120, 40), 20, 20);
    return image;
}

} // namespace

TEST(RotatedLayer, FindsTheInkedPartsOfAPicture)
{
    const QImage card = content();
    const QList<QRect> parts = RotatedLayer::inkedParts(card);
    // At least 24 empty rows lie between one of the four shapes and the next, so each becomes a
    // part of its own.
    EXPECT_EQ(parts.size(), 4);
    qint64 area = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        area += qint64(parts[i].width()) * parts[i].height();
        // Growing one part by a pixel on each side makes parts that merely touch count as
        // overlapping.
        for (qsizetype j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].adjusted(-1, -1, 1, 1).intersects(parts[j])) << "parts touch";
    }
    EXPECT_LT(area, card.width() * card.height() / 2);
    // Every inked pixel lies in a part, a few transparent pixels in from its edge.
    for (int y = 0; y < card.height(); ++y) {
        for (int x = 0; x < card.width(); ++x) {
            if (qAlpha(card.pixel(x, y)) == 0)
                continue;
            // Shrinking the part by 3 asks for a transparent margin around the ink: in a part
            // whose left edge is at 25, ink may begin at 28. Smooth sampling at the part's border
            // then mixes in nothing but transparent pixels.
            const bool inside = std::any_of(parts.begin(), parts.end(), [&](const QRect &part) {
                return part.adjusted(3, 3, -3, -3).contains(x, y);
            });
            ASSERT_TRUE(inside) << x << ", " << y;
        }
    }

    // A picture inked all over, or nowhere.
    QImage full(200, 100, QImage::Format_ARGB32_Premultiplied);
    full.fill(QColor(20, 30, 40));
    // Where ink reaches the picture's edge there is no room for a margin, and the part ends with
    // the picture.
    EXPECT_EQ(RotatedLayer::inkedParts(full), QList<QRect>{full.rect()});
    full.fill(Qt::transparent);
    EXPECT_TRUE(RotatedLayer::inkedParts(full).isEmpty());
}

TEST(RotatedLayer, DrawingTheInkedPartsLooksAsDrawingTheWholePicture)
{
    const QImage source = content();
    const QList<QRect> parts = RotatedLayer::inkedParts(source);
    const QTransform placements[] = {QTransform().translate(900.3, 400.6).rotate(1.15),
                                     QTransform().translate(300.8, 700.2).rotate(-6).scale(0.9, 0.9),
                                     QTransform().translate(120.37, 900)};
    QRegion clip(QRect(0, 0, 1600, 1100));
    clip -= QRect(1000, 0, 200, 1100);
    for (const QTransform &placement : placements) {
        for (const double opacity : {1.0, 0.6}) {
            QImage whole(1600, 1100, QImage::Format_ARGB32_Premultiplied);
            whole.fill(QColor(120, 160, 200));
            QImage inParts = whole;
            for (QImage *image : {&whole, &inParts}) {
                QPainter p(image);
                p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                p.setClipRegion(clip);
                p.setTransform(placement);
                const QRectF target(QPointF(0, 0), QSizeF(source.size()));
                // The target is the whole picture's rectangle in both calls; the parts only say
                // which areas of the source to draw.
                if (image == &whole)
                    RotatedLayer::draw(p, target, source, opacity);
                else
                    RotatedLayer::draw(p, target, source, parts, opacity);
            }
            // Each part is drawn in bands of its own, which end elsewhere on
            // antialiased edges: a few dozen pixels round a few steps apart.
            EXPECT_LE(maxDifference(whole, inParts), 12);
            EXPECT_LE(velmo::test::pixelsApart(whole, inParts, 2), 64);
        }
    }
}

TEST(RotatedLayer, ACachedLayerPaintedAgainFindsItsNewInk)
{
    // Drawn turned under one key with ink at its left, then under another
    // with ink only at its right: the parts follow the new picture.
    CachedLayer layer;
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (const int key : {1, 2}) {
        // Wiped for each key, so ink from the first pass can't be taken for ink of the second.
        target.fill(Qt::white);
        QPainter p(&target);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.translate(400, 300);
        p.rotate(1.5);
        layer.paint(p, QRectF(-200, -50, 400, 100), key, [&](QPainter &q) {
            q.fillRect(key == 1 ? QRectF(-190, -40, 60, 80) : QRectF(130, -40, 60, 80), QColor(200, 60, 40));
        });
    }
    // The block spans 130 to 190, so 160 is its middle. Turning by 1.5 degrees moves that point
    // about 4 pixels down, well within the block's 40 on either side. Parts kept from the first
    // key would miss this block.
    EXPECT_EQ(target.pixelColor(400 + 160, 300), QColor(200, 60, 40));
    // Where the first key had its ink, the second picture is empty.
    EXPECT_EQ(target.pixelColor(400 - 160, 300), QColor(Qt::white));
}
