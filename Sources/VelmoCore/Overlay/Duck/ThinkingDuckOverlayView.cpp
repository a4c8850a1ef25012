/*
 * Shows a meeting reminder as a duck that waddles in from the left, stops and thinks up two dots
 * and a cloud holding the meeting card, then leaves to the right. The entrance and exit set the
 * stage and start animations; painting samples these at scene time t and adds sine motions that
 * run on reference time. At rest, motionBounds() and steppedBounds() report the areas that move.
 * steppedBounds() also chooses the time of the duck's pose, which paintScene() uses for the held
 * duck. The bounds repeat offsets and margins from the painting code, so both must change
 * together.
 */
#include "Overlay/Duck/ThinkingDuckOverlayView.h"

#include "Overlay/Duck/DuckPalette.h"
#include "Overlay/Duck/StorybookDuckDrawing.h"
#include "Overlay/Duck/StorybookInk.h"
#include "Overlay/Duck/ThoughtCloudShape.h"
#include "Overlay/SceneKit/OffscreenLayer.h"
#include "Overlay/SceneKit/Pens.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velmo {

namespace {

using Pal = DuckPalette;

constexpr QSizeF kDuckSize(196, 190);
constexpr QSizeF kSparkleSize(58, 48);
// Offset of the resting duck's middle from the middle of the view, in points; negative is to the
// left.
constexpr double kRestX = -268;

// Used for opacities only. Scales take the raw animated value, so a value past 1 shows as extra
// size and not as an opacity out of range.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// How far the standing duck is turned about its feet, in degrees.
double restingTilt(double referenceT) { return 1.6 * std::sin(1.8 * referenceT); }

// The colours run from corner to corner of the given rectangle, so the cloud and each dot show the
// full range at their own size.
QLinearGradient cloudGradient(const QRectF &rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, Pal::cloudLight);
    g.setColorAt(1, Pal::cloudDark);
    return g;
}

} // namespace

// A static preview starts in the finished pose: duck at rest, dots and cloud fully shown.
// Otherwise all is hidden, and the starting x of -780 is replaced by runSizedEntrance() once the
// width is known.
ThinkingDuckOverlayView::ThinkingDuckOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                 SceneCallbacks callbacks, const SceneClock &clock, QObject *parent)
    : SizedEntranceScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_stage(isStaticPreview ? DuckStage::thinking : DuckStage::hidden), m_duckOffsetX(isStaticPreview ? kRestX : -780.0),
      m_duckHopY(0.0), m_dot1Visible(isStaticPreview ? 1.0 : 0.0), m_dot2Visible(isStaticPreview ? 1.0 : 0.0),
      m_cloudVisible(isStaticPreview ? 1.0 : 0.0)
{
}

const CardHeaderTexts &ThinkingDuckOverlayView::headerTexts()
{
    static const CardHeaderTexts texts{QStringLiteral("VELMO \u2022 DON'T FORGET"),
                                       QStringLiteral("VELMO \u2022 OH! STARTING NOW"),
                                       QStringLiteral("VELMO \u2022 TIME FOR A BREAK")};
    return texts;
}

const SceneCard::Style &ThinkingDuckOverlayView::cardStyle()
{
    static const SceneCard::Style style = SceneCard::fullCardStyle(
        {Pal::inkBrown, Pal::inkBrownSoft, Pal::terracotta, Pal::terracottaDeep, Pal::scarfBlue, Pal::scarfBlueDeep,
         Pal::goldAccent, Pal::terracotta, Pal::creamWhite});
    return style;
}

MeetingCard ThinkingDuckOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MeetingCards::full(event, now, headerTexts(), true);
}

// The stage is the current one, whatever t is; the other values are sampled at t.
ThinkingDuckOverlayView::Pose ThinkingDuckOverlayView::pose(double t) const
{
    return {m_stage,
            backdrop(t),
            m_duckOffsetX.value(t),
            m_duckHopY.value(t),
            m_dot1Visible.value(t),
            m_dot2Visible.value(t),
            m_cloudVisible.value(t)};
}

CharacterScene::Scrim ThinkingDuckOverlayView::scrim() const
{
    return {Pal::skyDeep, 0.48, Pal::skyMid, 0.38, 0.44};
}

