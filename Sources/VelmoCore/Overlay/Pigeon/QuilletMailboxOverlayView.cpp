/*
 * Plays the mailbox scene from seven animated values, which the entrance and exit set going and
 * each frame only reads. Painting takes the mailbox group first and the postcard second, so the
 * card covers whatever passes behind it. The pictures are kept under keys, so what is drawn under
 * a key may depend only on what that key stands for. Placement of both items comes from
 * cardTransform and mailboxTopLeft, which painting, hit regions and motion bounds share, so these
 * agree at the same time t.
 */
#include "Overlay/Pigeon/QuilletMailboxOverlayView.h"

#include "Overlay/Pigeon/MailboxPalette.h"
#include "Overlay/Pigeon/MailboxSceneDrawing.h"
#include "Overlay/Pigeon/PostcardDecorations.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/PaintAhead.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneFonts.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = MailboxPalette;

constexpr double kCardWidth = 444;
constexpr double kRowPadding = 24;
constexpr double kRowSpacing = 18;
// Comes to 24 + 236 + 18 + 444 + 24 = 746. The 236 is the width set aside for the row's first
// item; cardTransform uses the same number, so the two must change together.
constexpr double kRowWidth = kRowPadding + 236 + kRowSpacing + kCardWidth + kRowPadding;
constexpr double kMailboxShadowRadius = 22;
constexpr double kCardShadowRadius = 22;

// Springs can overshoot their target, so an animated opacity may leave 0..1 for a moment.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

} // namespace

// A static preview starts in the finished pose and needs no entrance. Otherwise the values start
// hidden, and runEntrance sets its own starting values when it runs.
QuilletMailboxOverlayView::QuilletMailboxOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                     SceneCallbacks callbacks, const SceneClock &clock,
                                                     QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_mailboxOffsetY(isStaticPreview ? 0.0 : 48.0), m_mailboxOpacity(isStaticPreview ? 1.0 : 0.0),
      m_quilletArrived(isStaticPreview ? 1.0 : 0.0), m_flagUp(isStaticPreview ? 1.0 : 0.0),
      m_postcardScale(isStaticPreview ? 1.0 : 0.84), m_postcardOffsetX(isStaticPreview ? 0.0 : -56.0),
      m_postcardOpacity(isStaticPreview ? 1.0 : 0.0), m_card(cardStyle())
{
}

const QString &QuilletMailboxOverlayView::headerText()
{
    static const QString text = QStringLiteral("UPCOMING MAIL");
    return text;
}

// Built once, on first use, and shared by every view, so the returned reference stays valid for
// the cards that take it.
const SceneCard::Style &QuilletMailboxOverlayView::cardStyle()
{
    static const SceneCard::Style style = [] {
        // One accent: the badge and "Join Meeting" are terracotta whatever the meeting.
        const SceneCard::Inks inks{Pal::inkBrown,   Pal::inkBrownSoft, Pal::terracotta, Pal::terracotta,
                                   Pal::terracotta, Pal::terracotta,   Pal::goldAccent, Pal::terracotta,
                                   Pal::creamWhite};
        SceneCard::Style s = SceneCard::simpleCardStyle(inks, SceneSymbol::envelopeFill);
        s.width = kCardWidth;
        // The top padding counts from the card's edge: 8 for the stripe and 16 of paper below it
        // put the first row at y = 24.
        s.padding = QMarginsF(22, PostcardDecorations::kStripeHeight + 16, 22, 18);
        s.badgeSymbolFont = SceneFonts::system(10, SceneFonts::Weight::bold);
        s.badgePadV = 4.5;
        s.countdownFont = SceneFonts::rounded(12, SceneFonts::Weight::heavy);
        s.countdownPadH = 10;
        s.countdownPadV = 4.5;
        s.countdownAfterBadge = true;
        s.headerToTitle = 8;
        // The stamp stands beside the badge and the title, at least 6 points off.
        s.headerAccessory = QSizeF(40, 46);
        s.accessoryBesideTitle = true;
        s.accessoryGap = 6;
        s.ruleSpacing = 2;
        return s;
    }();
    return style;
}

