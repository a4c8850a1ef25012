#include "ImageDifference.h"
#include "Overlay/SceneKit/InkedOutline.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QRegion>

#include <cmath>

using namespace velmo;
using velmo::test::maxDifference;
using velmo::test::pixelsApart;

namespace {

// A banner-like outline: long, nearly level edges that wave, a notch and
// sharp corners.
QPainterPath banner(double wave)
{
    const double w = 620, h = 220;
    QPainterPath path(QPointF(10, 12 + 3 * std::sin(wave)));
    path.cubicTo(QPointF(0.34 * w, 2 - 7 * std::sin(wave)), QPointF(0.68 * w, 22 + 7 * std::sin(wave + 2)),
                 QPointF(w - 4, 12));
    path.quadTo(QPointF(w - 14, 0.28 * h), QPointF(w - 26, 0.5 * h));
    path.quadTo(QPointF(w - 14, 0.72 * h), QPointF(w - 4, h - 12));
    path.cubicTo(QPointF(0.68 * w, h - 2), QPointF(0.34 * w, h - 22), QPointF(4, h - 12));
    path.lineTo(QPointF(10, 12 + 3 * std::sin(wave)));
    path.closeSubpath();
    return path;
}

struct Placement {
    const char *name;
    double dpr;
    QTransform transform;
};

const Placement kPlacements[] = {
    {"level", 1, QTransform::fromTranslate(40.3, 30.6)},
    {"tilted", 1, QTransform().translate(50, 40).rotate(1.15)},
    {"tilted at twice the pixels", 2, QTransform().translate(50.25, 40.5).rotate(-2)},
};

QImage canvas(double dpr)
{
    QImage image((QSizeF(720, 320) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(150, 185, 215));
    return image;
}

// Pixels the whole stroke inks fully that come out lighter than the ink by
// more than a shade: a gap or a seam where two stretches meet. Elsewhere
// the stretches' edges are flattened a little apart from the whole curve's,
// and differ by a few levels.
int seams(const QImage &whole, const QImage &other, const QColor &ink)
{
    const auto apart = [&](const QColor &c) {
        return std::max({std::abs(c.red() - ink.red()), std::abs(c.green() - ink.green()),
                         std::abs(c.blue() - ink.blue())});
    };
    int count = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x)
            count += apart(whole.pixelColor(x, y)) <= 2 && apart(other.pixelColor(x, y)) > 24;
    }
    return count;
}

const QPen kInk(QColor(74, 48, 30), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

} // namespace

TEST(InkedOutline, AWideOutlineStrokedInStretchesLooksAsOneStroke)
{
    // A wave with its own ends, which keep the pen's caps.
    QPainterPath wave(QPointF(20, 280));
    wave.cubicTo(QPointF(220, 250), QPointF(420, 300), QPointF(660, 270));
    const QPen inks[] = {kInk, QPen(QColor(74, 48, 30), 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin),
                         QPen(QColor(20, 20, 20), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)};
    for (const Placement &c : kPlacements) {
        for (const QPen &ink : inks) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << ink.widthF() << " wide");
            QImage whole = canvas(c.dpr), stretches = whole;
            for (QImage *image : {&whole, &stretches}) {
                QPainter p(image);
                p.setRenderHint(QPainter::Antialiasing);
                p.setTransform(c.transform);
                for (const QPainterPath &path : {banner(0.7), wave}) {
                    if (image == &whole)
                        p.strokePath(path, ink);
                    else
                        InkedOutline::stroke(p, path, ink);
                }
            }
            // Where two stretches meet, a few pixels of the ink's fringe are
            // inked twice; nothing is missing or out of place, corners and
            // ends included, and no seam crosses the ink.
            EXPECT_LE(maxDifference(whole, stretches), 64);
            EXPECT_LT(pixelsApart(whole, stretches, 12), pixelsApart(canvas(c.dpr), whole, 12) / 20);
            EXPECT_EQ(seams(whole, stretches, ink.color()), 0);
        }
    }
}

TEST(InkedOutline, InkThatIsNotOpaqueIsStrokedWhole)
{
    QPen translucent = kInk;
    translucent.setColor(QColor(74, 48, 30, 120));
    QPen dashed = kInk;
    dashed.setStyle(Qt::DashLine);
    for (const QPen &pen : {translucent, dashed}) {
        QImage whole = canvas(1), stretches = whole;
        for (QImage *image : {&whole, &stretches}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(40, 30);
            if (image == &whole)
                p.strokePath(banner(0.2), pen);
            else
                InkedOutline::stroke(p, banner(0.2), pen);
        }
        EXPECT_EQ(whole, stretches);
    }
}

TEST(InkedOutline, AClipUnderTheOutlinesInkLooksAsAnAntialiasedOne)
{
    for (const Placement &c : kPlacements) {
        SCOPED_TRACE(c.name);
        QImage antialiased = canvas(c.dpr), stepped = antialiased;
        for (QImage *image : {&antialiased, &stepped}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing);
            // The host's clip of the frame's moving parts cuts across the banner.
            QRegion frame(QRect(0, 0, 720, 320));
            frame -= QRect(300, 0, 60, 320);
            p.setClipRegion(frame);
            p.setTransform(c.transform);
            if (image == &antialiased)
                p.setClipPath(banner(1.3), Qt::IntersectClip);
            else
                InkedOutline::clip(p, banner(1.3));
            QLinearGradient cream(0, 0, 620, 220);
            cream.setColorAt(0, QColor(255, 246, 226));
            cream.setColorAt(1, QColor(240, 222, 188));
            p.fillRect(QRectF(-10, -10, 640, 240), cream);
            p.resetTransform();
            p.setClipRegion(frame);
            p.setTransform(c.transform);
            p.strokePath(banner(1.3), kInk);
        }
        EXPECT_LE(maxDifference(antialiased, stepped), 8);
    }
}

TEST(InkedOutline, AFrameRepaintingPartOfTheOutlineInksItThereAsAWholeFrameDoes)
{
    // A resting frame repaints a sliver across the banner's left end and a
    // box over its top right corner; stretches that ink neither are left out.
    const QRegion shown = QRegion(0, 0, 90, 320) + QRegion(560, 0, 120, 60);
    for (const Placement &c : kPlacements) {
        SCOPED_TRACE(c.name);
        QImage whole = canvas(c.dpr), part = whole;
        for (QImage *image : {&whole, &part}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setClipRegion(shown);
            p.setTransform(c.transform);
            InkedOutline::stroke(p, banner(0.7), kInk,
                                 image == &part ? std::optional<QRegion>(QTransform::fromScale(c.dpr, c.dpr).map(shown))
                                                : std::nullopt);
        }
        EXPECT_EQ(whole, part);
    }
    // And fewer stretches are stroked: recorded, they take less room.
    QPicture all, some;
    for (QPicture *picture : {&all, &some}) {
        QPainter p(picture);
        p.translate(40, 30);
        InkedOutline::stroke(p, banner(0.7), kInk, picture == &some ? std::optional<QRegion>(shown) : std::nullopt);
    }
    EXPECT_LT(some.size(), all.size() * 2 / 3);
}
