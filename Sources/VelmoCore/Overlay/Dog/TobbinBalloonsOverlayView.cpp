/*
 * Plays the balloon scene: the dog's rig and the card's column float up from below when the
 * overlay is presented and leave over the top when it is withdrawn. Those moves and the fade run
 * on the timeline time t, while the idle bobbing, the tilt and the balloons' sway run on the
 * reference time rt. The transforms add the two together for painting and for the buttons' hit
 * regions. motionBounds() knows only t and allows for the idle motion at its widest, so a change
 * to a bob, the tilt or a shadow has to be made there too.
 */
#include "Overlay/Dog/TobbinBalloonsOverlayView.h"

#include "Overlay/Dog/BalloonBunchDrawing.h"
#include "Overlay/Dog/TobbinPalette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo {

namespace {

using Pal = TobbinPalette;
using Rig = BalloonBunchDrawing::Rig;

// These two sizes repeat BalloonBunchDrawing::designSize(), and the balloons are painted in that
// box, so they must change together.
constexpr QSizeF kRigSize(230, 340);
constexpr QSizeF kCanopySize(340, 152);
constexpr double kRowSpacing = 20;
// Puts the card 152 - 14, or 138, down the column. The canopy's strings meet at 146, which is 8
// inside the card and behind its gold knot, so they seem to come out of the knot.
constexpr double kCanopyOverlap = 14;
// The rig and the column are centred as one row, 230 + 20 + 438, or 688 wide.
constexpr double kRowWidth = 230 + kRowSpacing + BalloonMeetingCard::kWidth;

constexpr CharacterScene::PoseValue<double> kTobbinFloatY{320, 0, 320};
constexpr CharacterScene::PoseValue<double> kCardFloatY{360, 0, 360};
constexpr CharacterScene::PoseValue<double> kOpacity{0, 1, 0};

// A card 200 high makes a column of 338, as the overlap is counted once.
double columnHeight(const QSizeF &cardSize) { return kCanopySize.height() - kCanopyOverlap + cardSize.height(); }

} // namespace

TobbinBalloonsOverlayView::TobbinBalloonsOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                     SceneCallbacks callbacks, const SceneClock &clock, QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_tobbinFloatY(kTobbinFloatY.start(isStaticPreview)), m_cardFloatY(kCardFloatY.start(isStaticPreview)),
      m_contentOpacity(kOpacity.start(isStaticPreview))
{
}

MeetingCard TobbinBalloonsOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return BalloonMeetingCard::card(event, now);
}

TobbinBalloonsOverlayView::Pose TobbinBalloonsOverlayView::pose(double t) const
{
    return {backdrop(t), m_tobbinFloatY.value(t), m_cardFloatY.value(t), m_contentOpacity.value(t)};
}

TobbinBalloonsOverlayView::Idle TobbinBalloonsOverlayView::idle(double rt) const
{
    // A preview stands still whatever time it is given.
    if (isStaticPreview())
        return {0, 0, 0};
    // The three rates and phases differ, so the dog and the card drift apart instead of moving as
    // one. The amplitudes 7, 6 and 1.2 are written out again in motionBounds().
    return {std::sin(1.7 * rt) * 7, std::sin(1.45 * rt + 1.1) * 6, std::sin(1.15 * rt + 0.5) * 1.2};
}

CharacterScene::Scrim TobbinBalloonsOverlayView::scrim() const
{
    return {Pal::scrimTop, 0.46, Pal::scrimBottom, 0.38, 0.45};
}

bool TobbinBalloonsOverlayView::anyValueMoves(double t) const
{
    return m_tobbinFloatY.isAnimating(t) || m_cardFloatY.isAnimating(t) || m_contentOpacity.isAnimating(t);
}

bool TobbinBalloonsOverlayView::isAnimating(double t) const
{
    // Also asks the scene's own values, so frames go on until the last of them lands, even when
    // there is no event left to show.
    return CharacterScene::isAnimating(t) || anyValueMoves(t);
}

void TobbinBalloonsOverlayView::runEntrance(double at)
{
    // Everything is first put at its starting value without motion, so an entrance that cuts an
    // exit short begins from below and not from where the exit had got to.
    setBackdropVisible(false, std::nullopt, at);
    m_tobbinFloatY.set(kTobbinFloatY.reset);
    m_cardFloatY.set(kCardFloatY.reset);
    m_contentOpacity.set(kOpacity.reset);

    const Curve fade = Curve::easeOut(0.36);
    setBackdropVisible(true, fade, at);
    m_contentOpacity.animate(1, fade, at);
    m_tobbinFloatY.animate(0, Curve::spring(0.92, 0.78), at);
    // The card sets off 0.08 s after the dog and on a slower spring, so it trails the dog into
    // place.
    m_cardFloatY.animate(0, Curve::spring(1.02, 0.8).delayed(0.08), at);
}