bool ThinkingDuckOverlayView::isAnimating(double t) const
{
    return SizedEntranceScene::isAnimating(t) || m_duckOffsetX.isAnimating(t) || m_duckHopY.isAnimating(t)
        || m_dot1Visible.isAnimating(t) || m_dot2Visible.isAnimating(t) || m_cloudVisible.isAnimating(t);
}

// True when only the endless bobbing and swaying is left. A newly added animated value must be
// tested here and in isAnimating(), or its motion could fall outside the bounds reported at rest.
bool ThinkingDuckOverlayView::isResting(double t) const
{
    return isSettled(t) && !isEntrancePending() && !m_duckOffsetX.isAnimating(t) && !m_duckHopY.isAnimating(t)
        && !m_dot1Visible.isAnimating(t) && !m_dot2Visible.isAnimating(t) && !m_cloudVisible.isAnimating(t)
        && state() && state()->event();
}

// Follows the layout in paintDuck(), with room for sway and shadow. The stack is 190 + 18 - 14 =
// 194 points high; at rest the result is 260 x 264, from 398 to 138 points left of the view's
// middle and from 17 to 281 below it.
QRectF ThinkingDuckOverlayView::duckReach(double t) const
{
    const QPointF centre(size().width() / 2, size().height() / 2);
    const QPointF stackCentre = centre + QPointF(m_duckOffsetX.value(t), 146 + m_duckHopY.value(t));
    const double stackHeight = kDuckSize.height() + 18 - 14;
    return QRectF(stackCentre.x() - kDuckSize.width() / 2, stackCentre.y() - stackHeight / 2, kDuckSize.width(),
                  stackHeight + 18)
        .adjusted(-32, -32, 32, 20);
}

// Estimates, in points, how far any part of the thinking duck moves between two reference times.
// It adds the drawn motion to the sway, so opposite movements do not cancel out.
double ThinkingDuckOverlayView::duckShift(double fromT, double toT) const
{
    const StorybookDuckDrawing::Motion a = StorybookDuckDrawing::motion(fromT, false, true),
                                       b = StorybookDuckDrawing::motion(toT, false, true);
    // A blink changes the picture without moving anything, so it counts as an endless distance and
    // always passes the one-pixel test in steppedBounds().
    if (a.eyeClosed != b.eyeClosed)
        return std::numeric_limits<double>::infinity();
    // Each value moves the parts it drives by as many design units; the wing
    // and the scarf ride on the body's bob.
    const double drawn = std::max({std::abs(b.leftLift - a.leftLift), std::abs(b.rightLift - a.rightLift),
                                   std::abs(b.headBob - a.headBob),
                                   std::abs(b.bodyBob - a.bodyBob)
                                       + std::max(std::abs(b.wingSwing - a.wingSwing),
                                                  std::abs(b.scarfFlutter - a.scarfFlutter))});
    const double toPoints = std::max(kDuckSize.width() / StorybookDuckDrawing::kDesignSize.width(),
                                     kDuckSize.height() / StorybookDuckDrawing::kDesignSize.height());
    // The sway turns the duck about its feet: its farthest point is a
    // corner of its box.
    const double radius = std::hypot(kDuckSize.width() / 2, kDuckSize.height());
    // The radius is hypot(98, 190), about 214 points, so a tenth of a degree of sway adds about
    // 0.37 points.
    return drawn * toPoints + std::abs(restingTilt(toT) - restingTilt(fromT)) * std::numbers::pi / 180 * radius;
}

std::optional<QList<QRectF>> ThinkingDuckOverlayView::motionBounds(double t) const
{
    // Dropping the pose time makes paintScene() draw the duck live until steppedBounds() picks a
    // new one.
    if (!isResting(t)) {
        m_restingDuckT = std::nullopt;
        return std::nullopt;
    }
    // The card is dereferenced unchecked; isResting() has already required an event.
    const MeetingCard card = *this->card(clock().wallTime());
    const QPointF centre(size().width() / 2, size().height() / 2);
    // The cloud bobs 5 points either way about where it stands at a bob of 0
    // (at reference time 0).
    const QSizeF cardSize = m_card.layout(card).size;
    // These margins are those of the cloud's group in paintScene(). Passing reference time 0 takes
    // the bob out, and the 5 points added above and below put its full range back.
    const QRectF cloud = cardTransform(cardSize, t, 0.0)
                             .mapRect(QRectF(QPointF(0, 0), cardSize).adjusted(-60, -60, 60, 90))
                             .adjusted(0, -5, 0, 5);
    // The dots, each bobbing a few points, with their shadows.
    const QRectF dots = QRectF(centre + QPointF(-180 - 35, 24 - 4 - 35), QSizeF(70, 78 + 8))
                            .united(QRectF(centre + QPointF(-212 - 29, 58 - 3 - 29), QSizeF(58, 66 + 6)));
    // A held duck is left out because steppedBounds() reports it, and only when it has moved far
    // enough to show.
    if (isDuckHeld(t))
        return QList<QRectF>{cloud, dots};
    // The duck sways about its feet and breathes; its shadow lies under it.
    m_restingDuckT = std::nullopt;
    return QList<QRectF>{cloud, dots, duckReach(t)};
}

