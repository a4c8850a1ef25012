/*
 * Plays the delivery scene: a pigeon flies in, an envelope opens and the meeting card rises out of
 * it. The entrance and the exit set the stage and start animations on a group of time-driven
 * values; painting, hit regions and motionBounds() read those values at the time they are given.
 * Two times are in use: `t` drives the animations, `referenceT` the endless bobbing, flapping and
 * breathing. Shadows and parts of the bird are painted through members that take a key, which has
 * to change whenever the look of that part does.
 */
#include "Overlay/Pigeon/CarrierPigeonOverlayView.h"

#include "Overlay/Pigeon/AirMailLetterDecorations.h"
#include "Overlay/Pigeon/CarrierPigeonDrawing.h"
#include "Overlay/Pigeon/EnvelopeDrawing.h"
#include "Overlay/Pigeon/PigeonPalette.h"
#include "Overlay/SceneKit/PaintAhead.h"
#include "Overlay/SceneKit/PathBuilder.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = PigeonPalette;
using Stage = CarrierPigeonOverlayView::DeliveryStage;

// The stage's centre lies 44 points below the window's. Burst and pigeon are placed from the
// window's centre instead, so the envelope's scale does not move them.
constexpr double kStageOffsetY = 44;
constexpr QPointF kBurstOffset(0, -140);
constexpr QPointF kRestingPigeon(-176, -186);
// Shared by the letter's shadow and the bounds of the group it is painted in, which must leave
// room for the blur.
constexpr double kLetterShadowRadius = 14;

// The opacities are animated with springs too, which may carry a value past 1 before it settles.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

void paintSeal(QPainter &painter, QPointF centre, double diameter, BlurredShape &shadow)
{
    shadow.drawShadow(painter, circlePath(centre, diameter / 2), withOpacity(Pal::inkBrown, 0.28), 4, QPointF(0, 2));
    EnvelopeDrawing::drawWaxSeal(painter, centre, diameter);
}

} // namespace

// A static preview starts in the state the entrance ends in: letter open, flap at 180, rise -36,
// pigeon at rest. These numbers have to follow the targets in runSizedEntrance(). A live scene
// starts hidden, and its pigeon gets its real starting place there, once the width is known.
CarrierPigeonOverlayView::CarrierPigeonOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                   SceneCallbacks callbacks, const SceneClock &clock, QObject *parent)
    : SizedEntranceScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_stage(isStaticPreview ? Stage::letterOpen : Stage::hidden),
      m_pigeonOffset(isStaticPreview ? kRestingPigeon : QPointF(-760, -260)), m_pigeonRotation(0.0),
      m_envelopeScale(isStaticPreview ? 1.0 : 0.3), m_envelopeOpacity(isStaticPreview ? 1.0 : 0.0),
      m_flapAngle(isStaticPreview ? 180.0 : 0.0), m_letterRiseY(isStaticPreview ? -36.0 : 70.0),
      m_letterOpacity(isStaticPreview ? 1.0 : 0.0), m_sealBurstScale(0.6), m_sealBurstOpacity(0.0),
      m_card(cardStyle())
{
}

const CardHeaderTexts &CarrierPigeonOverlayView::headerTexts()
{
    static const CardHeaderTexts texts{QStringLiteral("VELMO POST \u2022 UPCOMING"),
                                       QStringLiteral("SPECIAL DELIVERY \u2022 NOW"),
                                       QStringLiteral("VELMO POST \u2022 BREAK TIME")};
    return texts;
}