void TobbinBalloonsOverlayView::runExit(double at)
{
    const Curve away = Curve::easeIn(0.48);
    // The two leave together, but from rest the card covers 400 in the time the dog covers 360, so
    // it pulls slightly ahead.
    m_tobbinFloatY.animate(-360, away, at);
    m_cardFloatY.animate(-400, away, at);
    m_contentOpacity.animate(0, away, at);
    setBackdropVisible(false, away, at);
}

QTransform TobbinBalloonsOverlayView::dogTransform(double t, double rt) const
{
    // In a host 1000 wide the row starts at 500 - 344, or 156, and the column beside the rig at
    // 156 + 230 + 20, or 406.
    const double left = size().width() / 2 - kRowWidth / 2;
    const double top = size().height() / 2 - kRigSize.height() / 2;
    return QTransform::fromTranslate(left, top + idle(rt).dogBob + m_tobbinFloatY.value(t));
}

QTransform TobbinBalloonsOverlayView::columnTransform(const QSizeF &cardSize, double t, double rt) const
{
    const Idle motion = idle(rt);
    const double left = size().width() / 2 - kRowWidth / 2 + kRigSize.width() + kRowSpacing;
    const double top = size().height() / 2 - columnHeight(cardSize) / 2;
    // Tilted about the column's top centre, so the canopy barely moves while
    // the card's lower edge swings.
    QTransform transform;
    // Qt applies the last of these calls to a point first: the top centre is moved to the origin,
    // the column is turned, moved back, and only then put in its place.
    transform.translate(left, top + motion.cardBob + m_cardFloatY.value(t));
    transform.translate(BalloonMeetingCard::kWidth / 2, 0);
    transform.rotate(motion.cardTiltDegrees);
    transform.translate(-BalloonMeetingCard::kWidth / 2, 0);
    return transform;
}

QTransform TobbinBalloonsOverlayView::cardTransform(const QSizeF &cardSize, double t, double rt) const
{
    // In a QTransform product the left factor acts first, so the card is set down within the
    // column and then tilts and floats with it. The other order would shift it straight down the
    // host instead.
    return QTransform::fromTranslate(0, kCanopySize.height() - kCanopyOverlap) * columnTransform(cardSize, t, rt);
}

std::optional<QList<QRectF>> TobbinBalloonsOverlayView::motionBounds(double t) const
{
    // The backdrop fills the whole scene, so while it is still fading no smaller area would cover
    // what changes.
    if (!isBackdropSettled(t))
        return std::nullopt;
    const std::optional<MeetingCard> card = this->card(clock().wallTime());
    if (!card)
        return std::nullopt;
    const QSizeF cardSize = m_card.layout(*card).size;
    const double reach = BlurredShape::reach(22);
    // Where the rig and the column are now, as they float in or out or rest:
    // the rig bobs 7 points either way about its place at a bob of 0, its
    // shadow 14 below; the column bobs 6 and turns 1.2 degrees either way.
    // The host also repaints where they were in the frame before.
    const double left = size().width() / 2 - kRowWidth / 2;
    const QRectF rig =
        QRectF(QPointF(left, size().height() / 2 - kRigSize.height() / 2 + m_tobbinFloatY.value(t)), kRigSize)
            .adjusted(-reach, -reach - 7, reach, reach + 14 + 7);
    const QRectF column(QPointF(0, 0), QSizeF(BalloonMeetingCard::kWidth, columnHeight(cardSize)));
    const double colLeft = left + kRigSize.width() + kRowSpacing;
    const double colTop = size().height() / 2 - columnHeight(cardSize) / 2 + m_cardFloatY.value(t);
    QRectF swing;
    // Takes the column upright and at both ends of its tilt. At 1.2 degrees a column 338 high
    // swings its lower edge about 7 sideways, and its top corners rise or fall by about 4.6.
    for (const double degrees : {-1.2, 0.0, 1.2}) {
        QTransform turn;
        turn.translate(colLeft + BalloonMeetingCard::kWidth / 2, colTop);
        turn.rotate(degrees);
        turn.translate(-BalloonMeetingCard::kWidth / 2, 0);
        swing = swing.united(turn.mapRect(column));
    }
    // Above and below, the 6 is the bob, and the 12 below is the drop of the card's shadow. The 4
    // at the sides is spare room.
    return QList<QRectF>{rig, swing.adjusted(-reach - 4, -reach - 6, reach + 4, reach + 12 + 6)};
}

