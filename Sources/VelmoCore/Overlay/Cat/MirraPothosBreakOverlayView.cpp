/*
 * Runs the break scene: a shelf drawing stacked on a break bar, both moved by one offset and faded
 * as one group. runEntrance() and runExit() set the phase and start the animated values;
 * paintScene() and motionBounds() read those values for a given time. Both place the column
 * through shelfRect() and barTransform(), so what is painted and what is reported as moving rest
 * on the same geometry.
 */
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"

#include "Overlay/Cat/MirraPalette.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = MirraPalette;
using Shelf = MirraPothosShelfScene;

} // namespace

// A static preview starts visible in the napping pose, as no entrance has to run for it; otherwise
// the scene starts hidden and fully transparent.
MirraPothosBreakOverlayView::MirraPothosBreakOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                         SceneCallbacks callbacks, const SceneClock &clock,
                                                         QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_phase(isStaticPreview ? MirraBreakPhase::napping : MirraBreakPhase::hidden),
      m_sceneOpacity(isStaticPreview ? 1.0 : 0.0), m_sceneOffsetY(kSceneOffsetY.start(isStaticPreview)),
      m_stretchAmount(0.0), m_bar({Pal::cardLight, Pal::cardDark, Pal::inkBrown, Pal::inkBrownSoft, Pal::goldAccent,
                                   Pal::terracotta, Pal::creamWhite})
{
}

MirraPothosBreakOverlayView::Pose MirraPothosBreakOverlayView::pose(double t) const
{
    // Filled by position: the order must match the fields of Pose, since swapped doubles would
    // still compile.
    return {m_phase, backdrop(t), m_sceneOpacity.value(t), m_sceneOffsetY.value(t), m_stretchAmount.value(t)};
}

MeetingCard MirraPothosBreakOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MinimalBreakBar::card(event, now);
}

CharacterScene::Scrim MirraPothosBreakOverlayView::scrim() const
{
    return {Pal::scrimTop, 0.45, Pal::scrimBottom, 0.38, 0.44};
}

bool MirraPothosBreakOverlayView::isAnimating(double t) const
{
    // A new animated value has to be added here and to the matching test in motionBounds().
    return CharacterScene::isAnimating(t) || m_sceneOpacity.isAnimating(t) || m_sceneOffsetY.isAnimating(t)
        || m_stretchAmount.isAnimating(t);
}

void MirraPothosBreakOverlayView::runEntrance(double at)
{
    // Everything is put back to its starting value before anything animates, so a repeated
    // entrance doesn't continue from where the last one stood.
    m_phase = MirraBreakPhase::stretching;
    setBackdropVisible(false, std::nullopt, at);
    m_sceneOpacity.set(0);
    m_sceneOffsetY.set(kSceneOffsetY.reset);
    m_stretchAmount.set(0);

    setBackdropVisible(true, Curve::easeOut(0.38), at);
    const Curve rise = Curve::spring(0.48, 0.82);
    m_sceneOpacity.animate(1, rise, at);
    m_sceneOffsetY.animate(0, rise, at);

    runStages(at, {
                      {0.22, [this](double due) { m_stretchAmount.animate(1, Curve::easeInOut(0.72), due); }},
                      {1.15, [this](double due) { m_stretchAmount.animate(0, Curve::easeInOut(0.45), due); }},
                      // The loaf and its Zzz appear at once: the drawing has nothing to animate between poses.
                      {0.32, [this](double) { m_phase = MirraBreakPhase::napping; }},
                  });
}

void MirraPothosBreakOverlayView::runExit(double at)
{
    // Comes first, so that a stage still waiting can't set the phase back to napping or start the
    // stretch again during the exit. In the exiting phase the cat is drawn as a loaf without her
    // letters.
    cancelStages();
    m_phase = MirraBreakPhase::exiting;
    const Curve sink = Curve::easeIn(0.42);
    m_sceneOffsetY.animate(44, sink, at);
    m_sceneOpacity.animate(0, sink, at);
    setBackdropVisible(false, sink, at);
}

QRectF MirraPothosBreakOverlayView::shelfRect(const QSizeF &barSize, double t) const
{
    // Shelf, gap and bar are centred as one stack, then shifted by the offset. A bar 20 taller
    // thus lifts the shelf by 10, and an offset of 48 lowers the whole stack by 48.
    const double stackHeight = Shelf::kDesignSize.height() + kSpacing + barSize.height();
    const double top = size().height() / 2 - stackHeight / 2 + m_sceneOffsetY.value(t);
    return QRectF(QPointF(size().width() / 2 - Shelf::kDesignSize.width() / 2, top), Shelf::kDesignSize);
}

