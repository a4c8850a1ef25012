#include "Overlay/AuroraPulseCard.h"

#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/OffscreenLayer.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneSymbol.h"
#include "Overlay/SceneKit/SceneText.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

constexpr double kPadding = AuroraCardLayout::padding;
constexpr double kContentWidth = AuroraCardLayout::contentWidth;
constexpr double kCardRadius = AuroraCardLayout::cornerRadius;
constexpr QSizeF kHaloSize(560, 340);
constexpr double kHaloRadius = 32;
constexpr double kHaloBlur = 42;
constexpr double kButtonRadius = AuroraCardLayout::buttonRadius;

const Curve &presentationSpring()
{
    static const Curve spring = Curve::spring(0.48, 0.8);
    return spring;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }
QColor black(double opacity) { return QColor::fromRgbF(0, 0, 0, float(opacity)); }

QColor mint() { return systemColor(SystemColor::mint, ColorScheme::dark); }
QColor orange() { return systemColor(SystemColor::orange, ColorScheme::dark); }

QColor buttonFill(const QString &id)
{
    if (id == QLatin1String("join"))
        return systemColor(SystemColor::cyan, ColorScheme::dark);
    if (id == QLatin1String("snooze"))
        return white(0.16);
    return white(0.22);
}

} // namespace

AuroraPulseCard::AuroraPulseCard(OverlayPresentationState *state, SceneCallbacks callbacks, const SceneClock &clock,
                                 QObject *parent)
    : Scene(clock, parent), m_state(state), m_callbacks(std::move(callbacks))
{
    if (m_state) {
        connect(m_state, &OverlayPresentationState::isPresentedChanged, this, &AuroraPulseCard::presentedChanged);
        connect(m_state, &OverlayPresentationState::eventChanged, this, &AuroraPulseCard::eventChanged);
        connect(m_state, &OverlayPresentationState::configurationChanged, this, &Scene::changed);
    }
    m_headerEpoch = clock.wallTime();
}

AuroraPulseCard::~AuroraPulseCard() = default;

const CardHeaderTexts &AuroraPulseCard::headerTexts()
{
    static const CardHeaderTexts texts{QStringLiteral("UPCOMING MEETING"), QStringLiteral("MEETING STARTING NOW"),
                                       QStringLiteral("BREAK TIME")};
    return texts;
}

QList<QColor> AuroraPulseCard::palette(TriggerKind kind)
{
    auto c = [](SystemColor color) { return systemColor(color, ColorScheme::dark); };
    if (kind == TriggerKind::startingNow)
        return {c(SystemColor::mint), c(SystemColor::cyan), c(SystemColor::blue), c(SystemColor::teal),
                c(SystemColor::mint)};
    return {c(SystemColor::orange), c(SystemColor::pink), c(SystemColor::purple), c(SystemColor::indigo),
            c(SystemColor::orange)};
}

void AuroraPulseCard::appear()
{
    const double t = clock().monotonicSeconds();
    m_presentation.set(m_state && m_state->isPresented() ? 1.0 : 0.0);
    m_headerEpoch = clock().wallTime();
    if (!m_shown) {
        m_shown = true;
        startAmbientAnimations(t);
    }
}

void AuroraPulseCard::disappear() {}

void AuroraPulseCard::presentedChanged()
{
    if (!m_state)
        return;
    const double t = clock().monotonicSeconds();
    const bool presented = m_state->isPresented();
    m_presentation.animate(presented ? 1.0 : 0.0, presentationSpring(), t);
    if (presented)
        startAmbientAnimations(t);
    Q_EMIT changed();
}

void AuroraPulseCard::eventChanged()
{
    // The header's one-second timeline starts again with the row it belongs to.
    m_headerEpoch = clock().wallTime();
    m_cardCache.reset();
    Q_EMIT changed();
}

void AuroraPulseCard::startAmbientAnimations(double t)
{
    m_haloRotation.set(0);
    m_pulseScale.set(0.96);
    m_haloRotation.animate(360, Curve::linear(8).repeatForever(false), t);
    m_pulseScale.animate(1.06, Curve::easeInOut(2).repeatForever(true), t);
}

QDateTime AuroraPulseCard::headerNow(const QDateTime &now) const
{
    const qint64 elapsed = m_headerEpoch.msecsTo(now);
    if (elapsed <= 0)
        return m_headerEpoch;
    return m_headerEpoch.addMSecs(elapsed / 1000 * 1000);
}