void TobbinBalloonsOverlayView::paintBunch(QPainter &painter, int rig, double rt)
{
    // The number also picks the row of kept balloon pictures, so it must be 0 for the dog's bunch
    // or 1 for the canopy.
    const Rig which = rig == 0 ? Rig::dog : Rig::canopy;
    BalloonBunchDrawing::drawStrings(painter, which, rt);
    for (int i = 0; i < 5; ++i) {
        const BalloonBunchDrawing::Balloon &balloon = BalloonBunchDrawing::balloons(which)[size_t(i)];
        painter.save();
        // The sway goes into the painter's position and not into the balloon's picture, which is
        // why one kept picture serves at any time.
        painter.translate(BalloonBunchDrawing::balloonCentre(which, i, rt));
        // Swaying slowly, so placed between pixels rather than stepping.
        m_balloons[size_t(rig)][size_t(i)].paint(painter, BalloonBunchDrawing::balloonBounds(balloon), 0,
                                                 [&](QPainter &p) { BalloonBunchDrawing::drawBalloon(p, balloon); });
        painter.restore();
    }
}

void TobbinBalloonsOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                           HitRegions &hits)
{
    const double t = frame.t, rt = frame.referenceT;
    const MeetingCard card = BalloonMeetingCard::card(event, frame.now);
    // Laid out before the transforms are made, because the column is centred by the card's height.
    const SceneCard::Layout &layout = m_card.layout(card);
    const QTransform dogToHost = dogTransform(t, rt);
    const QTransform columnToHost = columnTransform(layout.size, t, rt);
    const QTransform cardToHost = cardTransform(layout.size, t, rt);
    const double opacity = std::clamp(m_contentOpacity.value(t), 0.0, 1.0);

    // The 16 on top of the blur's reach takes in the shadows' drops of 14 and 12 and the outlines.
    const double reach = BlurredShape::reach(22) + 16;
    const QRectF bounds = dogToHost.mapRect(QRectF(QPointF(0, 0), kRigSize))
                              .united(cardToHost.mapRect(QRectF(QPointF(0, 0), layout.size)))
                              .united(columnToHost.mapRect(QRectF(QPointF(0, 0), kCanopySize)))
                              .adjusted(-reach, -reach, reach, reach);
    // One opacity is given for the whole group. If each part faded by itself, the strings would
    // show through the balloons and the card during an entrance or an exit.
    m_group.paint(painter, opacity, bounds, [&](QPainter &p) {
        // The dog under its balloons. Its shadow is cast by the rig at rest:
        // the balloons' sway and the paws' dangle vanish in a 22-point blur.
        p.save();
        p.setTransform(dogToHost, true);
        m_rigShadow.paint(
            p, QRectF(QPointF(0, 0), kRigSize), 0, withOpacity(Pal::inkBrown, 0.28), 22, QPointF(0, 14),
            [](QPainter &q) { BalloonBunchDrawing::drawDogRig(q, 0); }, 0.25);
        paintBunch(p, 0, rt);
        // Drawn after the bunch, so the dog is in front of the strings where they meet.
        BalloonBunchDrawing::drawDog(p, rt, m_head.painter());
        p.restore();

        // The canopy, then the card hanging under it.
        p.save();
        p.setTransform(columnToHost, true);
        // Centres the canopy over the card: 49 to the left edge plus 170 to the anchor is 219, the
        // middle of the 438.
        p.translate((BalloonMeetingCard::kWidth - kCanopySize.width()) / 2, 0);
        paintBunch(p, 1, rt);
        p.restore();

        // The card tilts by a degree at most, which its 22-point shadow does
        // not show: the shadow is moved with the card, never turned.
        p.save();
        p.setTransform(QTransform::fromTranslate(cardToHost.dx(), cardToHost.dy()), true);
        const QPainterPath outline = BalloonMeetingCard::outline(layout.size);
        // The height in quarter points, 801 for 200.25, tells one card's shadow from another's, so
        // a title that makes the card taller does not get a shadow of the old height.
        m_cardShadow.paint(
            p, QRectF(QPointF(0, 0), layout.size), std::size_t(std::lround(layout.size.height() * 4)),
            withOpacity(Pal::inkBrown, 0.32), 22, QPointF(0, 12), [&](QPainter &q) { q.fillPath(outline, Qt::black); },
            0.5);
        p.restore();
        p.save();
        p.setTransform(cardToHost, true);
        // The knot rises 5 above the card's frame and the outline 1.65 beyond it, so the picture
        // needs more room at the top than at the other sides.
        const QRectF body = QRectF(QPointF(0, 0), layout.size).adjusted(-3, -7, 3, 3);
        m_card.paint(p, card, frame, body, [&](QPainter &q) { BalloonMeetingCard::paintBody(q, layout.size); });
        p.restore();
    });
    // A card that has all but faded offers no buttons to press. The regions go through the same
    // tilted transform as the drawing, so a button is hit where it is seen.
    if (opacity > 0.01)
        m_card.addHitRegions(hits, card, cardToHost, callbacks());
}

} // namespace velmo