QTransform MirraPothosBreakOverlayView::barTransform(const QSizeF &barSize, double t) const
{
    const QRectF shelf = shelfRect(barSize, t);
    // Built on the shelf's bottom edge, so the bar follows the same offset without adding it
    // again.
    return QTransform::fromTranslate(size().width() / 2 - barSize.width() / 2, shelf.bottom() + kSpacing);
}

std::optional<QList<QRectF>> MirraPothosBreakOverlayView::motionBounds(double t) const
{
    // While the backdrop still changes, or without a card to size the bar by, no smaller area can
    // be named.
    if (!isBackdropSettled(t))
        return std::nullopt;
    const std::optional<MeetingCard> card = this->card(clock().wallTime());
    if (!card)
        return std::nullopt;
    const QSizeF barSize = m_bar.layoutFor(*card).size;
    if (m_sceneOpacity.isAnimating(t) || m_sceneOffsetY.isAnimating(t) || m_stretchAmount.isAnimating(t)) {
        // Rising or stretching: the column and the shadows that move with it.
        const QRectF column = shelfRect(barSize, t).united(barTransform(barSize, t).mapRect(QRectF(QPointF(0, 0), barSize)));
        // The margin leaves room for the shelf's shadow, which spreads out and lies 14 lower.
        return QList<QRectF>{column.adjusted(-60, -60, 60, 60)};
    }
    // The sunbeam's glow and the top leaf reach a little past the drawing's box.
    return QList<QRectF>{shelfRect(barSize, t).adjusted(-6, -6, 6, 6),
                         barTransform(barSize, t).mapRect(QRectF(QPointF(0, 0), barSize))};
}

void MirraPothosBreakOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                             HitRegions &hits)
{
    const double t = frame.t;
    const MeetingCard card = MinimalBreakBar::card(event, frame.now);
    const QSizeF barSize = m_bar.layoutFor(card).size;
    const QRectF shelf = shelfRect(barSize, t);
    const QTransform barToHost = barTransform(barSize, t);
    // The spring may run past its target, so the value is held within 0 to 1.
    const double opacity = std::clamp(m_sceneOpacity.value(t), 0.0, 1.0);
    const Shelf::Inputs inputs{frame.referenceT, m_phase == MirraBreakPhase::stretching, m_stretchAmount.value(t),
                               m_phase == MirraBreakPhase::napping};

    const QRectF bounds = shelf.united(barToHost.mapRect(QRectF(QPointF(0, 0), barSize))).adjusted(-80, -80, 80, 80);
    m_group.paint(painter, opacity, bounds, [&](QPainter &p) {
        p.save();
        p.translate(shelf.topLeft());
        // The shadow follows the drawing at rest in its present pose.
        const int stretchStep = int(std::lround(std::clamp(inputs.stretchAmount, 0.0, 1.0) * 12));
        // The stretch is rounded to twelfths, so one pose has at most 13 shadows: 0.47 gives step
        // 6 and is drawn as 0.5.
        const std::size_t poseKey = qHashMulti(0, inputs.isStretching, stretchStep);
        // Time stays 0 and the letters are off, so breathing and drifting letters don't call for a
        // new shadow.
        const Shelf::Inputs still{0, inputs.isStretching, stretchStep / 12.0, false};
        m_shelfShadow.paint(p, QRectF(QPointF(0, 0), Shelf::kDesignSize), poseKey, withOpacity(Pal::inkBrown, 0.34),
                            26, QPointF(0, 14), [&](QPainter &q) { m_shelfAtRest.paint(q, Shelf::kDesignSize, still); });
        m_shelf.paint(p, Shelf::kDesignSize, inputs);
        p.restore();
        p.save();
        // Combined with the current transform rather than replacing it, which keeps the host's own
        // scaling.
        p.setTransform(barToHost, true);
        m_bar.paint(p, card, frame);
        p.restore();
    });
    // A bar that has all but faded out takes no clicks.
    if (opacity > 0.01)
        m_bar.addHitRegions(hits, card, barToHost, callbacks());
}

} // namespace velmo