std::optional<MeetingCard> AuroraPulseCard::card(const QDateTime &now) const
{
    if (!m_state || !m_state->event())
        return std::nullopt;
    // Several readers ask each frame; the texts change only with the header's tick.
    const QDateTime at = headerNow(now);
    if (!m_cardCache || m_cardCache->first != at) {
        MeetingCard card = MeetingCards::full(*m_state->event(), at, headerTexts(), true);
        card.timeSymbol = SceneSymbol::clock;
        m_cardCache.emplace(at, std::move(card));
    }
    return m_cardCache->second;
}

bool AuroraPulseCard::isAnimating(double t) const
{
    if (!m_state)
        return false;
    if (m_presentation.isAnimating(t))
        return m_state->event().has_value() || m_state->configuration().backdropOpacity > 0;
    // The halo turns for ever, but only matters while the card can be seen.
    const bool visible = m_state->event().has_value() && m_presentation.value(t) > 0.001;
    return visible && (m_haloRotation.isAnimating(t) || m_pulseScale.isAnimating(t));
}

std::optional<double> AuroraPulseCard::nextWake(double t) const
{
    if (!m_state || !m_state->event() || m_presentation.value(t) <= 0.001)
        return std::nullopt;
    const QDateTime now = clock().wallTime();
    const QDateTime next = headerNow(now).addSecs(1);
    return monotonicAt(next);
}

QSizeF AuroraPulseCard::cardSize(const QDateTime &now) const
{
    const std::optional<MeetingCard> c = card(now);
    return c ? layoutFor(*c).size : QSizeF();
}

QTransform AuroraPulseCard::cardTransform(double t) const
{
    return cardTransformAt(m_presentation.value(t));
}

QTransform AuroraPulseCard::cardTransformAt(double p) const
{
    const QSizeF card = cardSize(clock().wallTime());
    const double scale = 0.88 + 0.12 * p;
    const double offsetY = 28 * (1 - p);
    QTransform transform;
    transform.translate(size().width() / 2, size().height() / 2 + offsetY);
    transform.scale(scale, scale);
    transform.translate(-card.width() / 2, -card.height() / 2);
    return transform;
}

const AuroraCardLayout &AuroraPulseCard::layoutFor(const MeetingCard &card) const
{
    if (!m_layout || m_layoutCard != card) {
        m_layoutCard = card;
        m_layout = layoutAuroraCard(card);
    }
    return *m_layout;
}

namespace {

constexpr double kPulseMax = 1.06;
constexpr double kShadowBlur = 32;
constexpr QPointF kShadowOffset(0, 18);

// Where the halo can draw around the card's centre, at its widest breath.
QRectF haloReach()
{
    const double reach = BlurredShape::reach(kHaloBlur);
    const QRectF halo = QRectF(QPointF(-kHaloSize.width() / 2, -kHaloSize.height() / 2), kHaloSize)
                            .adjusted(-reach, -reach, reach, reach);
    return QRectF(halo.topLeft() * kPulseMax, halo.bottomRight() * kPulseMax);
}

// Where the card and its shadow draw, in the card's coordinates.
QRectF cardReach(const QSizeF &size)
{
    const QRectF card(QPointF(0, 0), size);
    const double reach = BlurredShape::reach(kShadowBlur);
    return card.united(card.translated(kShadowOffset).adjusted(-reach, -reach, reach, reach));
}

} // namespace

void AuroraPulseCard::paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits)
{
    if (!m_state)
        return;
    const double t = frame.t;
    const double p = m_presentation.value(t);
    const double shown = clamp01(p);

    // 1. The backdrop over the whole panel is the frame's background.
    // 2. The card, only while there is an event.
    if (!m_state->event())
        return;
    const ReminderEvent &event = *m_state->event();
    const MeetingCard card = *this->card(frame.now);
    const Layout &layout = layoutFor(card);
    const QTransform toHost = cardTransform(t);
    // Where a point of the card lands among the device's pixels once the card
    // rests: the still parts are drawn for that grid.
    const QTransform atRest = cardTransformAt(1) * painter.combinedTransform();
    const auto restPhase = [&](QPointF cardPoint) { return OffscreenLayer::subpixelPhase(atRest.map(cardPoint)); };

    const QRectF bounds =
        haloReach().translated(QRectF(QPointF(0, 0), layout.size).center()).united(cardReach(layout.size));
    painter.save();
    painter.setTransform(toHost, true);
    m_group.paint(painter, shown, bounds,
                  [&](QPainter &p) { paintAuroraCard(p, frame, card, layout, event, restPhase); });
    painter.restore();

    // Buttons take clicks once the card can be seen.
    if (shown > 0.01) {
        for (const Layout::Button &b : layout.buttons) {
            if (const CardButton *button = card.button(b.id))
                addCardButton(hits, *button, continuousRoundedRect(b.bezel, kButtonRadius), toHost, m_callbacks);
        }
    }
}