MeetingCard QuilletMailboxOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MeetingCards::simple(event, now, headerText());
}

QuilletMailboxOverlayView::Pose QuilletMailboxOverlayView::pose(double t) const
{
    // Filled by position, and all fields are doubles, so a swapped pair would still compile. The
    // order must match the struct's.
    return {backdrop(t),           m_mailboxOffsetY.value(t), m_mailboxOpacity.value(t),
            m_quilletArrived.value(t), m_flagUp.value(t),     m_postcardScale.value(t),
            m_postcardOffsetX.value(t), m_postcardOpacity.value(t)};
}

CharacterScene::Scrim QuilletMailboxOverlayView::scrim() const
{
    return {Pal::skyDeep, 0.48, Pal::skyMid, 0.38, 0.44};
}

// Covers this scene's own seven values; the rest is left to the base class. A new animated value
// has to be added here, or frames could stop and motionBounds could narrow while it still moves.
bool QuilletMailboxOverlayView::isMoving(double t) const
{
    return m_mailboxOffsetY.isAnimating(t) || m_mailboxOpacity.isAnimating(t) || m_quilletArrived.isAnimating(t)
        || m_flagUp.isAnimating(t) || m_postcardScale.isAnimating(t) || m_postcardOffsetX.isAnimating(t)
        || m_postcardOpacity.isAnimating(t);
}

bool QuilletMailboxOverlayView::isAnimating(double t) const
{
    return CharacterScene::isAnimating(t) || isMoving(t);
}

void QuilletMailboxOverlayView::runEntrance(double at)
{
    // Everything jumps to its hidden value before any animation starts, so an entrance begins from
    // the same pose whatever was on show before.
    setBackdropVisible(false, std::nullopt, at);
    m_mailboxOffsetY.set(50);
    m_mailboxOpacity.set(0);
    m_quilletArrived.set(0);
    m_flagUp.set(0);
    m_postcardScale.set(0.84);
    m_postcardOffsetX.set(-56);
    m_postcardOpacity.set(0);

    setBackdropVisible(true, Curve::easeOut(0.36), at);
    const Curve rise = Curve::spring(0.48, 0.82);
    m_mailboxOffsetY.animate(0, rise, at);
    m_mailboxOpacity.animate(1, rise, at);

    // The bird sets off 0.12 after the start, the flag and the postcard at 0.36. Each stage starts
    // its curves at the due time it is handed, which keeps them aligned with one another.
    runStages(at, {
                      {0.12, [this](double due) { m_quilletArrived.animate(1, Curve::spring(0.62, 0.78), due); }},
                      {0.36,
                       [this](double due) {
                           m_flagUp.animate(1, Curve::spring(0.42, 0.62), due);
                           const Curve pop = Curve::spring(0.5, 0.8);
                           m_postcardScale.animate(1, pop, due);
                           m_postcardOffsetX.animate(0, pop, due);
                           m_postcardOpacity.animate(1, pop, due);
                       }},
                  });
}

void QuilletMailboxOverlayView::runExit(double at)
{
    // Has to come first: an entrance stage still waiting would otherwise start later and bring the
    // bird, the flag or the postcard back in during the exit.
    cancelStages();
    m_flagUp.animate(0, Curve::easeIn(0.24), at);
    const Curve leave = Curve::easeIn(0.44);
    // Goes on past 1, where the bird is perched, instead of back to 0, so it leaves onward and
    // does not retrace its way in.
    m_quilletArrived.animate(1.65, leave, at);
    m_postcardScale.animate(0.88, leave, at);
    m_postcardOffsetX.animate(-32, leave, at);
    m_postcardOpacity.animate(0, leave, at);
    m_mailboxOffsetY.animate(44, leave, at);
    m_mailboxOpacity.animate(0, leave, at);
    setBackdropVisible(false, leave, at);
}

