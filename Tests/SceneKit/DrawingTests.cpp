/*
 * Checks the drawing helpers of the scenes: paths, gradients, pens, group opacity, blur, fonts,
 * text, symbols and cached layers. Most cases draw into a small transparent image and then either
 * read a few telling pixels or compare the whole result with a slower, plain Qt drawing of the
 * same thing. The helpers that keep a buffer are drawn repeatedly, to show that the kept result
 * stays right and is made again only when needed. Painters are mostly given their own block so
 * that they end before the image is read.
 */
#include "ImageDifference.h"
#include "Overlay/SceneKit/AngularFill.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/OffscreenLayer.h"
#include "Overlay/SceneKit/RestingLayer.h"
#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneSymbol.h"
#include "Overlay/SceneKit/SceneText.h"
#include "Overlay/SceneKit/SmoothScaler.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <cmath>

using namespace velmo;
using velmo::test::pixelsApart;

namespace {

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The last colour repeats the first, so the colours join up again after a full turn.
const QList<QColor> kPalette{QColor(255, 159, 10), QColor(255, 55, 95), QColor(191, 90, 242), QColor(94, 92, 230),
                             QColor(255, 159, 10)};

} // namespace

TEST(PathBuilderTest, ArcsRunTheWayTheyAreAskedOnScreen)
{
    // From 3 o'clock to 6 o'clock: clockwise on screen passes the lower right,
    // the other way round passes over the top and the left.
    const QPainterPath clockwise =
        PathBuilder().arc({0, 0}, 10, 0, 90, ArcDirection::clockwiseOnScreen).path();
    EXPECT_TRUE(clockwise.controlPointRect().contains(QPointF(7, 7)));
    EXPECT_LT(clockwise.controlPointRect().top(), 0.5);
    EXPECT_GT(clockwise.controlPointRect().left(), -0.5);
    // Half way along a quarter turn is 45 degrees, about (7.07, 7.07). Positive y points down, so
    // this is the lower right.
    EXPECT_NEAR(clockwise.pointAtPercent(0.5).x(), 10 * std::cos(M_PI / 4), 0.05);
    EXPECT_NEAR(clockwise.pointAtPercent(0.5).y(), 10 * std::sin(M_PI / 4), 0.05);

    const QPainterPath other = PathBuilder().arc({0, 0}, 10, 0, 90, ArcDirection::counterClockwiseOnScreen).path();
    // The long way round covers 270 degrees, so a third of its length is 90 degrees and lands on
    // 12 o'clock, at y = -10.
    EXPECT_NEAR(other.pointAtPercent(1.0 / 3.0).y(), -10, 0.1) << "passes 12 o'clock";
    EXPECT_NEAR(other.pointAtPercent(1).y(), 10, 1e-6);
    // A y-up "clockwise" flag runs counter-clockwise on screen.
    EXPECT_EQ(PathBuilder::fromYUpClockwise(true), ArcDirection::counterClockwiseOnScreen);

    // Points come end first, then controls.
    const QPainterPath curve = PathBuilder().move({0, 0}).curve({10, 0}, {0, 10}, {10, 10}).path();
    // Element 0 is the move. Qt stores a cubic as two control points followed by its end, so the
    // end that was passed first turns up as element 3.
    EXPECT_EQ(curve.elementAt(1), QPointF(0, 10));
    EXPECT_EQ(curve.elementAt(3), QPointF(10, 0));
}

TEST(PathBuilderTest, ContinuousCornersEaseIntoStraightEdges)
{
    const QRectF rect(0, 0, 200, 100);
    const QPainterPath path = continuousRoundedRect(rect, 20);
    EXPECT_TRUE(path.contains(QPointF(100, 50)));
    EXPECT_FALSE(path.contains(QPointF(1, 1)));
    EXPECT_TRUE(path.contains(QPointF(100, 0.5))) << "edges stay straight between the corners";
    EXPECT_TRUE(path.contains(QPointF(0.5, 50)));
    // The corner's middle lies on the circle of its radius.
    EXPECT_TRUE(path.contains(QPointF(6.5, 6.5)));
    // With a radius of 20 the corner's circle is centred on (20, 20) and crosses the diagonal at
    // 20 - 20 / sqrt(2), about 5.86. So 6.5 lies inside and 5.2 outside.
    EXPECT_FALSE(path.contains(QPointF(5.2, 5.2)));
    EXPECT_NEAR(path.boundingRect().width(), 200, 1e-6);

    // Too large a radius gives a capsule, never a path that folds over.
    const QPainterPath capsule = continuousRoundedRect(QRectF(0, 0, 100, 30), 40);
    EXPECT_TRUE(capsule.contains(QPointF(15, 15)));
    // At a height of 30 the end caps have a radius of 15. The point (2, 2) is about 18.4 from the
    // cap's centre (15, 15), hence outside.
    EXPECT_FALSE(capsule.contains(QPointF(2, 2)));
    EXPECT_NEAR(capsule.boundingRect().height(), 30, 1e-6);
}

