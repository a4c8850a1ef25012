/*
 * Runs the mirror break scene on three animated values: the room's vertical offset, its opacity
 * and the pigeon's progress. Entrance and exit set these in motion, and layout and painting read
 * them at a given time, so a frame follows from its time and the card. The bar's transform is the
 * base of the layout: the room's corner, the repaint rectangles and the click regions all derive
 * from it and must keep doing so to stay aligned.
 */
#include "Overlay/Pigeon/PigeonMirrorBreakOverlayView.h"

#include "Overlay/Pigeon/HomeMirrorDrawing.h"
#include "Overlay/Pigeon/HomePalette.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = HomePalette;

constexpr double kSpacing = 14;

// Keeps the opacity within range when the entrance spring overshoots 1.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

} // namespace

// The static preview starts in the finished pose, since it has to look complete without an
// entrance. A live scene starts hidden and lowered.
PigeonMirrorBreakOverlayView::PigeonMirrorBreakOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                           SceneCallbacks callbacks, const SceneClock &clock,
                                                           QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_sceneOffsetY(isStaticPreview ? 0.0 : 48.0), m_sceneOpacity(isStaticPreview ? 1.0 : 0.0),
      m_quilletArrived(isStaticPreview ? 1.0 : 0.0),
      m_bar({Pal::cardLight, Pal::cardDark, Pal::inkBrown, Pal::inkBrownSoft, Pal::goldAccent, Pal::terracotta,
             Pal::creamWhite})
{
}

MeetingCard PigeonMirrorBreakOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MinimalBreakBar::card(event, now);
}

PigeonMirrorBreakOverlayView::Pose PigeonMirrorBreakOverlayView::pose(double t) const
{
    return {backdrop(t), m_sceneOffsetY.value(t), m_sceneOpacity.value(t), m_quilletArrived.value(t)};
}

CharacterScene::Scrim PigeonMirrorBreakOverlayView::scrim() const
{
    return {Pal::scrimTop, 0.45, Pal::scrimBottom, 0.38, 0.44};
}

// Covers this class's own three values; isAnimating adds whatever the base class still has
// running.
bool PigeonMirrorBreakOverlayView::isMoving(double t) const
{
    return m_sceneOffsetY.isAnimating(t) || m_sceneOpacity.isAnimating(t) || m_quilletArrived.isAnimating(t);
}

bool PigeonMirrorBreakOverlayView::isAnimating(double t) const
{
    return CharacterScene::isAnimating(t) || isMoving(t);
}

void PigeonMirrorBreakOverlayView::runEntrance(double at)
{
    setBackdropVisible(false, std::nullopt, at);
    // The values are put back to their start before anything is animated, so a second entrance
    // doesn't set out from where an exit left them, such as the pigeon at 1.65.
    m_sceneOffsetY.set(50);
    m_sceneOpacity.set(0);
    m_quilletArrived.set(0);

    setBackdropVisible(true, Curve::easeOut(0.38), at);
    const Curve rise = Curve::spring(0.48, 0.82);
    m_sceneOffsetY.animate(0, rise, at);
    m_sceneOpacity.animate(1, rise, at);

    // The pigeon sets off 0.16 seconds after the room. Its spring starts from the due time handed
    // to the stage, which keeps it in step with the room even if the stage is run late.
    runStages(at, {{0.16, [this](double due) { m_quilletArrived.animate(1, Curve::spring(0.56, 0.78), due); }}});
}

void PigeonMirrorBreakOverlayView::runExit(double at)
{
    // Must come first: on an exit within the entrance's first 0.16 seconds, the waiting stage
    // would otherwise call the pigeon back to the mirror.
    cancelStages();
    const Curve leave = Curve::easeIn(0.42);
    m_quilletArrived.animate(1.65, leave, at);
    m_sceneOffsetY.animate(40, leave, at);
    m_sceneOpacity.animate(0, leave, at);
    setBackdropVisible(false, leave, at);
}

QTransform PigeonMirrorBreakOverlayView::barTransform(const QSizeF &barSize, double t) const
{
    // Room, gap and bar are centred as one stack. With a host 1000 high, a bar of 66 and no
    // offset, the stack is 350 high, its top is at 325 and the bar's at 609.
    const double stackHeight = HomeMirrorDrawing::kSize.height() + kSpacing + barSize.height();
    const double top = size().height() / 2 - stackHeight / 2 + m_sceneOffsetY.value(t);
    return QTransform::fromTranslate(size().width() / 2 - barSize.width() / 2,
                                     top + HomeMirrorDrawing::kSize.height() + kSpacing);
}

QPointF PigeonMirrorBreakOverlayView::roomTopLeft(const QSizeF &barSize, double t) const
{
    // Works back from the bar, so the offset is counted once: 609 - 14 - 270 gives 325 again.
    return QPointF(size().width() / 2 - HomeMirrorDrawing::kSize.width() / 2,
                   barTransform(barSize, t).dy() - kSpacing - HomeMirrorDrawing::kSize.height());
}