QTransform QuilletMailboxOverlayView::cardTransform(const QSizeF &cardSize, double t) const
{
    // The row is centred on the screen; the postcard is its second item,
    // centred on the row's height, scaled about its centre and then moved.
    const QPointF centre(size().width() / 2 - kRowWidth / 2 + kRowPadding + 236 + kRowSpacing + kCardWidth / 2
                             + m_postcardOffsetX.value(t),
                         size().height() / 2);
    // The calls below act on a point in reverse order. For a 444 by 200 card at scale 0.84, the
    // corner (0, 0) becomes (-222, -100), then (-186.48, -84), and is then moved by the centre.
    const double scale = m_postcardScale.value(t);
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.scale(scale, scale);
    transform.translate(-cardSize.width() / 2, -cardSize.height() / 2);
    return transform;
}

QPointF QuilletMailboxOverlayView::mailboxTopLeft(double t) const
{
    // The row's left edge plus its padding, which is 349 left of the screen's middle; on a host
    // 1440 wide that gives x = 371. Only y is animated.
    return QPointF(size().width() / 2 - kRowWidth / 2 + kRowPadding,
                   size().height() / 2 - MailboxSceneDrawing::kSize.height() / 2 + m_mailboxOffsetY.value(t));
}

std::optional<QList<QRectF>> QuilletMailboxOverlayView::motionBounds(double t) const
{
    // Fixed bounds hold only at rest. During an entrance or exit, or with no card to lay out, none
    // are given.
    if (!isSettled(t) || isMoving(t))
        return std::nullopt;
    const std::optional<MeetingCard> card = this->card(clock().wallTime());
    if (!card)
        return std::nullopt;
    const SceneCard::Layout &layout = m_card.layout(*card);
    // Perched, Quillet and its note stay inside the picture's box; the
    // letter sways and the sparkle twinkles there too.
    const QRectF mailbox =
        QRectF(mailboxTopLeft(t), MailboxSceneDrawing::kSize).adjusted(-6, -6, 6, 6);
    // The pill is widened in the card's own frame and then mapped, so it lands where paintScene
    // draws it.
    const QRectF countdown = cardTransform(layout.size, t).mapRect(layout.countdownPill.adjusted(-4, -4, 4, 4));
    return QList<QRectF>{mailbox, countdown};
}

void QuilletMailboxOverlayView::paintMailbox(QPainter &painter, QPointF topLeft, double t, double rt)
{
    const double q = m_quilletArrived.value(t), flag = m_flagUp.value(t);
    const double opacity = clamp01(m_mailboxOpacity.value(t));
    const QRectF box(QPointF(0, 0), MailboxSceneDrawing::kSize);
    painter.save();
    painter.translate(topLeft);
    // Quillet may fly beyond the box on either side.
    m_mailboxGroup.paint(painter, opacity, box.adjusted(-110, -90, 110, 60), [&](QPainter &p) {
        // The shadow follows the whole picture: the mailbox with its flag
        // (which moves only while it swings), and Quillet, whose shadow
        // travels with it and changes only with its pose.
        const int flagStep = int(std::lround(std::clamp(flag, 0.0, 1.3) * 12));
        const QColor shade = withOpacity(Pal::inkBrown, 0.3);
        m_mailboxShadow.paint(p, box, std::size_t(flagStep), shade, kMailboxShadowRadius, QPointF(0, 12),
                              [&](QPainter &s) {
                                  MailboxSceneDrawing::drawStill(s);
                                  MailboxSceneDrawing::drawFlag(s, flagStep / 12.0);
                              });
        const MailboxSceneDrawing::Flight flight = MailboxSceneDrawing::quilletFlight(q, rt);
        const QuilletDrawing::Pose pose = MailboxSceneDrawing::quilletPose(rt, !flight.perched);
        // The beating wing in eight steps of its swing.
        const int wingStep = flight.perched ? 0 : 1 + int(std::lround((pose.wingTipY + 74) / 64 * 7));
        p.save();
        p.translate(flight.centre);
        p.scale(0.96, 0.96);
        // Both shadows are painted before the mailbox and the moving parts, so neither falls on
        // top of them. The offset is divided by 0.96 to come out as 12 after the scale above.
        m_quilletShadow.paint(p, QRectF(-70, -80, 130, 142), std::size_t(wingStep), shade, kMailboxShadowRadius,
                              QPointF(0, 12 / 0.96), [&](QPainter &s) {
                                  // A moment whose wing stands at this step.
                                  const double at = std::asin(std::clamp((-42 - (-74 + (wingStep - 1) * 64 / 7.0)) / 32,
                                                                         -1.0, 1.0)) / 22;
                                  MailboxSceneDrawing::drawQuillet(s, flight.perched ? 0 : at, !flight.perched);
                              });
        p.restore();
        m_mailboxStill.paint(p, box.adjusted(-4, -4, 4, 4), 0, [](QPainter &s) { MailboxSceneDrawing::drawStill(s); });
        MailboxSceneDrawing::drawMoving(p, rt, q, flag);
    });
    painter.restore();
}