const SceneCard::Style &CarrierPigeonOverlayView::cardStyle()
{
    static const SceneCard::Style style = [] {
        // Red wax when the meeting starts now, air-mail blue before.
        const SceneCard::Inks inks{Pal::inkBrown,    Pal::inkBrownSoft, Pal::waxRed,     Pal::waxRedDeep,
                                   Pal::airmailBlue, Pal::skyDeep,      Pal::goldAccent, Pal::waxRed,
                                   Pal::creamWhite};
        SceneCard::Style s = SceneCard::fullCardStyle(inks);
        s.width = 512;
        // The top padding is 7 + 18 = 25, which keeps the first row clear of the stripe band.
        s.padding = QMarginsF(24, AirMailLetterDecorations::kStripeHeight + 18, 24, 52);
        // Reserves the stamp's place in the header; the layout hands the box back as
        // `headerAccessory`, where paintLetter() draws the stamp.
        s.headerAccessory = AirMailLetterDecorations::kStampSize;
        s.rule = withOpacity(Pal::inkBrown, 0.14);
        s.buttonsTopPadding = 0;
        return s;
    }();
    return style;
}

MeetingCard CarrierPigeonOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MeetingCards::full(event, now, headerTexts(), true);
}

CarrierPigeonOverlayView::Pose CarrierPigeonOverlayView::pose(double t) const
{
    // The values are matched by position, so their order has to stay that of Pose.
    return {m_stage,
            backdrop(t),
            m_pigeonOffset.value(t),
            m_pigeonRotation.value(t),
            m_envelopeScale.value(t),
            m_envelopeOpacity.value(t),
            m_flapAngle.value(t),
            m_letterRiseY.value(t),
            m_letterOpacity.value(t),
            m_sealBurstScale.value(t),
            m_sealBurstOpacity.value(t)};
}

double CarrierPigeonOverlayView::bob(double referenceT) const
{
    // With the wings folded the bird sways 2.2 points in about 2.4 s; in flight it is 6 points in
    // about 0.7 s. motionBounds() relies on the calm figure for its margin.
    const bool calm = m_stage == Stage::openingFlap || m_stage == Stage::letterOpen;
    return calm ? 2.2 * std::sin(2.6 * referenceT) : 6 * std::sin(9 * referenceT);
}

CharacterScene::Scrim CarrierPigeonOverlayView::scrim() const
{
    return {Pal::skyDeep, 0.5, Pal::skyMid, 0.38, 0.42};
}

bool CarrierPigeonOverlayView::isMoving(double t) const
{
    // Each animated value of this scene has to be listed here: one left out could still be moving
    // while motionBounds() already reports the small resting areas.
    return m_pigeonOffset.isAnimating(t) || m_pigeonRotation.isAnimating(t) || m_envelopeScale.isAnimating(t)
        || m_envelopeOpacity.isAnimating(t) || m_flapAngle.isAnimating(t) || m_letterRiseY.isAnimating(t)
        || m_letterOpacity.isAnimating(t) || m_sealBurstScale.isAnimating(t) || m_sealBurstOpacity.isAnimating(t);
}

bool CarrierPigeonOverlayView::isAnimating(double t) const
{
    return SizedEntranceScene::isAnimating(t) || isMoving(t);
}