// Has a side effect although it is const: a non-empty result also records the pose time that the
// next paint must use.
QList<QRectF> ThinkingDuckOverlayView::steppedBounds(double t) const
{
    if (!isDuckHeld(t)) {
        m_restingDuckT = std::nullopt;
        return {};
    }
    const double rt = SceneClock::referenceSeconds(clock().wallTime());
    // The comparison is with the last pose chosen, not the last call, so slow drift adds up until
    // it reaches a device pixel. With no pose yet, the duck is reported at once.
    if (m_restingDuckT && duckShift(*m_restingDuckT, rt) < m_devicePixel)
        return {};
    m_restingDuckT = rt;
    return {duckReach(t)};
}

// Every value is first set to its starting state without animation, so an entrance can follow an
// exit or a half-finished entrance.
void ThinkingDuckOverlayView::runSizedEntrance(double at)
{
    const double w = size().width();
    m_stage = DuckStage::waddlingIn;
    setBackdropVisible(false, std::nullopt, at);
    // Starts fully outside the left edge at any width: at 1440 points the offset is -966.4, so the
    // duck's right side is at -868.4 while the edge is at -720.
    m_duckOffsetX.set(-(0.56 * w + 160));
    m_duckHopY.set(0);
    m_dot1Visible.set(0);
    m_dot2Visible.set(0);
    m_cloudVisible.set(0);

    setBackdropVisible(true, Curve::easeOut(0.42), at);
    m_duckOffsetX.animate(kRestX, Curve::timing(0.22, 0.85, 0.32, 1, 0.72), at);

    // The duck stops and hops up 12 points as the small dot appears, lands as the large one does,
    // and the cloud opens last. Each animation starts at the `due` time it is handed.
    runStages(at, {
                                {0.66,
                                 [this](double due) {
                                     m_stage = DuckStage::thinking;
                                     m_duckHopY.animate(-12, Curve::spring(0.28, 0.55), due);
                                     m_dot1Visible.animate(1, Curve::spring(0.32, 0.65), due);
                                 }},
                                {0.12,
                                 [this](double due) {
                                     m_duckHopY.animate(0, Curve::spring(0.3, 0.68), due);
                                     m_dot2Visible.animate(1, Curve::spring(0.3, 0.68), due);
                                 }},
                                {0.12, [this](double due) { m_cloudVisible.animate(1, Curve::spring(0.44, 0.74), due); }},
                            });
}

void ThinkingDuckOverlayView::runSizedExit(double at)
{
    // Must come first: an entrance stage still waiting could otherwise set the duck back to
    // thinking or open the cloud during the exit.
    cancelStages();
    const double w = size().width();
    m_stage = DuckStage::waddlingOut;
    const Curve shrink = Curve::easeIn(0.22);
    m_cloudVisible.animate(0, shrink, at);
    m_dot2Visible.animate(0, shrink, at);
    m_dot1Visible.animate(0, shrink, at);
    setBackdropVisible(false, Curve::easeIn(0.4), at);
    // Ends beyond the right edge: at a width of 1440 the offset is 1072.8, which puts the duck's
    // left side at 974.8, past the edge at 720.
    m_duckOffsetX.animate(0.62 * w + 180, Curve::timing(0.45, 0, 0.85, 0.25, 0.5), at);
}

