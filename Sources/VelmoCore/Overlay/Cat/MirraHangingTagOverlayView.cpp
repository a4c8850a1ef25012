/*
 * Places and paints a swinging tag and a cat on a stage centred in the host. The entrance and exit
 * drive four animated values, an offset and an opacity for each, while swing, paw and sparkle are
 * computed from the seconds since the entrance. Painting, hit regions and repaint bounds share
 * tagTransform(), so they agree on where the tag is. steppedBounds() decides when the hung tag
 * turns on and stores its angle and card in m_hungTag; paintScene() draws from that and leaves
 * behind the device pixel size the next decision needs.
 */
#include "Overlay/Cat/MirraHangingTagOverlayView.h"

#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/Cat/MirraPawTapCanvas.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/OffscreenLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo {

namespace {

using Pal = MirraPalette;
constexpr double kPi = std::numbers::pi;
// The widest the tag swings either way, with room to spare.
constexpr double kMaxSwingDegrees = 8;

double smoothstep(double x) { return x * x * (3 - 2 * x); }

} // namespace

MirraHangingTagOverlayView::MirraHangingTagOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                       SceneCallbacks callbacks, const SceneClock &clock,
                                                       QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_tagDropY(kTagDropY.start(isStaticPreview)), m_tagOpacity(isStaticPreview ? 1.0 : 0.0),
      m_catOffsetX(kCatOffsetX.start(isStaticPreview)), m_catOpacity(isStaticPreview ? 1.0 : 0.0),
      m_entranceReference(clock.referenceSeconds())
{
}

MirraHangingTagOverlayView::Pose MirraHangingTagOverlayView::pose(double t) const
{
    return {backdrop(t), m_tagDropY.value(t), m_tagOpacity.value(t), m_catOffsetX.value(t), m_catOpacity.value(t)};
}

CharacterScene::Scrim MirraHangingTagOverlayView::scrim() const
{
    return {Pal::scrimTop, 0.46, Pal::scrimBottom, 0.4, 0.46};
}

MirraHangingTagOverlayView::TagPawMotion MirraHangingTagOverlayView::motionSinceEntrance(double seconds)
{
    const double t = std::max(0.0, seconds);
    const double sway = 0.75 * std::sin(1.25 * t);
    if (t < 0.75)
        return {0, 0, sway + 3.2 * std::exp(-2.8 * t) * std::sin(5.2 * t)};
    // The tap repeats every 4.4 s from 0.75 s on. At 6.0 s, u is 5.25 mod 4.4 = 0.85, so the paw
    // is coming down with a lift of about 0.23.
    const double u = std::fmod(t - 0.75, 4.4);
    double lift = 0;
    if (u < 0.42)
        lift = smoothstep(u / 0.42);
    else if (u < 0.52)
        lift = 1;
    else if (u < 1.0)
        lift = 1 - smoothstep((u - 0.52) / 0.48);
    // Half a sine wave over 0.44 s: zero at both ends and brightest at u = 0.6, when the paw is
    // already falling.
    const double sparkle = u >= 0.38 && u <= 0.82 ? std::sin(kPi * (u - 0.38) / 0.44) : 0;
    double kick = 0;
    // The sine starts at zero, so the push sets in without a jump. It peaks near -4.3 degrees;
    // with the 0.75 of sway that stays inside kMaxSwingDegrees, which tagReach() relies on. By the
    // cycle's end it has decayed below 0.03 degrees, so the restart does not show.
    if (u >= 0.4) {
        const double v = u - 0.4;
        kick = -6.6 * std::exp(-1.35 * v) * std::sin(4.6 * v);
    }
    return {lift, sparkle, sway + kick};
}

MirraHangingTagOverlayView::TagPawMotion MirraHangingTagOverlayView::computeTagAndPawMotion(double referenceT) const
{
    if (isStaticPreview())
        return kPreviewMotion;
    return motionSinceEntrance(referenceT - m_entranceReference);
}

// With y down, the pupils look up and to the right, further up as the paw rises. The preview's
// motion gives (1.788, -1.7).
QPointF MirraHangingTagOverlayView::eyeLookOffset(const TagPawMotion &motion)
{
    return {1.5 - 0.06 * motion.tagAngle, -1.4 - 0.3 * motion.pawLift};
}