void CarrierPigeonOverlayView::runSizedEntrance(double at)
{
    const double w = size().width();
    m_stage = Stage::flyingIn;
    setBackdropVisible(false, std::nullopt, at);
    // The distance grows with the window so that the bird starts out of sight: at a width of 1440
    // its centre is 1015.2 left of the middle, and its right edge, 88 further in, is still about
    // 207 points beyond the window's edge. The set() calls give the starting values and come
    // before the animate() calls that leave from them.
    m_pigeonOffset.set(QPointF(-(0.58 * w + 180), -220));
    m_pigeonRotation.set(10);
    m_envelopeScale.set(0.28);
    m_envelopeOpacity.set(0);
    m_flapAngle.set(0);
    m_letterRiseY.set(96);
    m_letterOpacity.set(0);
    m_sealBurstScale.set(0.5);
    m_sealBurstOpacity.set(0);

    setBackdropVisible(true, Curve::easeOut(0.4), at);
    // The flight takes 0.68 s, but the next stage is due at 0.64 and sends the bird on to its
    // resting place, so it turns off just before it would stop.
    const Curve flight = Curve::timing(0.2, 0.88, 0.3, 1, 0.68);
    m_pigeonOffset.animate(QPointF(-20, -30), flight, at);
    m_pigeonRotation.animate(-4, flight, at);

    // The steps start their animations at the `due` they are handed rather than at a time read
    // when they run, which keeps the sequence's timing even if a step runs late.
    runStages(at, {
                      {0.64,
                       [this](double due) {
                           m_stage = Stage::openingFlap;
                           const Curve grow = Curve::spring(0.44, 0.78);
                           m_envelopeScale.animate(1, grow, due);
                           m_envelopeOpacity.animate(1, grow, due);
                           m_pigeonOffset.animate(kRestingPigeon, grow, due);
                           m_pigeonRotation.animate(0, grow, due);
                           m_flapAngle.animate(180, Curve::easeInOut(0.36), due);
                           // The burst swells to 1.15 while it appears, and the next step lets it
                           // grow on to 1.45 while it fades.
                           const Curve flash = Curve::easeOut(0.25);
                           m_sealBurstScale.animate(1.15, flash, due);
                           m_sealBurstOpacity.animate(1, flash, due);
                       }},
                      {0.25,
                       [this](double due) {
                           m_stage = Stage::letterOpen;
                           const Curve rise = Curve::spring(0.5, 0.82);
                           // The card is placed with a further -22, so a rise of -36 leaves its
                           // lower edge 58 points above the stage's foot; from 96 it sets out 74
                           // points below it.
                           m_letterRiseY.animate(-36, rise, due);
                           m_letterOpacity.animate(1, rise, due);
                           const Curve fade = Curve::easeOut(0.38);
                           m_sealBurstScale.animate(1.45, fade, due);
                           m_sealBurstOpacity.animate(0, fade, due);
                       }},
                  });
}

void CarrierPigeonOverlayView::runSizedExit(double at)
{
    // Has to come first: a step of the entrance still waiting would otherwise put the stage back
    // and raise the letter during the exit.
    cancelStages();
    const double w = size().width();
    // This stage also makes the bird beat its wings again, now without the mini letter.
    m_stage = Stage::exiting;
    const Curve sink = Curve::easeIn(0.28);
    m_letterRiseY.animate(64, sink, at);
    m_letterOpacity.animate(0, sink, at);
    m_flapAngle.animate(0, sink, at);
    const Curve shrink = Curve::easeIn(0.38);
    m_envelopeScale.animate(0.86, shrink, at);
    m_envelopeOpacity.animate(0, shrink, at);
    setBackdropVisible(false, shrink, at);
    const Curve away = Curve::timing(0.45, 0, 0.85, 0.25, 0.5);
    // Out on the right by the same reasoning as the entrance: at a width of 1440 the centre ends
    // 1072.8 from the middle, well past the edge at 720.
    m_pigeonOffset.animate(QPointF(0.62 * w + 180, -310), away, at);
    m_pigeonRotation.animate(-14, away, at);
}

QTransform CarrierPigeonOverlayView::stageTransform(double stageHeight, double t) const
{
    // QTransform applies the last call first: the stage is centred on the origin, then scaled,
    // then moved into the window. It therefore grows about its own centre.
    const double scale = m_envelopeScale.value(t);
    QTransform transform;
    transform.translate(size().width() / 2, size().height() / 2 + kStageOffsetY);
    transform.scale(scale, scale);
    transform.translate(-EnvelopeDrawing::kWidth / 2, -stageHeight / 2);
    return transform;
}

QTransform CarrierPigeonOverlayView::cardTransform(const QSizeF &cardSize, double t) const
{
    // The stage is as tall as the taller of envelope and card. paintScene() computes the same
    // value, and both must agree for the hit regions to match the drawing.
    const double stageHeight = std::max(EnvelopeDrawing::kHeight, cardSize.height());
    // Standing on the stage's foot, raised by the letter's rise.
    const QPointF topLeft((EnvelopeDrawing::kWidth - cardSize.width()) / 2,
                          stageHeight - cardSize.height() + m_letterRiseY.value(t) - 22);
    // The left factor applies first, taking card points to stage points and then to the window.
    return QTransform::fromTranslate(topLeft.x(), topLeft.y()) * stageTransform(stageHeight, t);
}