QTransform ThinkingDuckOverlayView::cardTransform(const QSizeF &cardSize, double t, double referenceT) const
{
    const double bob = 5 * std::sin(2.2 * referenceT);
    const double scale = 0.45 + 0.55 * m_cloudVisible.value(t);
    const QPointF centre(size().width() / 2, size().height() / 2);
    QTransform transform;
    // Centred on the screen, moved up and right, grown from its bottom-leading corner.
    transform.translate(centre.x() + 82 - cardSize.width() / 2, centre.y() - 92 + bob - cardSize.height() / 2);
    // The later calls act on a point first, so the card's bottom left corner stays fixed while it
    // grows. With a height of 400 and a visibility of 0 the scale is 0.45, and the top edge lies
    // at 220 instead of 0.
    transform.translate(0, cardSize.height());
    transform.scale(scale, scale);
    transform.translate(0, -cardSize.height());
    return transform;
}

// Paints from back to front: cloud, large dot, small dot, duck. Buttons are registered only while
// the cloud is visible.
void ThinkingDuckOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                         HitRegions &hits)
{
    const double t = frame.t, rt = frame.referenceT;
    const MeetingCard card = buildCard(event, frame.now);
    const QPointF centre(frame.size.width() / 2, frame.size.height() / 2);

    // 1. The thought cloud with the card, and sparkles at its upper right.
    const QSizeF cardSize = m_card.layout(card).size;
    const double cloud = clamp01(m_cloudVisible.value(t));
    // The same transform places the painting and the hit regions, so the buttons answer where they
    // are drawn, even as the cloud grows and bobs.
    const QTransform toHost = cardTransform(cardSize, t, rt);
    // Runs between 0.6 and 1 and serves as both size and opacity of the sparkles, so they fade as
    // they shrink.
    const double k = 0.8 + 0.2 * std::sin(4.5 * rt);
    if (cloud > 0.001) {
        painter.save();
        painter.setTransform(toHost, true);
        const QRectF bounds = QRectF(QPointF(0, 0), cardSize).adjusted(-60, -60, 60, 90);
        m_cloudGroup.paint(painter, cloud, bounds, [&](QPainter &p) {
            const QPainterPath shape = thoughtCloudPath(cardSize);
            m_cardShadow.drawShadow(p, shape, withOpacity(Pal::inkBrown, 0.26), 26, QPointF(0, 14));
            const QRectF cloudBounds = QRectF(QPointF(0, 0), cardSize).adjusted(-16, -16, 16, 16);
            m_card.paint(p, card, frame, cloudBounds, [&](QPainter &q) {
                q.fillPath(shape, cloudGradient(QRectF(QPointF(0, 0), cardSize)));
                q.strokePath(shape, StorybookInk::roundPen(Pal::inkBrown, 3.4));
            });
            const QRectF sparkle(cardSize.width() - kSparkleSize.width() - 14, -22, kSparkleSize.width(),
                                 kSparkleSize.height());
            p.save();
            p.setOpacity(p.opacity() * std::clamp(k, 0.0, 1.0));
            // Moves the origin to the middle of the sparkle box for the scaling, so the rays pulse
            // in place.
            p.translate(sparkle.center());
            p.scale(k, k);
            p.translate(-kSparkleSize.width() / 2, -kSparkleSize.height() / 2);
            StorybookDuckDrawing::drawSparkleRays(p, kSparkleSize);
            p.restore();
        });
        painter.restore();
        if (cloud > 0.01)
            m_card.addHitRegions(hits, card, toHost, callbacks());
    }

    // 2-3. The large and the small thought dot.
    paintDot(painter, centre + QPointF(-180, 24 + 4 * std::sin(2.2 * rt - 0.5)), 30, m_dot2Visible.value(t),
             m_dotShadows[0], m_dotGroups[0]);
    // Both dots bob at the cloud's rate but lag it by 0.5 and 1 radian, about 0.23 and 0.45 s, so
    // the movement seems to travel down from the cloud to the duck.
    paintDot(painter, centre + QPointF(-212, 58 + 3 * std::sin(2.2 * rt - 1)), 18, m_dot1Visible.value(t),
             m_dotShadows[1], m_dotGroups[1]);

    // 4. The duck and its shadow.
    m_devicePixel = 1 / OffscreenLayer::pixelRatio(painter);
    // Clearing the held time makes the next held pose differ from it, so an outdated picture is
    // not reused.
    if (!m_restingDuckT || !isDuckHeld(t)) {
        m_heldDuckT = std::nullopt;
        paintDuck(painter, centre, t, rt);
        return;
    }
    if (m_heldDuckT != m_restingDuckT) {
        m_heldDuck.invalidate();
        m_heldDuckT = m_restingDuckT;
    }
    const QRectF reach = duckReach(t);
    // Painted at the held time and not at `rt`, so that the picture shows the very pose
    // steppedBounds() measures from.
    m_heldDuck.paint(painter, reach, OffscreenLayer::subpixelPhase(painter.deviceTransform().map(reach.topLeft())),
                     [&](QPainter &p) { paintDuck(p, centre, t, *m_heldDuckT); });
}