MeetingCard MirraHangingTagOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return HangingTagCard::card(event, now);
}

bool MirraHangingTagOverlayView::isAnimating(double t) const
{
    return CharacterScene::isAnimating(t) || m_tagDropY.isAnimating(t) || m_tagOpacity.isAnimating(t)
        || m_catOffsetX.isAnimating(t) || m_catOpacity.isAnimating(t);
}

void MirraHangingTagOverlayView::runEntrance(double at)
{
    // The tapping runs on reference seconds, the animations below on the timeline's `at`;
    // resetting this here makes the tap cycle begin anew with each entrance.
    m_entranceReference = clock().referenceSeconds();
    setBackdropVisible(false, std::nullopt, at);
    m_tagDropY.set(kTagDropY.reset);
    m_tagOpacity.set(0);
    m_catOffsetX.set(kCatOffsetX.reset);
    m_catOpacity.set(0);

    // Animated only after the values above are back at their start, so a repeated entrance does
    // not set out from wherever the last exit left them.
    setBackdropVisible(true, Curve::easeOut(0.36), at);
    const Curve drop = Curve::spring(0.62, 0.74);
    m_tagDropY.animate(0, drop, at);
    m_tagOpacity.animate(1, drop, at);
    const Curve slide = Curve::spring(0.68, 0.82).delayed(0.12);
    m_catOffsetX.animate(0, slide, at);
    m_catOpacity.animate(1, slide, at);
}

void MirraHangingTagOverlayView::runExit(double at)
{
    const Curve away = Curve::easeIn(0.44);
    m_tagDropY.animate(-220, away, at);
    m_tagOpacity.animate(0, away, at);
    m_catOffsetX.animate(-46, away, at);
    m_catOpacity.animate(0, away, at);
    setBackdropVisible(false, away, at);
}

QPointF MirraHangingTagOverlayView::stageOrigin() const
{
    return QPointF(size().width() / 2 - kStageSize.width() / 2, size().height() / 2 - kStageSize.height() / 2);
}

// Qt applies these steps to a point in reverse: the hook moves to the origin, the tag turns, then
// it moves to its place. The assembly's top middle therefore stays put at any angle.
QTransform MirraHangingTagOverlayView::tagTransform(double t, double tagAngle) const
{
    const QPointF origin = stageOrigin() + QPointF(204, m_tagDropY.value(t));
    const double hookX = HangingTagCard::kAssemblySize.width() / 2;
    QTransform transform;
    transform.translate(origin.x() + hookX, origin.y());
    transform.rotate(tagAngle);
    transform.translate(-hookX, 0);
    return transform;
}

QRectF MirraHangingTagOverlayView::catRect(double t) const
{
    return QRectF(stageOrigin() + QPointF(m_catOffsetX.value(t) - 6, 124), MirraPawTapCanvas::kDesignSize);
}

// The padding matches the bounds in paintScene() and the radius in steppedBounds(); change them
// together, or parts of the shadow fall outside the repainted area.
QRectF MirraHangingTagOverlayView::tagReach(double t) const
{
    const double reach = BlurredShape::reach(20);
    const QRectF assembly = QRectF(QPointF(0, 0), HangingTagCard::kAssemblySize).adjusted(-reach, 0, reach, reach + 12);
    QRectF tag;
    for (const double angle : {-kMaxSwingDegrees, 0.0, kMaxSwingDegrees})
        tag = tag.united(tagTransform(t, angle).mapRect(assembly));
    return tag.adjusted(-2, -2, 2, 2);
}

// The opacity test rules out the tag after its exit, when nothing animates but it has faded to 0.
// The event test matters to steppedBounds(), which dereferences the card.
bool MirraHangingTagOverlayView::isTagHung(double t) const
{
    return !isStaticPreview() && isBackdropSettled(t) && !m_tagDropY.isAnimating(t) && !m_tagOpacity.isAnimating(t)
        && m_tagOpacity.value(t) >= 1 && state() && state()->event();
}