QTransform CarrierPigeonOverlayView::pigeonTransform(double t, double referenceT) const
{
    const QPointF offset = m_pigeonOffset.value(t);
    QTransform transform;
    // The bob is added before the rotation is set up, so it stays vertical in the window however
    // the bird is tilted; the rotation turns about the middle of its box.
    transform.translate(size().width() / 2 + offset.x(), size().height() / 2 + offset.y() + bob(referenceT));
    transform.rotate(m_pigeonRotation.value(t));
    transform.translate(-CarrierPigeonDrawing::kSize.width() / 2, -CarrierPigeonDrawing::kSize.height() / 2);
    return transform;
}

std::optional<QList<QRectF>> CarrierPigeonOverlayView::motionBounds(double t) const
{
    // The small areas hold only for the scene at rest; while anything is still moving or about to
    // enter, no bounds are given.
    if (!isSettled(t) || isEntrancePending() || isMoving(t))
        return std::nullopt;
    const std::optional<MeetingCard> card = this->card(clock().wallTime());
    if (!card)
        return std::nullopt;
    const SceneCard::Layout &layout = m_card.layout(*card);
    // The pigeon bobs 2.2 points about its place, its shadow 8 below; the
    // letter's countdown ticks.
    const double reach = BlurredShape::reach(14);
    // A reference time of 0 makes the bob 0, which gives the middle of the sway; the 3 points
    // above and below then cover its 2.2. The blur reach uses the same radius, 14, as the pigeon's
    // shadow in paintScene().
    const QRectF pigeon = pigeonTransform(t, 0)
                              .mapRect(QRectF(QPointF(0, 0), CarrierPigeonDrawing::kSize))
                              .adjusted(-reach, -reach - 3, reach, reach + 8 + 3);
    const QRectF countdown = cardTransform(layout.size, t).mapRect(layout.countdownPill.adjusted(-4, -4, 4, 4));
    return QList<QRectF>{pigeon, countdown};
}

void CarrierPigeonOverlayView::paintLetter(QPainter &painter, const MeetingCard &card, const SceneFrame &frame)
{
    const SceneCard::Layout &layout = m_card.layout(card);
    const QSizeF size = layout.size;
    const QRectF paper(QPointF(0, 0), size);
    // Only the shape painted here matters, hence plain black; the shadow's colour is passed
    // separately.
    m_letterShadow.paint(painter, paper, 0, withOpacity(Pal::inkBrown, 0.18), kLetterShadowRadius, QPointF(0, 6),
                         [&](QPainter &p) {
                             p.fillPath(continuousRoundedRect(paper, AirMailLetterDecorations::kCornerRadius), Qt::black);
                         });
    // Two points more on each side make room for the outline, which reaches 1.4 past the paper.
    m_card.paint(painter, card, frame, QRectF(QPointF(0, 0), size).adjusted(-2, -2, 2, 2), [&](QPainter &p) {
        AirMailLetterDecorations::drawPaper(p, size);
        AirMailLetterDecorations::drawStamp(p, layout.headerAccessory);
    });
}

void CarrierPigeonOverlayView::prepareLetter(const QPainter &painter, const MeetingCard &card, const SceneFrame &frame)
{
    // The letter is painted ahead while it cannot be seen, so that its first visible frame has
    // less to do. The key limits this to once per content, since paintStage() calls here on each
    // frame in which the letter is hidden.
    const std::size_t key = SceneCard::contentKey(card, m_card.layout(card), frame);
    if (key == m_preparedKey)
        return;
    m_preparedKey = key;
    paintAhead(painter, [&](QPainter &p) { paintLetter(p, card, frame); });
}