void ThinkingDuckOverlayView::paintDot(QPainter &painter, QPointF centre, double diameter, double visibility,
                                       BlurredShape &shadow, GroupOpacity &group)
{
    const double opacity = clamp01(visibility);
    if (opacity <= 0.001)
        return;
    // Grows from a tenth of its size about its own centre; at a visibility of 0.5 the scale is
    // 0.55.
    const double scale = 0.1 + 0.9 * visibility;
    painter.save();
    painter.translate(centre);
    painter.scale(scale, scale);
    const QRectF rect(-diameter / 2, -diameter / 2, diameter, diameter);
    // motionBounds() repeats these margins: the 30 point dot reaches 15 + 20 = 35 to each side and
    // is 30 + 20 + 28 = 78 high, plus 8 for its bob.
    group.paint(painter, opacity, rect.adjusted(-20, -20, 20, 28), [&](QPainter &p) {
        const QPainterPath circle = StorybookInk::ellipse(rect);
        shadow.drawShadow(p, circle, withOpacity(Pal::inkBrown, 0.22), 8, QPointF(0, 4));
        p.fillPath(circle, cloudGradient(rect));
        p.strokePath(circle, strokePen(Pal::inkBrown, diameter > 24 ? 3.0 : 2.6));
    });
    painter.restore();
}

void ThinkingDuckOverlayView::paintDuck(QPainter &painter, QPointF centre, double t, double rt)
{
    const bool waddling = m_stage == DuckStage::waddlingIn || m_stage == DuckStage::waddlingOut;
    const bool thinking = m_stage == DuckStage::thinking;
    // The waddle uses the same sine of 16 * rt as the feet in motion(), so lean and steps stay
    // together. When it is 1, the left foot is fully up, the tilt is 6.5 degrees and the body is 7
    // points higher.
    const double tilt = waddling ? 6.5 * std::sin(16 * rt) : restingTilt(rt);
    const double stepBob = waddling ? -7 * std::abs(std::sin(16 * rt)) : 0;
    const double shadowWidth = waddling ? 98 : 108;

    // A column of the duck over its shadow, which tucks 14 points under the feet.
    const double stackHeight = kDuckSize.height() + 18 - 14;
    // The hop is left out here and added to the duck alone below, so the shadow stays on the
    // ground.
    const QPointF stackCentre = centre + QPointF(m_duckOffsetX.value(t), 146);
    const double top = stackCentre.y() - stackHeight / 2;
    const QRectF duck(stackCentre.x() - kDuckSize.width() / 2, top, kDuckSize.width(), kDuckSize.height());

    painter.save();
    painter.translate(0, stepBob + m_duckHopY.value(t));
    // Puts the origin at the middle of the duck's bottom edge before rotating, so it sways about
    // its feet.
    painter.translate(duck.center().x(), duck.bottom());
    painter.rotate(tilt);
    painter.translate(-kDuckSize.width() / 2, -kDuckSize.height());
    StorybookDuckDrawing::draw(painter, kDuckSize, rt, waddling, thinking);
    painter.restore();

    const QRectF shadow(stackCentre.x() - shadowWidth / 2, top + kDuckSize.height() - 14, shadowWidth, 18);
    painter.save();
    painter.translate(shadow.center());
    const QRectF local(-shadowWidth / 2, -9, shadowWidth, 18);
    // The two shadow widths have a BlurredShape each, 98 points at index 0 and 108 at index 1.
    m_duckShadows[waddling ? 0 : 1].drawShadow(painter, StorybookInk::ellipse(local),
                                               withOpacity(Pal::inkBrown, 0.28), 4);
    painter.restore();
}

} // namespace velmo
