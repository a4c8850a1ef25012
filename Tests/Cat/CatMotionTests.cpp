#include "Overlay/Cat/DesktopMonitor.h"
#include "Overlay/Cat/MirraCatArt.h"
#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardScene.h"
#include "Overlay/Cat/MirraPothosShelfScene.h"
#include "Overlay/Cat/StorybookTagShape.h"

#include "ImageDifference.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velmo;
using namespace velmo::test;

namespace {

using Tag = MirraHangingTagOverlayView;
constexpr double kPi = std::numbers::pi;

QImage drawn(const std::function<void(QPainter &)> &draw)
{
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(120, 130);
    draw(p);
    return image;
}

// As a reader sees a picture: at a quarter of its size, where a shade of
// softness or a fraction of a pixel apart no longer shows.
QImage seen(const QImage &image)
{
    return image.scaled(image.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TEST(HangingTagMotion, TapCycleFollowsItsTable)
{
    struct Row {
        double t;
        double pawLift, sparkle, angle;
    };
    auto sway = [](double t) { return 0.75 * std::sin(1.25 * t); };
    auto kick = [](double v) { return -6.6 * std::exp(-1.35 * v) * std::sin(4.6 * v); };
    const Row rows[] = {
        {-3, 0, 0, 0},                                             // a clock set back behaves as the entrance
        {0, 0, 0, 0},
        {0.3, 0, 0, sway(0.3) + 3.2 * std::exp(-0.84) * std::sin(1.56)}, // the drop-in swing
        {0.75 + 0.21, 0.5, 0, sway(0.96)},                         // half way up (smoothstep of 0.5)
        {0.75 + 0.47, 1, std::sin(kPi * 0.09 / 0.44), sway(1.22) + kick(0.07)}, // fully up, struck
        {0.75 + 0.6, 1 - 0.0741, 1, sway(1.35) + kick(0.2)},        // sparkle at its brightest
        {0.75 + 1.0, 0, 0, sway(1.75) + kick(0.6)},                // paw down, the tag still swings
        {0.75 + 4.4 + 0.47, 1, std::sin(kPi * 0.09 / 0.44), sway(5.62) + kick(0.07)}, // the next cycle
    };
    for (const Row &row : rows) {
        const Tag::TagPawMotion m = Tag::motionSinceEntrance(row.t);
        EXPECT_NEAR(m.pawLift, row.pawLift, 1e-3) << row.t;
        EXPECT_NEAR(m.tapSparkle, row.sparkle, 1e-9) << row.t;
        EXPECT_NEAR(m.tagAngle, row.angle, 1e-9) << row.t;
    }
    // The first swing after a strike goes to negative angles.
    EXPECT_LT(Tag::motionSinceEntrance(0.75 + 0.6).tagAngle - 0.75 * std::sin(1.25 * 1.35), -3);
}

TEST(HangingTagMotion, EyesFollowTheTagAndThePaw)
{
    const QPointF preview = Tag::eyeLookOffset(Tag::kPreviewMotion);
    EXPECT_NEAR(preview.x(), 1.788, 1e-9);
    EXPECT_NEAR(preview.y(), -1.7, 1e-9);
    EXPECT_EQ(Tag::eyeLookOffset({0, 0, 0}), QPointF(1.5, -1.4));
}

TEST(HangingTagShape, BevelsShrinkOnASmallTagSoTheyNeverOverlap)
{
    struct Row {
        QRectF rect;
        double bevel, radius;
    };
    const Row rows[] = {
        {QRectF(0, 0, 444, 234), 24, 16}, // as given
        {QRectF(0, 0, 100, 234), 20, 16}, // narrower than five bevels: 0.2 of the width
        {QRectF(0, 0, 444, 60), 15, 12},  // lower than four bevels: 0.25 of the height; radius 0.2 of it
    };
    for (const Row &row : rows) {
        const QPainterPath path = StorybookTagShape{24, 16}.path(row.rect);
        EXPECT_EQ(path.elementAt(0), QPointF(row.bevel, 0)) << row.rect.width();
        EXPECT_EQ(path.elementAt(2), QPointF(row.rect.width(), row.bevel)) << row.rect.width();
        EXPECT_EQ(path.elementAt(3), QPointF(row.rect.width(), row.rect.height() - row.radius)) << row.rect.width();
        EXPECT_EQ(path.boundingRect(), row.rect);
    }
}

TEST(KeyboardMotion, CatTrotsHopsOnSitsAndTrotsOff)
{
    struct Row {
        double p, bounce;
        double x, y;
    };
    const Row rows[] = {
        {-0.5, 0, 24, 84},                                  // never further left than the start
        {0, 0, 24, 84},
        {0.5, 0, 24 + 127, 84},
        {0.88, 0, 24 + 254 * 0.88, 84 - 26},                // top of the arrival hop
        {1, 0, 278, 84},                                    // seated, no hop
        {1, 5.5, 278, 89.5},                                // pushed down with the keys
        {1.11, 0, 278 + 340 * 0.11, 84 - 18},               // top of the hop off
        {1.5, 0, 278 + 170, 84},
        {1.82, 0, 556.8, 84},                               // gone to the right
    };
    for (const Row &row : rows) {
        const QPointF at = MirraKeyboardScene::catPosition(row.p, row.bounce);
        EXPECT_NEAR(at.x(), row.x, 1e-9) << row.p;
        EXPECT_NEAR(at.y(), row.y, 1e-9) << row.p;
    }
    // The loaf is drawn only while seated and not yet past the first steps off.
    EXPECT_TRUE(MirraKeyboardScene::drawsLoaf({0, 1, 0, true}));
    EXPECT_TRUE(MirraKeyboardScene::drawsLoaf({0, 1.04, 0, true}));
    EXPECT_FALSE(MirraKeyboardScene::drawsLoaf({0, 1.06, 0, true}));
    EXPECT_FALSE(MirraKeyboardScene::drawsLoaf({0, 1, 0, false}));
}

TEST(CodeScreen, IndentsTakeTheirWidthAndTheCursorBlinksWithTheSine)
{
    // Line 2 starts with an indent of 16: its first bar lies 16 + 8 past line 1's.
    const QList<QRectF> first = DesktopMonitor::codeBars(0), second = DesktopMonitor::codeBars(1);
    ASSERT_EQ(first.size(), 3);
    ASSERT_EQ(second.size(), 3);
    EXPECT_DOUBLE_EQ(second[0].left() - first[0].left(), 16 + 8);
    EXPECT_DOUBLE_EQ(first[1].left() - first[0].right(), 8);
    EXPECT_DOUBLE_EQ(second[0].width(), 56);
    EXPECT_EQ(DesktopMonitor::codeBars(3).size(), 2);
    EXPECT_GT(DesktopMonitor::codeBars(1)[0].top(), first[0].top());

    EXPECT_FALSE(DesktopMonitor::isCursorLit(0));
    EXPECT_TRUE(DesktopMonitor::isCursorLit(kPi / 14));
    EXPECT_FALSE(DesktopMonitor::isCursorLit(kPi / 7 + 0.1));
    // The meeting card grows in from 0.97 about the screen's centre.
    const QTransform grown = DesktopMonitor::cardTransform(0);
    EXPECT_NEAR(grown.m11(), 0.97, 1e-12);
    EXPECT_EQ(grown.map(DesktopMonitor::kScreen.center() - DesktopMonitor::kScreen.topLeft()),
              DesktopMonitor::kScreen.center());
    EXPECT_EQ(DesktopMonitor::cardTransform(1).map(QPointF(0, 0)), DesktopMonitor::kScreen.topLeft());
}

TEST(NapZzz, LettersClimbSwayAndFadeAThirdOfACycleApart)
{
    const QPointF origin = MirraPothosShelfScene::kNapZzzOrigin;
    struct Row {
        double time;
        int letter;
        double x, y, opacity;
    };
    // One cycle lasts 1 / 0.42 s; a quarter of it puts "z" at its widest sway.
    const double quarter = 0.25 / 0.42;
    const Row rows[] = {
        {0, 0, 170, 92, 0},
        {quarter, 0, 170 + 5, 92 - 11, 0.85 * std::sin(kPi / 4)},
        {0, 1, 170 + 14 + 5 * std::sin(2 * kPi * 0.33), 92 - 44 * 0.33, 0.85 * std::sin(kPi * 0.33)},
        {0, 2, 170 + 30 + 5 * std::sin(2 * kPi * 0.66), 92 - 44 * 0.66, 0.85 * std::sin(kPi * 0.66)},
        {-quarter, 0, 170 - 5, 92 + 11, -0.85 * std::sin(kPi / 4)}, // before 2001 the fraction keeps its sign
    };
    for (const Row &row : rows) {
        const MirraPothosShelfScene::Letter l = MirraPothosShelfScene::napZzz(row.time, origin).at(row.letter);
        EXPECT_NEAR(l.centre.x(), row.x, 1e-9) << row.time << " " << row.letter;
        EXPECT_NEAR(l.centre.y(), row.y, 1e-9) << row.time << " " << row.letter;
        EXPECT_NEAR(l.opacity, row.opacity, 1e-9) << row.time << " " << row.letter;
    }
    const QList<MirraPothosShelfScene::Letter> letters = MirraPothosShelfScene::napZzz(0, origin);
    EXPECT_EQ(letters[0].text, QStringLiteral("z"));
    EXPECT_EQ(letters[2].text, QStringLiteral("Z"));
    EXPECT_EQ(letters[2].fontSize, 22);
}

TEST(MirraDrawing, ClampsPawLiftStretchAndGaze)
{
    const MirraCatArt::Inks inks = MirraCatArt::inks(3.1);
    const double time = 1.0; // eyes open
    ASSERT_FALSE(MirraCatArt::isBlinking(time));
    auto paw = [&](double lift, QPointF look) {
        return drawn([&](QPainter &p) { MirraCatArt::drawSittingPawTap(p, time, lift, look, inks.ink, inks.thinInk); });
    };
    EXPECT_EQ(maxDifference(paw(1.6, {}), paw(1, {})), 0);
    EXPECT_EQ(maxDifference(paw(-0.5, {}), paw(0, {})), 0);
    EXPECT_GT(maxDifference(paw(0.5, {}), paw(0, {})), 0);
    EXPECT_EQ(maxDifference(paw(0, {9, -9}), paw(0, {1.8, -1.6})), 0);
    EXPECT_GT(maxDifference(paw(0, {1.8, -1.6}), paw(0, {})), 0);

    auto stretch = [&](double s) {
        return drawn([&](QPainter &p) { MirraCatArt::drawStretching(p, time, s, inks.ink, inks.thinInk); });
    };
    EXPECT_EQ(maxDifference(stretch(2), stretch(1)), 0);
    EXPECT_EQ(maxDifference(stretch(-1), stretch(0)), 0);

    // Asleep, the eyes stay shut whether or not it is time to blink.
    auto head = [&](double t, bool asleep) {
        return drawn([&](QPainter &p) {
            MirraCatArt::drawMirraHead(p, {}, t, asleep, 0, {}, 0, inks.ink, inks.thinInk);
        });
    };
    EXPECT_TRUE(MirraCatArt::isBlinking(3.9));
    EXPECT_FALSE(MirraCatArt::isBlinking(3.7));
    EXPECT_EQ(maxDifference(head(1, true), head(3.9, true)), 0);
    EXPECT_EQ(maxDifference(head(3.9, false), head(3.9, true)), 0);
    EXPECT_GT(maxDifference(head(1, false), head(1, true)), 0);
}

TEST(MirraDrawing, AKeptFaceLooksAsOneDrawnInPlaceWhileEyesAndTwitchingEarsAreDrawnAnew)
{
    const MirraCatArt::Inks inks = MirraCatArt::inks(3.1);
    const double time = 1.0; // eyes open
    auto head = [&](MirraCatArt::HeadLayers *kept, double tilt, double twitch, QPointF look) {
        return drawn([&](QPainter &p) {
            // As a scene host paints.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.scale(1.6, 1.6);
            MirraCatArt::drawMirraHead(p, QPointF(0.3, -20.6), time, false, twitch, look, tilt, inks.ink,
                                       inks.thinInk, kept);
        });
    };
    for (const double tilt : {-4.5, -9.7}) {
        MirraCatArt::HeadLayers face;
        head(&face, tilt, 0, {});
        ASSERT_TRUE(face.face.isCached() && face.ears.isCached());
        // Resampled once more than a drawing in place, its thin lines come
        // out a shade softer and a fraction of a pixel apart: alike as a
        // reader sees them, a few pixels across.
        const QImage inPlace = head(nullptr, tilt, 0, {1.2, -0.8}), kept = head(&face, tilt, 0, {1.2, -0.8});
        EXPECT_EQ(pixelsApart(seen(inPlace), seen(kept), 32), 0) << tilt;
        EXPECT_LT(pixelsApart(inPlace, kept, 32), 1000) << tilt;
        EXPECT_GT(maxDifference(kept, head(&face, tilt, 0, {-1.5, 1.2})), 0) << "the eyes look about";
        // Twitching, the ears are drawn in place behind the same kept face.
        const QImage twitching = head(&face, tilt, 5, {});
        EXPECT_EQ(pixelsApart(seen(twitching), seen(head(nullptr, tilt, 5, {})), 32), 0) << "the ears twitch";
        EXPECT_GT(pixelsApart(twitching, head(&face, tilt, 0, {}), 32), 20) << "the ears moved";
    }
}

TEST(MirraDrawing, AKeptLoafLooksAsOneDrawnInPlaceWhileSheBreathes)
{
    const MirraCatArt::Inks inks = MirraCatArt::inks(3.2);
    auto loaf = [&](MirraCatArt::LoafLayers *kept, double time) {
        return drawn([&](QPainter &p) {
            // As the shelf scene draws her, on a host a little larger than its design.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.scale(1.3 * 1.15, 1.3 * 1.15);
            MirraCatArt::drawLoaf(p, time, true, 0.45, inks.ink, inks.thinInk, kept);
        });
    };
    MirraCatArt::LoafLayers kept;
    // Breathing in and out, her head rises and sinks by a couple of points
    // over paws that stay put.
    for (const double time : {0.2, 0.95, 1.7}) {
        const QImage inPlace = loaf(nullptr, time), fromLayers = loaf(&kept, time);
        EXPECT_EQ(pixelsApart(seen(inPlace), seen(fromLayers), 32), 0) << time;
        EXPECT_LT(pixelsApart(inPlace, fromLayers, 32), 1000) << time;
    }
    EXPECT_TRUE(kept.paws.isCached() && kept.head.face.isCached() && kept.head.ears.isCached());
}