void CarrierPigeonOverlayView::paintStage(QPainter &painter, const MeetingCard &card, const SceneFrame &frame,
                                          double stageHeight)
{
    const double t = frame.t;
    const double angle = m_flapAngle.value(t);
    const bool open = EnvelopeDrawing::isFlapOpen(angle);
    // Called at one of two places below, depending on `open`. The seal belongs to the closed side
    // and is drawn under the flap's transform, so it turns with the flap.
    auto paintFlap = [&] {
        painter.save();
        painter.setTransform(EnvelopeDrawing::flapTransform(angle, stageHeight), true);
        EnvelopeDrawing::drawFlap(painter, open);
        if (!open)
            paintSeal(painter, EnvelopeDrawing::kFlapSealCentre, EnvelopeDrawing::kFlapSealDiameter, m_flapSealShadow);
        painter.restore();
    };

    // Back to front: the back panel, the open flap, the letter, the pocket,
    // the closed flap.
    m_panelShadow.paint(painter, EnvelopeDrawing::backPanelRect(stageHeight), std::size_t(stageHeight),
                        withOpacity(Pal::inkBrown, 0.32), 28, QPointF(0, 16), [&](QPainter &p) {
                            p.fillPath(EnvelopeDrawing::backPanelShape(stageHeight), Qt::black);
                        });
    EnvelopeDrawing::drawBackPanel(painter, stageHeight);
    if (open)
        paintFlap();

    const double letterOpacity = clamp01(m_letterOpacity.value(t));
    if (letterOpacity <= 0.001)
        prepareLetter(painter, card, frame);
    else {
        const SceneCard::Layout &layout = m_card.layout(card);
        // The same placing as in cardTransform(); change both together, or the buttons will no
        // longer lie where they are drawn.
        const QPointF topLeft((EnvelopeDrawing::kWidth - layout.size.width()) / 2,
                              stageHeight - layout.size.height() + m_letterRiseY.value(t) - 22);
        painter.save();
        // Rising from low down, the letter comes out of the pocket: nothing
        // of it shows below the envelope's foot.
        painter.setClipRect(QRectF(-200, -2000, EnvelopeDrawing::kWidth + 400, 2000 + stageHeight - 2),
                            Qt::IntersectClip);
        // Must follow the clip, which is given in stage points and would otherwise rise with the
        // letter. At a rise of 96 the card ends 74 points below the foot and the clip stops 2
        // above it, so its lowest 76 points are cut.
        painter.translate(topLeft);
        const double reach = BlurredShape::reach(kLetterShadowRadius);
        // The bounds take in the shadow: its blur on each side and 6 more below for its offset.
        m_letterGroup.paint(painter, letterOpacity,
                            QRectF(QPointF(0, 0), layout.size).adjusted(-reach, -reach, reach, reach + 6),
                            [&](QPainter &p) { paintLetter(p, card, frame); });
        painter.restore();
    }

    EnvelopeDrawing::drawPocket(painter, stageHeight);
    paintSeal(painter, EnvelopeDrawing::pocketSealCentre(stageHeight), EnvelopeDrawing::kPocketSealDiameter,
              m_pocketSealShadow);
    if (!open)
        paintFlap();
}

void CarrierPigeonOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                          HitRegions &hits)
{
    const double t = frame.t, rt = frame.referenceT;
    const MeetingCard card = buildCard(event, frame.now);
    const QSizeF cardSize = m_card.layout(card).size;
    const double stageHeight = std::max(EnvelopeDrawing::kHeight, cardSize.height());
    const QPointF centre(frame.size.width() / 2, frame.size.height() / 2);

    // 1. The envelope stage, the letter inside it.
    const double envelopeOpacity = clamp01(m_envelopeOpacity.value(t));
    painter.save();
    painter.setTransform(stageTransform(stageHeight, t), true);
    // The bounds reach above the stage for the open flap and the risen letter, and leave 90 points
    // at the sides and the foot for the shadows.
    m_stageGroup.paint(painter, envelopeOpacity,
                       QRectF(0, -EnvelopeDrawing::kFlapHeight - 40, EnvelopeDrawing::kWidth,
                              stageHeight + EnvelopeDrawing::kFlapHeight + 40)
                           .adjusted(-90, -40, 90, 90),
                       [&](QPainter &p) { paintStage(p, card, frame, stageHeight); });
    painter.restore();
    // Added outside the painter's transform, as cardTransform() already leads to window points. A
    // card that can hardly be seen takes no clicks.
    if (envelopeOpacity > 0.01 && m_letterOpacity.value(t) > 0.01)
        m_card.addHitRegions(hits, card, cardTransform(cardSize, t), callbacks());

    // 2. The burst where the seal breaks.
    const double burst = clamp01(m_sealBurstOpacity.value(t));
    if (burst > 0.001) {
        const double scale = m_sealBurstScale.value(t);
        const QSizeF size = EnvelopeDrawing::kBurstSize;
        painter.save();
        // Moving to the burst's place first and to its corner last makes it grow about its own
        // centre.
        painter.translate(centre + kBurstOffset);
        painter.scale(scale, scale);
        painter.translate(-size.width() / 2, -size.height() / 2);
        m_burstGroup.paint(painter, burst, QRectF(QPointF(0, 0), size).adjusted(-4, -4, 4, 4),
                           [&](QPainter &p) { EnvelopeDrawing::drawSealBurst(p, size); });
        painter.restore();
    }

    // 3. The pigeon and its shadow.
    const bool flapping = m_stage == Stage::flyingIn || m_stage == Stage::exiting;
    const bool carrying = m_stage == Stage::flyingIn;
    painter.save();
    painter.setTransform(pigeonTransform(t, rt), true);
    const QRectF box(QPointF(0, 0), CarrierPigeonDrawing::kSize);
    // The beating wings change the outline; their phase in coarse steps is
    // all a 14-point blur shows.
    const int phase = flapping ? 1 + int(std::lround((CarrierPigeonDrawing::motion(rt, true).wingPhase + 1) * 4)) : 0;
    m_pigeonShadow.paint(painter, box.adjusted(-8, -70, 8, 8), std::size_t(phase * 2 + (carrying ? 1 : 0)),
                         withOpacity(Pal::inkBrown, 0.24), 14, QPointF(0, 8), [&](QPainter &s) {
                             // Turns the step back into a time at which motion() yields that wing
                             // phase: step 6 gives asin(0.25) / 22 and so a phase of 0.25. Steps 1
                             // to 9 map to -1 to 1, just what asin accepts. At rest the time is 0,
                             // so the shadow ignores breathing and blinking.
                             const double at = flapping ? std::asin((phase - 1) / 4.0 - 1) / 22 : 0;
                             CarrierPigeonDrawing::draw(s, box.size(), at, flapping, carrying);
                         });
    // Body and head stay the same while the pose does: kept as pictures,
    // with the wings and the scarf's tail drawn live between them.
    const CarrierPigeonDrawing::Motion motion = CarrierPigeonDrawing::motion(rt, flapping);
    const QRectF layer = box.adjusted(-4, -4, 4, 4);
    CarrierPigeonDrawing::drawFarWing(painter, motion, flapping);
    m_pigeonBack.paint(painter, layer, flapping ? 1 : 0,
                       [flapping](QPainter &p) { CarrierPigeonDrawing::drawBack(p, flapping); });
    CarrierPigeonDrawing::drawScarfTail(painter, motion);
    // The key has one bit for each flag drawFront() takes; a further input to it would need its
    // own, or a stale picture would be shown. The bird blinks only at rest and carries only in
    // flight, so 3 does not occur.
    m_pigeonFront.paint(painter, layer, (motion.blinking ? 2 : 0) + (carrying ? 1 : 0), [&](QPainter &p) {
        CarrierPigeonDrawing::drawFront(p, motion.blinking, carrying);
    });
    CarrierPigeonDrawing::drawNearWing(painter, motion, flapping);
    painter.restore();
}

} // namespace velmo