TEST(GradientTest, AngularGradientsRunClockwiseOnScreenFromTheirStart)
{
    QImage image = canvas(100, 100);
    {
        QPainter p(&image);
        // Qt's own conical gradient runs counter-clockwise, so the helper has to reverse the
        // direction for the stops to follow the clock on screen.
        p.fillRect(image.rect(), angularGradient({50, 50}, 0, {{0, Qt::red}, {0.5, Qt::green}, {1, Qt::blue}}));
    }
    // Just clockwise of 3 o'clock (below it) the gradient has barely begun:
    // red. Just counter-clockwise (above it) it is about to end: blue. Half way
    // round, at 9 o'clock, green.
    EXPECT_GT(image.pixelColor(90, 53).red(), 200);
    EXPECT_GT(image.pixelColor(90, 47).blue(), 200);
    EXPECT_GT(image.pixelColor(10, 50).green(), 200);
    // A start of 90 degrees begins straight down.
    {
        QPainter p(&image);
        p.fillRect(image.rect(), angularGradient({50, 50}, 90, {{0, Qt::red}, {1, Qt::blue}}));
    }
    // Clockwise from straight down leads to the left, so the pixel left of the seam has just begun
    // and the one to its right is about to end.
    EXPECT_GT(image.pixelColor(47, 90).red(), 200);
    EXPECT_GT(image.pixelColor(53, 90).blue(), 200);

    const QLinearGradient linear = linearGradient(QRectF(10, 20, 100, 50), {0, 0}, {1, 1}, evenStops({Qt::black, Qt::white}));
    // The unit points are scaled to the rectangle: (1, 1) becomes 10 + 100, 20 + 50.
    EXPECT_EQ(linear.start(), QPointF(10, 20));
    EXPECT_EQ(linear.finalStop(), QPointF(110, 70));
}

TEST(PenTest, DashesAreGivenInPixelsAndStrokesMiterAtTen)
{
    const QPen pen = dashedPen(Qt::black, 4, {12, 6}, 8);
    // Qt measures dashes and their offset in pen widths, so pixels are divided by the width: 12 /
    // 4 = 3, 6 / 4 = 1.5 and, for the offset, 8 / 4 = 2.
    EXPECT_EQ(pen.dashPattern(), (QList<qreal>{3, 1.5}));
    EXPECT_DOUBLE_EQ(pen.dashOffset(), 2);
    EXPECT_DOUBLE_EQ(pen.miterLimit(), 10);
    // Qt expects dash and gap in pairs, so a single 4 px entry at width 2 becomes a dash of 2 and
    // a gap of 2.
    EXPECT_EQ(dashedPen(Qt::black, 2, {4}).dashPattern(), (QList<qreal>{2, 2})) << "an odd list repeats";
    EXPECT_DOUBLE_EQ(strokePen(Qt::black, 3).miterLimit(), 10);
}

