/*
 * Checks the dog's motion formulas at chosen times and then the painted poses pixel by pixel. The
 * motion tests pick times at which a sine is 0 or 1, so the expected numbers can be worked out by
 * hand. The painting test draws a pose through drawPose and reads it back through at, which must
 * use the same origin and scale. The head positions for most poses come from the motion functions
 * at the time being drawn, so the colour probes follow the head.
 */
#include "Overlay/Dog/TobbinDogArt.h"
#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/Pens.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace velmo;

namespace {

constexpr double kPi = std::numbers::pi;

// Compares each coordinate on its own. The default tolerance only absorbs floating-point rounding,
// so a real change to a formula still fails.
void expectPoint(QPointF actual, QPointF expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// A pose drawn at 2x around the middle of a 360 x 300 picture.
QImage drawPose(const std::function<void(QPainter &, const QPen &, const QPen &)> &draw)
{
    QImage image(360, 300, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Filling it also gives the check for unpainted corners
    // an alpha of 0 to find.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The dog's origin lands on pixel (180, 150). Translating before scaling keeps that offset in
    // pixels; the other order would double it.
    p.translate(180, 150);
    p.scale(2, 2);
    const QPen ink = TobbinDogArt::inkPen(3.1);
    const QPen thin = TobbinDogArt::inkPen(2);
    draw(p, ink, thin);
    // Ends painting before the image leaves the function, so no painter is still active on it when
    // the caller reads it.
    p.end();
    return image;
}

QColor at(const QImage &image, QPointF dog) // a point of the dog's own coordinates
{
    // Repeats the transform of drawPose, so both must change together. The floating nose at (34.5,
    // -14.8) gives (249, 120.4), read at pixel (249, 120). Only x from about -90 to 89 and y from
    // about -75 to 74 fall inside the picture.
    return image.pixelColor(int(std::lround(180 + 2 * dog.x())), int(std::lround(150 + 2 * dog.y())));
}

void expectColour(const QColor &actual, const QColor &expected, int tolerance, const char *what)
{
    // Full opacity is required exactly, so a probe that lands on an antialiased outer edge or on
    // bare background fails even if its colour is close.
    EXPECT_EQ(actual.alpha(), 255) << what;
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << what;
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << what;
}

} // namespace

TEST(TobbinDogArt, BlinksForATenthAndAHalfEveryFourPointTwoSeconds)
{
    // The times sit close to both ends of the closed span: open at 4.0, closed at 4.03 and 4.19,
    // open again at 4.21. 12.43 is two periods of 4.2 plus 4.03, and 42.0 is ten periods. A
    // negative time must not wrap into the blink: -0.1 would become 4.1 and count as closed.
    const std::pair<double, bool> cases[] = {{0, false},    {4.0, false},  {4.03, true},
                                             {4.19, true},  {4.21, false}, {12.43, true},
                                             {-0.1, false}, {-4.1, false}, {42.0 + 4.1, true}};
    for (const auto &[t, closed] : cases)
        EXPECT_EQ(TobbinDogArt::eyesClosed(t), closed) << t;
}

TEST(TobbinDogArt, FloatingAndTrottingMoveByTheirFormulas)
{
    // t = 0: every sine is 0.
    const TobbinDogArt::FloatingMotion still = TobbinDogArt::floatingMotion(0);
    EXPECT_DOUBLE_EQ(still.tailAngle, -12);
    EXPECT_EQ(still.footX, (std::array<double, 4>{-32, -16, 20, 34}));
    EXPECT_DOUBLE_EQ(still.headTilt, 0);
    // sin(4.5 t) = 1.
    const TobbinDogArt::FloatingMotion kick = TobbinDogArt::floatingMotion(kPi / 9);
    // From rest the feet move by +4, -4, -5 and +5, so the two feet of each pair go opposite ways.
    EXPECT_NEAR(kick.footX[0], -28, 1e-9);
    EXPECT_NEAR(kick.footX[1], -20, 1e-9);
    EXPECT_NEAR(kick.footX[2], 15, 1e-9);
    EXPECT_NEAR(kick.footX[3], 39, 1e-9);

    // sin(10.5 t) = 1: the body at its lowest bob, the stride at its widest.
    const TobbinDogArt::TrottingMotion stride = TobbinDogArt::trottingMotion(kPi / 21);
    EXPECT_NEAR(stride.bob, -3, 1e-9);
    EXPECT_NEAR(stride.swing, 9.5, 1e-9);
    // The index is not the order from left to right: here footX[2] at 25.5 is beyond footX[3] at
    // 18.5.
    EXPECT_NEAR(stride.footX[0], -39.5, 1e-9);
    EXPECT_NEAR(stride.footX[1], -4.5, 1e-9);
    EXPECT_NEAR(stride.footX[2], 25.5, 1e-9);
    EXPECT_NEAR(stride.footX[3], 18.5, 1e-9);
    expectPoint(stride.head, {34, -25});
    EXPECT_NEAR(stride.headTilt, 2.5, 1e-9);
    EXPECT_DOUBLE_EQ(TobbinDogArt::trottingMotion(0).tailAngle, -14);

    const TobbinDogArt::SittingMotion sit = TobbinDogArt::sittingMotion(kPi / 4.8);
    // π/4.8 is a quarter turn at 2.4 rad/s, where the breath peaks. The 1.54 in the head's height
    // is 1.1 times this 1.4.
    EXPECT_NEAR(sit.breath, 1.4, 1e-9);
    expectPoint(sit.head, {6, 1.54 - 32});
}

TEST(TobbinDogArt, PlayBowFollowsTheBowAmount)
{
    struct Case {
        double bowAmount, bow;
        bool stand, verticalToes;
        QPointF farPaw;
        double nearPawX;
    };
    // The amount is clamped to 0 to 1, so -0.5 acts as 0 and 1.3 as 1. The paws then move in a
    // straight line: the far one is at (24 + 40 bow, 46 - 3 bow) and the near one at 31 + 43 bow,
    // so 0.4 gives (40, 44.8) and 48.2. The front legs stop standing by 0.05, while the toe lines
    // stay vertical there and have changed by 0.4.
    const Case cases[] = {
        {-0.5, 0, true, true, {24, 46}, 31},
        {0, 0, true, true, {24, 46}, 31},
        {0.05, 0.05, false, true, {26, 45.85}, 33.15},
        {0.4, 0.4, false, false, {40, 44.8}, 48.2},
        {1, 1, false, false, {64, 43}, 74},
        {1.3, 1, false, false, {64, 43}, 74},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bowAmount);
        const TobbinDogArt::PlayBowMotion m = TobbinDogArt::playBowMotion(0, c.bowAmount);
        EXPECT_DOUBLE_EQ(m.bow, c.bow);
        EXPECT_EQ(m.frontLegsStand, c.stand);
        EXPECT_EQ(m.verticalToeLines, c.verticalToes);
        expectPoint(m.farPaw, c.farPaw);
        EXPECT_NEAR(m.nearPawX, c.nearPawX, 1e-9);
        // At t = 0 the breath and the wiggle are 0.
        expectPoint(m.head, {36, 22 * c.bow - 20});
        expectPoint(m.tailOrigin, {-42, 2 - 24 * c.bow});
        EXPECT_NEAR(m.tailAngle, -14 + 32 * c.bow, 1e-9);
    }
    // The wiggle only above 0.7, at full strength 1.8 at a full bow.
    const double peak = kPi / 2 / 6.5;
    // Exactly 0 is expected, so 0.7 itself still belongs to the part without a wiggle.
    EXPECT_EQ(TobbinDogArt::playBowMotion(peak, 0.7).wiggle, 0);
    EXPECT_NEAR(TobbinDogArt::playBowMotion(peak, 1).wiggle, 1.8, 1e-9);
    // The strength grows evenly from 0.7 to 1: (0.85 - 0.7) / 0.3 is half, and half of 1.8 is 0.9.
    EXPECT_NEAR(TobbinDogArt::playBowMotion(peak, 0.85).wiggle, 0.9, 1e-9);
    // A full bow stops the breathing.
    EXPECT_EQ(TobbinDogArt::playBowMotion(kPi / 4.4, 1).breath, 0);
    EXPECT_NEAR(TobbinDogArt::playBowMotion(kPi / 4.4, 0).breath, 1.4, 1e-9);
}

TEST(TobbinDogArt, PosesPaintTheirColoursWhereTheyBelong)
{
    // The pictures are only for looking at. The results of mkpath and save are not checked, so a
    // folder that can't be written does not fail the test.
    const QString folder = QStringLiteral(VELMO_BINARY_DIR "/dog-art");
    QDir().mkpath(folder);
    struct Pose {
        const char *name;
        std::function<void(QPainter &, const QPen &, const QPen &)> draw;
        QPointF head;
        TobbinMouthProp prop;
    };
    const double t = 1.0; // eyes open
    // The lambdas hold t by reference and the heads are computed from the same t. Drawing at one
    // time and probing at another would miss the nose.
    const Pose poses[] = {
        {"floating", [&](QPainter &p, const QPen &i, const QPen &n) { TobbinDogArt::drawFloating(p, t, i, n); },
         QPointF(34, -20), TobbinMouthProp::none},
        {"trotting-paper",
         [&](QPainter &p, const QPen &i, const QPen &n) {
             TobbinDogArt::drawTrotting(p, t, TobbinMouthProp::newspaper, i, n);
         },
         TobbinDogArt::trottingMotion(t).head, TobbinMouthProp::newspaper},
        {"sitting", [&](QPainter &p, const QPen &i, const QPen &n) { TobbinDogArt::drawSittingProud(p, t, i, n); },
         TobbinDogArt::sittingMotion(t).head, TobbinMouthProp::none},
        {"bow-ball",
         [&](QPainter &p, const QPen &i, const QPen &n) {
             TobbinDogArt::drawPlayBow(p, t, 1, TobbinMouthProp::ball, i, n);
         },
         TobbinDogArt::playBowMotion(t, 1).head, TobbinMouthProp::ball},
        {"standing",
         [&](QPainter &p, const QPen &i, const QPen &n) {
             TobbinDogArt::drawPlayBow(p, t, 0, TobbinMouthProp::none, i, n);
         },
         TobbinDogArt::playBowMotion(t, 0).head, TobbinMouthProp::none},
    };
    for (const Pose &pose : poses) {
        SCOPED_TRACE(pose.name);
        const QImage image = drawPose(pose.draw);
        image.save(folder + QLatin1Char('/') + QLatin1String(pose.name) + QStringLiteral(".png"));
        // The nose, a little right of the head's centre when it is tilted by a few degrees at most.
        const QPointF head = pose.head;
        // The tolerance leaves room for shading and blending around the palette colour.
        expectColour(at(image, head + QPointF(0.5, 5.2)), TobbinPalette::noseDark, 40, "nose");
        // The white muzzle beside the nose.
        expectColour(at(image, head + QPointF(-7.5, 5)), TobbinPalette::ruffSnow, 30, "muzzle");
        // Far outside the dog nothing is painted.
        EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);
    }
}