void QuilletMailboxOverlayView::paintPostcard(QPainter &painter, const MeetingCard &card, const SceneFrame &frame)
{
    const SceneCard::Layout &layout = m_card.layout(card);
    const QSizeF size = layout.size;
    const double reach = BlurredShape::reach(kCardShadowRadius);
    // Leaves room for the blur on all sides and 12 more below, because the shadow is dropped by
    // that much. paintScene gives its opacity group the same margins.
    const QRectF bounds = QRectF(QPointF(0, 0), size).adjusted(-reach, -reach, reach, reach + 12);
    m_card.paint(painter, card, frame, bounds, [&](QPainter &p) {
        BlurredShape shadow;
        shadow.drawShadow(p, continuousRoundedRect(QRectF(QPointF(0, 0), size), PostcardDecorations::kCornerRadius),
                          withOpacity(Pal::inkBrown, 0.32), kCardShadowRadius, QPointF(0, 12));
        PostcardDecorations::drawPaper(p, size);
        PostcardDecorations::drawStamp(p, layout.headerAccessory);
    });
}

// Works once per content key, so a hidden card is painted ahead again only when its content
// changes, not on each frame.
void QuilletMailboxOverlayView::preparePostcard(const QPainter &painter, const MeetingCard &card,
                                                const SceneFrame &frame)
{
    const std::size_t key = SceneCard::contentKey(card, m_card.layout(card), frame);
    if (key == m_preparedKey)
        return;
    m_preparedKey = key;
    paintAhead(painter, [&](QPainter &p) { paintPostcard(p, card, frame); });
}

void QuilletMailboxOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                           HitRegions &hits)
{
    const double t = frame.t;
    // One card is built for the frame and used for layout, painting and hit regions, so all three
    // see the same texts.
    const MeetingCard card = buildCard(event, frame.now);
    const QSizeF cardSize = m_card.layout(card).size;

    paintMailbox(painter, mailboxTopLeft(t), t, frame.referenceT);

    const double opacity = clamp01(m_postcardOpacity.value(t));
    if (opacity <= 0.001)
        preparePostcard(painter, card, frame);
    const QTransform toHost = cardTransform(cardSize, t);
    painter.save();
    // Combined with the painter's present transform, not put in its place. The hit regions below
    // get toHost alone, as they are in host coordinates.
    painter.setTransform(toHost, true);
    const double reach = BlurredShape::reach(kCardShadowRadius);
    m_cardGroup.paint(painter, opacity, QRectF(QPointF(0, 0), cardSize).adjusted(-reach, -reach, reach, reach + 12),
                      [&](QPainter &p) { paintPostcard(p, card, frame); });
    painter.restore();
    // An almost invisible postcard takes no clicks.
    if (opacity > 0.01)
        m_card.addHitRegions(hits, card, toHost, callbacks());
}

} // namespace velmo