// Asks isTagHung() afresh, so an entry left from before an exit is not used. The pointer leads
// into m_hungTag and must not be kept past a reset of it.
const MirraHangingTagOverlayView::HungTag *MirraHangingTagOverlayView::hungTag(double t) const
{
    return m_hungTag && isTagHung(t) ? &*m_hungTag : nullptr;
}

std::optional<QList<QRectF>> MirraHangingTagOverlayView::motionBounds(double t) const
{
    // Both are drawn only inside these, where they stand at `t`: also while
    // they drop and slide in over a scrim that has settled.
    if (!isBackdropSettled(t))
        return std::nullopt;
    const QRectF cat = catRect(t).adjusted(-4, -4, 4, 4);
    if (isTagHung(t))
        return QList<QRectF>{cat};
    // With no held tag, the first hung call of steppedBounds() stores a fresh angle and asks for a
    // repaint.
    m_hungTag = std::nullopt;
    return QList<QRectF>{tagReach(t), cat};
}

QList<QRectF> MirraHangingTagOverlayView::steppedBounds(double t) const
{
    if (!isTagHung(t)) {
        m_hungTag = std::nullopt;
        return {};
    }
    const double angle = computeTagAndPawMotion(SceneClock::referenceSeconds(clock().wallTime())).tagAngle;
    const MeetingCard card = *this->card(clock().wallTime());
    // The tag's farthest corner from its hook, its shadow's reach included.
    const double reach = BlurredShape::reach(20);
    const double radius = std::hypot(HangingTagCard::kAssemblySize.width() / 2 + reach,
                                     HangingTagCard::kAssemblySize.height() + reach + 12);
    // The turn in radians times the radius is the path of the farthest point. With a radius of 300
    // and a pixel of 0.5 points, the tag waits for about 0.1 degrees. Measuring from the held
    // angle, not the last frame's, lets slow drift add up to a step.
    if (m_hungTag && m_hungTag->card == card && std::abs(angle - m_hungTag->angle) * kPi / 180 * radius < m_devicePixel)
        return {};
    m_hungTag = HungTag{angle, card};
    return {tagReach(t)};
}

void MirraHangingTagOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                            HitRegions &hits)
{
    const double t = frame.t;
    // Paw, sparkle and eyes follow this live motion even while the tag is held at an older angle.
    const TagPawMotion motion = computeTagAndPawMotion(frame.referenceT);
    // While the tag is held, so is its card: a countdown turning between the
    // frame's tick and its paint shows with the tag's next step.
    const HungTag *hung = hungTag(t);
    const MeetingCard card = hung ? hung->card : HangingTagCard::card(event, frame.now);
    m_devicePixel = 1 / OffscreenLayer::pixelRatio(painter);

    // 1. The tag on its cord, swinging from its hook.
    const double tagOpacity = std::clamp(m_tagOpacity.value(t), 0.0, 1.0);
    // Serves both painting and hit regions, so clicks land on the tag at the angle it is shown.
    const QTransform toHost = tagTransform(t, hung ? hung->angle : motion.tagAngle);
    if (tagOpacity > 0.001) {
        painter.save();
        painter.setTransform(toHost, true);
        const double reach = BlurredShape::reach(20);
        const QRectF bounds =
            QRectF(QPointF(0, 0), HangingTagCard::kAssemblySize).adjusted(-reach, 0, reach, reach + 12);
        m_tagGroup.paint(painter, tagOpacity, bounds, [&](QPainter &p) { m_tag.paint(p, card, frame); });
        painter.restore();
        if (tagOpacity > 0.01)
            m_tag.addHitRegions(hits, card, toHost, callbacks());
    }

    // 2. The cat, taking no clicks.
    const double catOpacity = std::clamp(m_catOpacity.value(t), 0.0, 1.0);
    if (catOpacity > 0.001) {
        const QRectF rect = catRect(t);
        const MirraPawTapCanvas canvas{frame.referenceT, motion.pawLift, motion.tapSparkle, eyeLookOffset(motion),
                                       &m_catHead};
        painter.save();
        painter.translate(rect.topLeft());
        m_catGroup.paint(painter, catOpacity, QRectF(QPointF(0, 0), rect.size()),
                         [&](QPainter &p) { canvas.paint(p, rect.size()); });
        painter.restore();
    }
}

} // namespace velmo