TEST(GroupOpacityTest, OverlappingShapesFadeAsOne)
{
    QImage image = canvas(60, 30);
    GroupOpacity group;
    {
        QPainter p(&image);
        group.paint(p, 0.5, QRectF(0, 0, 60, 30), [](QPainter &layer) {
            // The rectangles share x 20 to 40. Faded one by one they would reach 1 - 0.5 * 0.5 =
            // 0.75 there; painted opaque into one layer and faded together they stay at 0.5.
            layer.fillRect(QRectF(0, 0, 40, 30), Qt::white);
            layer.fillRect(QRectF(20, 0, 40, 30), Qt::white);
        });
    }
    EXPECT_NEAR(image.pixelColor(10, 15).alphaF(), 0.5, 0.01);
    EXPECT_NEAR(image.pixelColor(30, 15).alphaF(), 0.5, 0.01) << "the overlap is no darker";

    // At twice the resolution, under a transform, the layer still lands in place.
    QImage hiDpi = canvas(120, 60);
    hiDpi.setDevicePixelRatio(2);
    {
        QPainter p(&hiDpi);
        p.translate(20, 10);
        // The same group is used again with another size and density, so its buffer must adapt. At
        // a ratio of 2 the square covers device pixels 40 to 60 across and 20 to 40 down: (50, 30)
        // is its middle and (30, 10) lies outside.
        group.paint(p, 0.5, QRectF(0, 0, 10, 10), [](QPainter &layer) { layer.fillRect(QRectF(0, 0, 10, 10), Qt::white); });
    }
    EXPECT_NEAR(hiDpi.pixelColor(50, 30).alphaF(), 0.5, 0.01);
    EXPECT_EQ(hiDpi.pixelColor(30, 10).alpha(), 0);
}

