/*
 * Drives the break scene from a phase and five animated values, each read at a time t.
 * runEntrance() and runExit() set the targets, the two transforms turn the vertical offset into
 * positions, and paintScene() passes the remaining values to the meadow drawing. The bar's
 * measured size feeds both transforms, so painting, hit regions and motionBounds() agree as long
 * as they all go through them. Both runs cancel pending stages before they change anything.
 */
#include "Overlay/Dog/TobbinPlayBreakOverlayView.h"

#include "Overlay/Dog/TobbinMeadowDrawing.h"
#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/Blur.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = TobbinPalette;
using Phase = TobbinPlayBreakOverlayView::TobbinBreakPhase;

constexpr QSizeF kMeadowSize = TobbinMeadowDrawing::kDesignSize;
constexpr double kSpacing = 14;
constexpr double kShadowRadius = 26;
const QPointF kShadowOffset(0, 14);

// The scene's values: hidden, in the static preview, and where every entrance starts.
constexpr CharacterScene::PoseValue<double> kOpacity{0, 1, 0};
// The entrance starts 50 units below the resting place and rises to 0; runExit() sinks to 44, not
// back to either of these values.
constexpr CharacterScene::PoseValue<double> kOffsetY{48, 0, 50};
constexpr CharacterScene::PoseValue<double> kTrot{0, 1, 0};
constexpr CharacterScene::PoseValue<double> kBall{0, 1, 0};
constexpr CharacterScene::PoseValue<double> kBow{0, 1, 0};

const MinimalBreakBar::Colors &barColors()
{
    // Built on the first call and then shared by the views. The colours are matched by position
    // and have the same type, so a swapped pair would still compile.
    static const MinimalBreakBar::Colors colors{Pal::cardLight,  Pal::cardDark,   Pal::inkBrown,  Pal::inkBrownSoft,
                                                Pal::goldAccent, Pal::terracotta, Pal::creamWhite};
    return colors;
}

} // namespace

// A static preview starts in the bowing phase with the middle value of each table above, so it
// shows the finished pose without an entrance. A live scene starts hidden and waits for
// runEntrance().
TobbinPlayBreakOverlayView::TobbinPlayBreakOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                       SceneCallbacks callbacks, const SceneClock &clock,
                                                       QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_phase(isStaticPreview ? Phase::playBowing : Phase::hidden), m_sceneOpacity(kOpacity.start(isStaticPreview)),
      m_sceneOffsetY(kOffsetY.start(isStaticPreview)), m_trotProgress(kTrot.start(isStaticPreview)),
      m_ballDropped(kBall.start(isStaticPreview)), m_bowAmount(kBow.start(isStaticPreview)), m_bar(barColors())
{
}

MeetingCard TobbinPlayBreakOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MinimalBreakBar::card(event, now);
}

TobbinPlayBreakOverlayView::Pose TobbinPlayBreakOverlayView::pose(double t) const
{
    // Filled by position: six doubles follow the phase, so this order must match the fields of
    // Pose exactly.
    return {m_phase,
            backdrop(t),
            m_sceneOpacity.value(t),
            m_sceneOffsetY.value(t),
            m_trotProgress.value(t),
            m_ballDropped.value(t),
            m_bowAmount.value(t)};
}

CharacterScene::Scrim TobbinPlayBreakOverlayView::scrim() const
{
    return {Pal::scrimTop, 0.44, Pal::scrimBottom, 0.38, 0.42};
}

bool TobbinPlayBreakOverlayView::anyValueMoves(double t) const
{
    return m_sceneOpacity.isAnimating(t) || m_sceneOffsetY.isAnimating(t) || m_trotProgress.isAnimating(t)
           || m_ballDropped.isAnimating(t) || m_bowAmount.isAnimating(t);
}

bool TobbinPlayBreakOverlayView::isAnimating(double t) const
{
    // The base class knows nothing of the five values declared here, so they are asked as well; a
    // new animated value must be added to anyValueMoves() or its motion may go unnoticed.
    return CharacterScene::isAnimating(t) || anyValueMoves(t);
}