QBrush AuroraPulseCard::background(double t) const
{
    if (!m_state)
        return Qt::transparent;
    return black(clamp01(m_state->configuration().backdropOpacity) * clamp01(m_presentation.value(t)));
}

std::optional<QList<QRectF>> AuroraPulseCard::motionBounds(double t) const
{
    if (!m_state || !m_state->event() || m_presentation.isAnimating(t))
        return std::nullopt;
    const QSizeF size = cardSize(clock().wallTime());
    const QRectF reach = haloReach().translated(QRectF(QPointF(0, 0), size).center()).united(cardReach(size));
    return QList<QRectF>{cardTransform(t).mapRect(reach)};
}

void AuroraPulseCard::paintHalo(QPainter &painter, const QList<QColor> &colors, double rotation, double opacity)
{
    if (opacity <= 0.001)
        return;
    // The halo is blurred far beyond any detail, so it is made at a quarter
    // of the screen's resolution and scaled up: the same picture for a
    // sixteenth of the work.
    const qreal scale = 0.25 * (painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    const QPainterPath shape = continuousRoundedRect(
        QRectF(QPointF(-kHaloSize.width() / 2, -kHaloSize.height() / 2), kHaloSize), kHaloRadius);
    // The blurred silhouette is made once; each frame only the turning colours
    // are filled into it.
    QPointF origin;
    const QImage &mask = m_haloMask.mask(shape, kHaloBlur, scale, &origin);
    m_haloFill.setMask(mask, -origin * scale);
    m_haloFill.setStops(evenStops(colors));
    const QImage &halo = m_haloFill.render(rotation);
    m_haloScaler.draw(painter, QRectF(origin, QSizeF(halo.size()) / scale), halo, opacity);
}

void AuroraPulseCard::paintAuroraCard(QPainter &painter, const SceneFrame &frame, const MeetingCard &card,
                                      const Layout &layout, const ReminderEvent &event,
                                      const std::function<QPointF(QPointF)> &restPhase)
{
    const double t = frame.t;
    const double shown = clamp01(m_presentation.value(t));
    const double rotation = m_haloRotation.value(t);
    const double pulse = m_pulseScale.value(t);
    const QList<QColor> colors = palette(event.kind());
    const QRectF cardRect(QPointF(0, 0), layout.size);
    const QPointF centre = cardRect.center();

    // Halo, behind the card, breathing around its centre.
    painter.save();
    painter.translate(centre);
    painter.scale(pulse, pulse);
    paintHalo(painter, colors, rotation, 0.55 * shown);
    painter.restore();

    // The still parts of the card, drawn again only when what they show
    // changes; while the card rises and grows they are resampled.
    // The countdown is not part of them, but where its pill ends places the
    // preview pill.
    MeetingCard still = card;
    still.countdown.clear();
    BodyKey key{std::move(still), layout.previewPill, frame.hoveredId, frame.pressedId};
    if (m_bodyKey != key) {
        m_bodyKey = std::move(key);
        m_body.invalidate();
    }
    const QRectF bodyBounds = cardReach(layout.size);
    m_body.paint(painter, bodyBounds, restPhase(bodyBounds.topLeft()),
                 [&](QPainter &p) { paintCardBody(p, card, layout, frame); });

    // The palette border turns with the halo. It lies inside the card's edge,
    // clear of the content, so it may go on after the still parts; so may
    // the countdown and the dot, which overlap nothing drawn after them.
    QList<QColor> borderColors;
    for (const QColor &c : colors)
        borderColors.append(withOpacity(c, 0.85));
    m_borderFill.setStops(evenStops(borderColors));
    const QPainterPath border = continuousRoundedRect(cardRect.adjusted(1, 1, -1, -1), kCardRadius - 1);
    m_borderFill.strokePath(painter, border, 2, centre, rotation,
                            restPhase(AngularFill::strokeBounds(border, 2).topLeft()));

    paintCountdown(painter, card, layout);

    // The header's dot breathes with the halo, over its pill.
    painter.save();
    painter.translate(layout.dot.center());
    painter.scale(pulse, pulse);
    painter.setPen(Qt::NoPen);
    painter.setBrush(card.isStartingNow ? mint() : orange());
    painter.drawEllipse(QPointF(0, 0), layout.dot.width() / 2, layout.dot.height() / 2);
    painter.restore();
}

void AuroraPulseCard::paintCardBody(QPainter &painter, const MeetingCard &card, const Layout &layout,
                                    const SceneFrame &frame)
{
    const QRectF cardRect(QPointF(0, 0), layout.size);
    // Shadow and the three background layers.
    const QPainterPath shape = continuousRoundedRect(cardRect, kCardRadius);
    m_shadow.drawShadow(painter, shape, black(0.45), kShadowBlur, kShadowOffset);
    painter.fillPath(shape, withOpacity(windowBackgroundColor(ColorScheme::dark), 0.22));
    // The ultra-thin material: a faint frosted veil over what lies behind.
    painter.fillPath(shape, QColor(44, 44, 48, 92));
    painter.fillPath(shape, linearGradient(cardRect, {0, 0}, {1, 1}, {{0, black(0.55)}, {1, black(0.72)}}));

    const Layout::Fonts &f = Layout::fonts();
    paintHeaderRow(painter, card, layout);

    // Title and time line.
    SceneText::drawLines(painter, layout.titleLines, f.title, Qt::white, layout.titleTopLeft);
    drawSceneSymbol(painter, card.timeSymbol, layout.time.icon, white(0.85));
    SceneText::drawLine(painter, card.timeText, f.time, white(0.85), layout.time.textTopLeft);
    if (card.location) {
        SceneText::drawLine(painter, QStringLiteral("\u2022"), f.bullet, white(0.40), layout.bullet);
        drawSceneSymbol(painter, card.locationSymbol, layout.location.icon, white(0.75));
        SceneText::drawLine(painter, layout.locationText, f.location, white(0.75), layout.location.textTopLeft);
    }
    if (card.notes)
        SceneText::drawLines(painter, layout.noteLines, f.notes, white(0.70), layout.notesTopLeft);

    // Divider.
    painter.fillRect(QRectF(kPadding, layout.dividerY, kContentWidth, 1), white(0.226));

    paintActionRow(painter, card, layout, frame);
}

void AuroraPulseCard::paintHeaderRow(QPainter &painter, const MeetingCard &card, const Layout &layout)
{
    const Layout::Fonts &f = Layout::fonts();
    const QColor accent = card.isStartingNow ? mint() : orange();
    painter.fillPath(capsulePath(layout.kindPill), withOpacity(accent, 0.16));
    // The dot is drawn with the moving parts, over this pill.
    SceneText::drawLine(painter, card.header.value_or(QString()), f.kind, accent, layout.kindText);

    if (card.showsPreviewPill) {
        painter.fillPath(capsulePath(layout.previewPill), white(0.12));
        SceneText::drawLine(painter, QStringLiteral("PREVIEW"), f.preview, white(0.75), layout.previewText);
    }
    // The countdown is drawn with the moving parts: it changes every second.
}

void AuroraPulseCard::paintCountdown(QPainter &painter, const MeetingCard &card, const Layout &layout)
{
    painter.fillPath(capsulePath(layout.countdownPill), white(0.10));
    SceneText::drawLine(painter, card.countdown, Layout::fonts().countdown, white(0.92), layout.countdownText);
}

void AuroraPulseCard::paintActionRow(QPainter &painter, const MeetingCard &card, const Layout &layout,
                                     const SceneFrame &frame)
{
    const Layout::Fonts &f = Layout::fonts();
    for (const Layout::Button &b : layout.buttons) {
        const QPainterPath bezel = continuousRoundedRect(b.bezel, kButtonRadius);
        painter.fillPath(bezel, buttonFill(b.id));
        if (frame.pressedId == b.id)
            painter.fillPath(bezel, black(0.18));
        else if (frame.hoveredId == b.id)
            painter.fillPath(bezel, white(0.06));
        const QColor text = Qt::white;
        if (b.symbol)
            drawSceneSymbol(painter, *b.symbol, b.label.icon, text);
        SceneText::drawLine(painter, b.text, b.font, text, b.label.textTopLeft);
    }
    if (card.showsEscKeyCap) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(strokePen(white(0.22), 1));
        painter.drawPath(continuousRoundedRect(layout.escCap, 5));
        SceneText::drawLine(painter, QStringLiteral("Esc"), f.esc, white(0.45), layout.escText);
    }
}

} // namespace velmo