std::optional<QList<QRectF>> PigeonMirrorBreakOverlayView::motionBounds(double t) const
{
    // While anything travels, fixed rectangles would miss part of the change, so none are given.
    if (!isSettled(t) || isMoving(t))
        return std::nullopt;
    const std::optional<MeetingCard> card = this->card(clock().wallTime());
    if (!card)
        return std::nullopt;
    const QSizeF bar = m_bar.layoutFor(*card).size;
    // At the mirror the pigeon preens with its sparkles and feather, its
    // reflection moves in the glass and the lamp's glow pulses; the plant,
    // the shelf and the lamp itself stand still. The bar's countdown ticks.
    const QPointF room = roomTopLeft(bar, t);
    // The first two rectangles are in room coordinates and meet at x 420. They have to grow if the
    // drawing in HomeMirrorDrawing moves further out.
    return QList<QRectF>{QRectF(room + QPointF(146, 50), QSizeF(274, 178)),
                         QRectF(room + QPointF(420, 72), QSizeF(134, 134)),
                         barTransform(bar, t).mapRect(QRectF(QPointF(0, 0), bar)).adjusted(-3, -3, 3, 3)};
}

void PigeonMirrorBreakOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                              HitRegions &hits)
{
    const double t = frame.t, rt = frame.referenceT;
    const MeetingCard card = buildCard(event, frame.now);
    const MinimalBreakBar::Layout &bar = m_bar.layoutFor(card);
    const QTransform barToHost = barTransform(bar.size, t);
    const QPointF room = roomTopLeft(bar.size, t);
    const double opacity = clamp01(m_sceneOpacity.value(t));
    // Not clamped, unlike the opacity, because values above 1 carry the pigeon away.
    const double q = m_quilletArrived.value(t);
    const bool preening = isStaticPreview();

    // The margin of 90 leaves space for what spreads past room and bar, such as the shadows.
    const QRectF bounds = QRectF(room, HomeMirrorDrawing::kSize)
                              .united(barToHost.mapRect(QRectF(QPointF(0, 0), bar.size)))
                              .adjusted(-90, -90, 90, 90);
    m_group.paint(painter, opacity, bounds, [&](QPainter &p) {
        p.save();
        p.translate(room);
        // The room's shadow follows its outline: the still room once, and
        // the pigeon's own, which travels with it and changes only with its
        // pose (landed, its preening in four steps, or its wing's beat).
        const QColor shade = withOpacity(Pal::inkBrown, 0.34);
        const QRectF roomBox(QPointF(0, 0), HomeMirrorDrawing::kSize);
        m_shadow.paint(p, roomBox, 0, shade, 26, QPointF(0, 14), [](QPainter &s) { HomeMirrorDrawing::drawStill(s); });
        const HomeMirrorDrawing::State s = HomeMirrorDrawing::state(rt, q, preening);
        const QuilletDrawing::Pose pose = HomeMirrorDrawing::quilletPose(rt, !s.landed, s.preen, s.nibble);
        // The step is the key of the cached shadow. Landed poses use 0 to 4, so a preen of 0.6
        // gives 2; in flight a wing tip at -74 gives 5 and one at -10 gives 12, which keeps the
        // two groups apart.
        const int step = s.landed ? int(std::lround(s.preen * 4))
                                  : 5 + int(std::lround((pose.wingTipY + 74) / 64 * 7));
        p.save();
        // Moving the painter rather than the shape keeps the bird's travel out of the key.
        p.translate(s.anchor);
        m_quilletShadow.paint(p, QRectF(-70, -80, 130, 142), std::size_t(step), shade, 26, QPointF(0, 14),
                              [&](QPainter &bird) {
                                  HomeMirrorDrawing::State held = s;
                                  // The landed shape may depend on nothing but the step, or one
                                  // key would stand for several shapes. So preen is rounded to the
                                  // step's quarter, the nibble is dropped and the time is fixed at
                                  // 0.
                                  held.preen = s.landed ? step / 4.0 : s.preen;
                                  held.nibble = 0;
                                  HomeMirrorDrawing::drawQuillet(bird, s.landed ? 0 : rt, held);
                              });
        p.restore();
        HomeMirrorDrawing::drawGlow(p, rt);
        m_still.paint(p, QRectF(QPointF(0, 0), HomeMirrorDrawing::kSize).adjusted(-4, -4, 4, 4), 0,
                      [](QPainter &s) { HomeMirrorDrawing::drawStill(s); });
        HomeMirrorDrawing::drawMoving(p, rt, q, preening, m_reflection);
        p.restore();
        p.save();
        // Combined with the painter's present transform, and only after the restore above has
        // undone the shift to the room, which would otherwise be added to the bar's position.
        p.setTransform(barToHost, true);
        m_bar.paint(p, card, frame);
        p.restore();
    });
    // A bar that has all but faded out takes no clicks.
    if (opacity > 0.01)
        m_bar.addHitRegions(hits, card, barToHost, callbacks());
}

} // namespace velmo