void TobbinPlayBreakOverlayView::runEntrance(double at)
{
    // Stages still waiting from an earlier run would otherwise fire into this one, for example
    // dropping the ball while the dog is still trotting.
    cancelStages();
    m_phase = Phase::fetchingBall;
    // Everything jumps to its starting value first, without a curve, so that a repeated entrance
    // doesn't continue from wherever the last one stopped.
    setBackdropVisible(false, std::nullopt, at);
    m_sceneOpacity.set(kOpacity.reset);
    m_sceneOffsetY.set(kOffsetY.reset);
    m_trotProgress.set(kTrot.reset);
    m_ballDropped.set(kBall.reset);
    m_bowAmount.set(kBow.reset);

    setBackdropVisible(true, Curve::easeOut(0.36), at);
    const Curve rise = Curve::spring(0.48, 0.82);
    m_sceneOpacity.animate(1, rise, at);
    m_sceneOffsetY.animate(0, rise, at);

    // The steps run in story order: trot, drop, bow, rise. The trot lasts 0.88, just under the 0.9
    // wait that follows it, so the dog has arrived before the ball leaves its mouth. Each step
    // animates from its own due time rather than from the moment the callback happens to run.
    runStages(at, {
                      {0.12, [this](double due) { m_trotProgress.animate(1, Curve::easeOut(0.88), due); }},
                      {0.9,
                       [this](double due) {
                           // The phase changes together with the drop, because paintScene()
                           // derives isFetching from it.
                           m_phase = Phase::playBowing;
                           m_ballDropped.animate(1, Curve::spring(0.44, 0.62), due);
                       }},
                      {0.26, [this](double due) { m_bowAmount.animate(1, Curve::spring(0.56, 0.74), due); }},
                      {2.35, [this](double due) { m_bowAmount.animate(0, Curve::spring(0.62, 0.8), due); }},
                  });
}

void TobbinPlayBreakOverlayView::runExit(double at)
{
    // Without this a waiting stage could set the phase back to playBowing or start a new bow while
    // the scene sinks.
    cancelStages();
    m_phase = Phase::exiting;
    // One curve for all four values keeps the dog's rising, the sinking and both fades in step.
    // The trot and the ball are left as they are, so an early dismissal doesn't move the dog
    // along.
    const Curve sink = Curve::easeIn(0.42);
    m_bowAmount.animate(0, sink, at);
    m_sceneOffsetY.animate(44, sink, at);
    m_sceneOpacity.animate(0, sink, at);
    setBackdropVisible(false, sink, at);
}

QTransform TobbinPlayBreakOverlayView::meadowTransform(const QSizeF &barSize, double t) const
{
    // Meadow, gap and bar are centred as one stack, then shifted by the offset. With a bar 60 high
    // on a host 900 high the stack is 270 + 14 + 60 = 344, so the meadow's top rests at 450 - 172
    // = 278 and starts the entrance at 328.
    const double stackHeight = kMeadowSize.height() + kSpacing + barSize.height();
    const double top = size().height() / 2 - stackHeight / 2 + m_sceneOffsetY.value(t);
    return QTransform::fromTranslate(size().width() / 2 - kMeadowSize.width() / 2, top);
}

QTransform TobbinPlayBreakOverlayView::barTransform(const QSizeF &barSize, double t) const
{
    // Taking the top from the meadow's transform passes the offset on, so the bar rises and sinks
    // with the meadow. In the same example it rests at 278 + 270 + 14 = 562.
    const QTransform meadow = meadowTransform(barSize, t);
    return QTransform::fromTranslate(size().width() / 2 - barSize.width() / 2,
                                     meadow.dy() + kMeadowSize.height() + kSpacing);
}

std::optional<QList<QRectF>> TobbinPlayBreakOverlayView::motionBounds(double t) const
{
    // The scrim's fade reaches beyond the meadow and the bar, so no smaller area is named until it
    // has settled.
    if (!isBackdropSettled(t))
        return std::nullopt;
    // The local name hides the member function within its own initialiser, hence this->.
    const std::optional<MeetingCard> card = this->card(clock().wallTime());
    if (!card)
        return std::nullopt;
    const QSizeF barSize = m_bar.layoutFor(*card).size;
    // The meadow and the bar where they are now (the host adds where they
    // were), with the meadow's shadow; everything the dog, the ball and the
    // arcs do stays inside the meadow's box.
    const QRectF meadow = meadowTransform(barSize, t).mapRect(QRectF(QPointF(0, 0), kMeadowSize));
    const QRectF bar = barTransform(barSize, t).mapRect(QRectF(QPointF(0, 0), barSize));
    // The blur spreads equally to all sides, but the shadow lies 14 units lower, so the bottom
    // edge gets that much more.
    const double reach = BlurredShape::reach(kShadowRadius);
    return QList<QRectF>{meadow.united(bar).adjusted(-reach, -reach, reach, reach + kShadowOffset.y())};
}

void TobbinPlayBreakOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                            HitRegions &hits)
{
    const double t = frame.t;
    const MeetingCard card = MinimalBreakBar::card(event, frame.now);
    const MinimalBreakBar::Layout &bar = m_bar.layoutFor(card);
    const QTransform meadowToHost = meadowTransform(bar.size, t);
    const QTransform barToHost = barTransform(bar.size, t);
    // A spring can run past its target, and an opacity above 1 or below 0 has no meaning for the
    // group.
    const double opacity = std::clamp(m_sceneOpacity.value(t), 0.0, 1.0);

    TobbinMeadowDrawing::State meadow;
    meadow.time = frame.referenceT;
    meadow.isFetching = m_phase == Phase::fetchingBall;
    meadow.trotProgress = m_trotProgress.value(t);
    meadow.ballDropped = m_ballDropped.value(t);
    meadow.bowAmount = m_bowAmount.value(t);

    const double reach = std::ceil(3.5 * sigmaForRadius(kShadowRadius)) + 4;
    const QRectF meadowBox = meadowToHost.mapRect(QRectF(QPointF(0, 0), kMeadowSize));
    const QRectF barBox = barToHost.mapRect(QRectF(QPointF(0, 0), bar.size));
    // The group has to cover the shadow as well as both boxes, or the soft edge would be cut off
    // while the scene fades.
    const QRectF bounds = meadowBox.united(barBox).adjusted(-reach, -reach, reach, reach + kShadowOffset.y());

    m_group.paint(painter, opacity, bounds, [&](QPainter &p) {
        p.save();
        p.setTransform(meadowToHost, true);
        // The meadow's shadow follows the picture; a 26-point blur hides the
        // tufts' sway and the breathing, so it is made again only when the
        // dog, its pose or the ball have moved on by a visible step.
        const std::size_t key = qHashMulti(0, std::lround(TobbinMeadowDrawing::dogX(meadow.trotProgress) / 3),
                                           meadow.isFetching, std::lround(std::clamp(meadow.bowAmount, 0.0, 1.0) * 10),
                                           std::lround(std::clamp(meadow.ballDropped, 0.0, 1.2) * 10));
        // The time isn't part of the key, so it is fixed at 0; otherwise the stored shadow would
        // depend on the moment it happened to be made.
        TobbinMeadowDrawing::State still = meadow;
        still.time = 0;
        m_shadow.paint(
            p, QRectF(QPointF(0, -40), QSizeF(kMeadowSize.width(), kMeadowSize.height() + 40)), key,
            withOpacity(Pal::inkBrown, 0.32), kShadowRadius, kShadowOffset,
            [&](QPainter &q) { TobbinMeadowDrawing::draw(q, kMeadowSize, still); }, 0.25);
        // The still part keeps one constant key because nothing in it depends on the state. Its
        // layer covers the lower 120 of the 270 units, so anything drawStill() adds above y = 150
        // falls outside it.
        m_mound.paint(p, QRectF(QPointF(0, 0), kMeadowSize).adjusted(0, 150, 0, 0), 0,
                      [](QPainter &q) { TobbinMeadowDrawing::drawStill(q); });
        TobbinMeadowDrawing::drawMoving(p, meadow, m_head.painter());
        // The bar is placed by its own host transform, so the meadow's must be gone first or both
        // would add up.
        p.restore();
        m_bar.paintAt(p, card, frame, barToHost);
    });
    // A scene that has all but faded out offers nothing to click. The regions use the same
    // transform as the painted bar, so they follow it while it moves.
    if (opacity > 0.01)
        m_bar.addHitRegions(hits, card, barToHost, callbacks());
}

} // namespace velmo