TEST(GroupOpacityTest, UnderAClipOnlyTheVisiblePartsArePaintedAndTheyMatchTheWholeGroup)
{
    const auto draw = [](QPainter &layer) {
        layer.setRenderHint(QPainter::Antialiasing);
        layer.setBrush(Qt::white);
        layer.setPen(Qt::NoPen);
        // The fractional positions give soft edges, where a layer shifted by part of a pixel would
        // show up in the comparison.
        layer.drawEllipse(QRectF(3.3, 2.6, 80, 50));
        layer.drawEllipse(QRectF(40.5, 10.2, 60, 40));
    };
    QImage whole = canvas(120, 70);
    {
        QPainter p(&whole);
        p.translate(7, 5);
        GroupOpacity().paint(p, 0.6, QRectF(0, 0, 110, 60), draw);
    }
    // Two strips of a resting frame; the group's buffer holds an older frame.
    const QRegion strips = QRegion(10, 4, 30, 20) | QRegion(70, 30, 40, 25);
    QImage part = canvas(120, 70);
    GroupOpacity group;
    int drawnOutside = 0;
    {
        QPainter p(&part);
        p.translate(7, 5);
        // Leaves red in the group's buffer on purpose. If the next paint did not clear the parts
        // it reuses, the red would show in the strips.
        group.paint(p, 0.3, QRectF(0, 0, 110, 60), [](QPainter &layer) { layer.fillRect(0, 0, 110, 60, Qt::red); });
        // Source mode overwrites instead of blending, which is what lets a transparent fill erase
        // the red. The rectangle starts at -7, -5 because the painter is already translated.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRectF(-7, -5, 120, 70), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The clip is set in the painter's translated coordinates, so the strips, given in canvas
        // pixels, are shifted back first.
        p.setClipRegion(strips.translated(-7, -5));
        group.paint(p, 0.6, QRectF(0, 0, 110, 60), [&](QPainter &layer) {
            draw(layer);
            // What the layer's painter lets through, in the canvas's pixels
            // (the layer starts at the group's corner, 7, 5).
            const QRect reach =
                layer.combinedTransform().mapRect(layer.clipBoundingRect()).toAlignedRect().translated(7, 5);
            // Measured against the rectangle round both strips with 2 px to spare, so the gap
            // between the strips counts as allowed.
            drawnOutside = (QRegion(reach) - strips.boundingRect().adjusted(-2, -2, 2, 2)).isEmpty() ? 0 : 1;
        });
    }
    EXPECT_EQ(drawnOutside, 0) << "the layer is painted only where the frame is repainted";
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Inside the strips each pixel must equal the unclipped drawing exactly; elsewhere it
            // must still be the transparent 0 of the erase.
            const QRgb expected = strips.contains(QPoint(x, y)) ? whole.pixel(x, y) : 0;
            ASSERT_EQ(part.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(BlurTest, BlurSpreadsSymmetricallyAndShadowsAreMadeOnce)
{
    QImage mask(101, 101, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        // The square covers pixels 40 to 60, centred on pixel 50 of 101, so 35 and 65 are equally
        // far from its edges and can be compared for symmetry.
        p.fillRect(QRect(40, 40, 21, 21), Qt::black);
    }
    blurImage(mask, 6);
    auto alpha = [&](int x, int y) { return qAlpha(mask.pixel(x, y)); };
    EXPECT_GT(alpha(50, 50), 150);
    // Blurring lowers even the centre, because the square is small enough for the transparent
    // surroundings to reach it.
    EXPECT_LT(alpha(50, 50), 255);
    EXPECT_GT(alpha(35, 50), 10) << "it spreads beyond the edge";
    EXPECT_NEAR(alpha(35, 50), alpha(65, 50), 2);
    EXPECT_NEAR(alpha(50, 35), alpha(50, 65), 2);
    EXPECT_EQ(alpha(2, 2), 0);

    BlurredShape shadow;
    QPainterPath shape;
    shape.addRect(0, 0, 50, 20);
    QPointF origin;
    // A QImage's cache key changes with its contents, so an equal key shows that the same mask was
    // handed back instead of being blurred again.
    const qint64 first = shadow.mask(shape, 10, 1, &origin).cacheKey();
    // The mask begins well outside the shape, because the blur spreads past its edges; a caller
    // must add this origin when placing it.
    EXPECT_LT(origin.x(), -14);
    EXPECT_EQ(shadow.mask(shape, 10, 1, nullptr).cacheKey(), first) << "kept while nothing changes";
    EXPECT_NE(shadow.mask(shape, 12, 1, nullptr).cacheKey(), first);
}

TEST(BlurTest, AHalfResolutionShadowOnlyMovedLandsOnWholePixelsWhereItWouldBeEnlarged)
{
    // Turned by a hair, the shadow is enlarged to its exact place on every
    // draw; only moved, its enlargement is kept and placed on whole pixels.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 120, 60), 12, 12);
    const QColor colour(90, 60, 40, 61);
    for (const qreal dpr : {1.0, 2.0}) {
        for (const QPointF at : {QPointF(40, 30), QPointF(40.3, 30.7), QPointF(41.55, 29.45)}) {
            QImage moved = canvas(int(300 * dpr), int(200 * dpr)), turned = moved;
            moved.setDevicePixelRatio(dpr);
            turned.setDevicePixelRatio(dpr);
            // Two separate objects, so neither can borrow what the other has kept.
            BlurredShape kept, enlargedEachTime;
            // The image is cleared before each pass, so what is compared comes from the second
            // draw, which can use the kept enlargement.
            for (int draw = 0; draw < 2; ++draw) {
                moved.fill(Qt::transparent);
                QPainter p(&moved);
                p.translate(at);
                kept.drawShadow(p, shape, colour, 24, QPointF(0, 14), 0.5);
            }
            {
                QPainter p(&turned);
                p.translate(at);
                // A ten-thousandth of a degree moves a point 120 px away by about 0.0002 px. That
                // is invisible, yet the transform is no longer a mere translation.
                p.rotate(1e-4);
                enlargedEachTime.drawShadow(p, shape, colour, 24, QPointF(0, 14), 0.5);
            }
            EXPECT_EQ(pixelsApart(moved, turned, 3), 0) << "at " << at.x() << "," << at.y() << " scale " << dpr;
        }
    }
}

TEST(SceneFontsTest, FacesAreTheInstalledOnesSizedInPixels)
{
    const QFont system = SceneFonts::system(15, SceneFonts::Weight::medium);
    EXPECT_EQ(system.pixelSize(), 15);
    // QFontInfo names the face actually matched, where QFont would only repeat the request. The
    // test therefore fails when a font is not installed and Qt falls back to another.
    EXPECT_EQ(QFontInfo(system).family(), QStringLiteral("Inter"));
    EXPECT_EQ(QFontInfo(SceneFonts::rounded(30, SceneFonts::Weight::bold)).family(), QStringLiteral("Quicksand"));
    EXPECT_EQ(QFontInfo(SceneFonts::monospaced(15)).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(QFontInfo(SceneFonts::serif(15)).family(), QStringLiteral("DejaVu Serif"));
    // Qt keeps letter spacing in steps of 1/64 px, so 1.1 does not come back exactly.
    EXPECT_NEAR(SceneFonts::tracked(system, 1.1).letterSpacing(), 1.1, 0.02);
}

TEST(SceneTextTest, WrapsElidesAndKeepsDigitsInEqualCells)
{
    const QFont font = SceneFonts::system(14);
    const QStringList lines = SceneText::wrap(
        QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen"), font, 120, 2);
    ASSERT_EQ(lines.size(), 2);
    // The text needs more than the two lines allowed, so the last one is cut and ends in an
    // ellipsis that must itself fit into the width.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\u2026")));
    EXPECT_LE(SceneText::width(lines[1], font), 120.5);
    EXPECT_EQ(SceneText::wrap(QStringLiteral("short"), font, 120, 2), QStringList{"short"});
    // Markup is text like any other.
    EXPECT_EQ(SceneText::wrap(QStringLiteral("<b>hi</b>"), font, 300, 1), QStringList{"<b>hi</b>"});

    const QString middle = SceneText::elideMiddle(QStringLiteral("https://meet.example.com/a-very-long-room-name"), font, 150);
    EXPECT_TRUE(middle.startsWith(QStringLiteral("https")));
    EXPECT_TRUE(middle.endsWith(QStringLiteral("name")));
    EXPECT_TRUE(middle.contains(QStringLiteral("\u2026")));

    const QFont rounded = SceneFonts::rounded(15, SceneFonts::Weight::bold);
    // In a proportional face 1 is usually narrower than 0. With equal cells both strings measure
    // the same, so a countdown does not shift as its digits change.
    EXPECT_DOUBLE_EQ(SceneText::tabularWidth(QStringLiteral("In 11:11"), rounded),
                     SceneText::tabularWidth(QStringLiteral("In 00:00"), rounded));
}

TEST(SceneSymbolTest, EveryNamedSymbolHasAFilledShapeInItsBox)
{
    for (const char *name : {"clock", "clock.fill", "video.fill", "mappin.and.ellipse", "clock.arrow.circlepath",
                             "pawprint.fill", "bird.fill", "envelope.fill", "envelope.open.fill", "newspaper.fill",
                             "airplane", "cup.and.saucer.fill"}) {
        const std::optional<SceneSymbol> symbol = sceneSymbolNamed(QString::fromLatin1(name));
        ASSERT_TRUE(symbol.has_value()) << name;
        // Names must survive the way to the enum and back, which would catch two symbols sharing
        // one name.
        EXPECT_EQ(sceneSymbolName(*symbol), QString::fromLatin1(name));
        const QRectF box(10, 10, 40, 40);
        const QRectF bounds = sceneSymbolPath(*symbol, box).boundingRect();
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(bounds)) << name;
        // At least 480 of the box's 1600 square units. This measures the bounding rectangle, so it
        // catches a symbol that is empty or far too small, not one with holes.
        EXPECT_GT(bounds.width() * bounds.height(), 0.3 * 40 * 40) << name;
    }
    EXPECT_FALSE(sceneSymbolNamed(QStringLiteral("nonexistent")).has_value());

    // clock.fill is a filled disc with its hands cut out.
    QImage image = canvas(40, 40);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawSceneSymbol(p, SceneSymbol::clockFill, QRectF(0, 0, 40, 40), Qt::white);
    }
    EXPECT_EQ(image.pixelColor(20, 36).alpha(), 255);
    // The pixel lies 8 above the centre, on the upright hand; the limit of 60 leaves room for the
    // hand's soft edges.
    EXPECT_LT(image.pixelColor(20, 12).alpha(), 60) << "the minute hand is a cut-out";
}

TEST(AngularFillTest, TurnsTheColoursAsAnAngularGradientDoesAtEveryStart)
{
    QImage mask(120, 80, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(continuousRoundedRect(QRectF(10, 8, 100, 64), 14), Qt::black);
    }
    // Deliberately off the shape's own middle at (60, 40), so a fill that turned about the mask's
    // centre would not match.
    const QPointF centre(57.5, 41);
    AngularFill fill;
    fill.setMask(mask, centre);
    fill.setStops(evenStops(kPalette));
    // 725 is two full turns and 5 degrees, so the start angle has to wrap round. The mask and
    // stops are set once and serve every angle.
    for (const double start : {0.0, 37.5, 90.0, 200.0, 359.0, 725.0}) {
        QImage expected = canvas(120, 80);
        {
            QPainter p(&expected);
            p.fillRect(expected.rect(), angularGradient(centre, start, evenStops(kPalette)));
            // Keeps the gradient only where the mask is opaque, and in proportion along its soft
            // edge, which gives the reference picture.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, mask);
        }
        // Only along the seam, where the last colour meets the first, may a
        // pixel fall on the other side.
        EXPECT_LT(pixelsApart(fill.render(start), expected, 3), 12) << start;
        EXPECT_EQ(pixelsApart(fill.render(start), expected, 40), 0) << start;
    }
}

TEST(SmoothScalerTest, EnlargesAsQtsSmoothDrawingDoesOnTheDevicesPixels)
{
    // A blurred blob with a transparent margin, as glows are made.
    QImage source = canvas(40, 30);
    {
        QPainter p(&source);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(200, 80, 160, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(8, 6, 24, 18));
    }
    blurImage(source, 2.5);
    struct Case {
        QRectF target;
        double opacity;
        qreal dpr;
    };
    // The cases cover a whole-pixel enlargement by 4, a fractional position with opacity, a target
    // smaller than the source, and a ratio of 2, where 80 by 60 means 160 by 120 device pixels.
    for (const Case &c : {Case{{10, 12, 160, 120}, 1.0, 1.0}, Case{{13.3, 9.6, 151.2, 113.4}, 0.55, 1.0},
                          Case{{20, 15, 35, 26}, 1.0, 1.0}, Case{{7.25, 5.5, 80, 60}, 0.8, 2.0}}) {
        QImage expected = canvas(400, 300), actual = canvas(400, 300);
        expected.setDevicePixelRatio(c.dpr);
        actual.setDevicePixelRatio(c.dpr);
        {
            QPainter p(&expected);
            p.setOpacity(c.opacity);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Qt's smooth drawing is the reference, so the scaler may differ in method but not
            // visibly in result.
            p.drawImage(c.target, source, QRectF(0, 0, 40, 30));
        }
        {
            QPainter p(&actual);
            SmoothScaler().draw(p, c.target, source, c.opacity);
        }
        EXPECT_EQ(pixelsApart(actual, expected, 4), 0) << c.target.width() << " at " << c.dpr;
    }
}

TEST(RestingLayerTest, AtRestTheCopyMatchesDrawingInPlaceAndMovedItFollows)
{
    int drawings = 0;
    const auto draw = [&](QPainter &p) {
        ++drawings;
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(continuousRoundedRect(QRectF(0, 0, 60, 40), 9), QColor(30, 30, 36, 200));
        p.setPen(strokePen(Qt::white, 1.5));
        p.drawLine(QPointF(8, 20.5), QPointF(52, 20.5));
    };
    // Two units wider than the 60 by 40 panel on every side, so its antialiased edges are not cut
    // off in the copy.
    const QRectF bounds(-2, -2, 64, 44);
    const QPointF rest(31.3, 17.6); // where the group rests, by a fraction off the pixel grid
    RestingLayer layer;
    const auto paint = [&](QPointF at, double scale) {
        QImage image = canvas(140, 100);
        QPainter p(&image);
        p.translate(at);
        p.scale(scale, scale);
        // The phase is taken from the resting place, not from the current one. The picture is thus
        // made for the pixel fractions it will have at rest, and stays the same while the group is
        // still moving.
        layer.paint(p, bounds, OffscreenLayer::subpixelPhase(rest + bounds.topLeft()), draw);
        return image;
    };
    QImage direct = canvas(140, 100);
    {
        QPainter p(&direct);
        p.translate(rest);
        draw(p);
    }
    EXPECT_EQ(pixelsApart(paint(rest, 1), direct, 1), 0);
    EXPECT_EQ(pixelsApart(paint(rest, 1), direct, 1), 0);
    // The direct drawing above counts as one of the two, so the pair of paints added only one.
    EXPECT_EQ(drawings, 2) << "drawn once, then copied";

    // Rising and growing into place, the same picture is resampled.
    const QImage moving = paint(rest + QPointF(0, 9.4), 0.9);
    EXPECT_EQ(drawings, 2);
    // The origin is now at about (31.3, 27) and the panel is scaled by 0.9, so it reaches from y
    // 27 to 63. The pixel (61, 44) is near its middle, while y = 10 in the next check is well
    // above it.
    EXPECT_GT(qAlpha(moving.pixel(QPoint(31 + 30, 17 + 9 + 18))), 150);
    EXPECT_EQ(qAlpha(moving.pixel(QPoint(31 + 30, 10))), 0);
    layer.invalidate();
    // After invalidate even the same place and scale must draw afresh, which is how changed
    // content gets into the copy.
    paint(rest, 1);
    EXPECT_EQ(drawings, 3);
}
