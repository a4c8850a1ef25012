#include "Overlay/Duck/SkyBannerOverlayView.h"

#include "Overlay/Duck/AviatorPlaneDrawing.h"
#include "Overlay/Duck/SkyBannerDrawings.h"
#include "Overlay/Duck/SkyCloudsDrawing.h"
#include "Overlay/Duck/StorybookInk.h"
#include "Overlay/Duck/VelmoPalette.h"
#include "Overlay/SceneKit/InkedOutline.h"
#include "Overlay/SceneKit/OffscreenLayer.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneFonts.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace velmo {

namespace {

using Pal = VelmoPalette;

constexpr QSizeF kPlaneSize(250, 196);
constexpr QSizeF kRopesSize(34, 220);
constexpr QSizeF kSparkleSize(60, 48);
constexpr double kSidePadding = 24;
constexpr double kEntranceBank = -5.5;
// The towing ropes reach this far into the banner's box.
constexpr double kRopeReach = 14;

// The periodic motion of the plane and banner at scene time t.
struct Flight {
    double planeBob, planeTilt, bannerBob, bannerTilt, wavePhase, sparkle;
    explicit Flight(double t)
        : planeBob(7.5 * std::sin(2.5 * t)), planeTilt(2.2 * std::cos(2.5 * t)),
          bannerBob(8.5 * std::sin(2.5 * t - 0.65)), bannerTilt(1.15 * std::cos(2.5 * t - 0.65)), wavePhase(3.8 * t),
          sparkle(0.8 + 0.2 * std::sin(4.4 * t))
    {
    }
};

// Where the sparkles pulse over the banner's top right corner, in the card's frame.
QRectF sparkleBox(const QSizeF &cardSize)
{
    return QRectF(cardSize.width() - kSparkleSize.width() - 16, -40, kSparkleSize.width(), kSparkleSize.height());
}

// Rotation by `degrees` about the centre of a box of `size` whose top left is `topLeft`.
QTransform rotatedAbout(QPointF topLeft, const QSizeF &size, double degrees, QPointF offset)
{
    QTransform transform;
    transform.translate(topLeft.x() + offset.x() + size.width() / 2, topLeft.y() + offset.y() + size.height() / 2);
    transform.rotate(degrees);
    transform.translate(-size.width() / 2, -size.height() / 2);
    return transform;
}

} // namespace

SkyBannerOverlayView::SkyBannerOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                           SceneCallbacks callbacks, const SceneClock &clock, QObject *parent)
    : SizedEntranceScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_flightOffsetX(isStaticPreview ? 0.0 : 1400.0), m_flightBankDegrees(isStaticPreview ? 0.0 : -5.0),
      m_cloudsOffsetY(isStaticPreview ? 0.0 : 140.0, Animated<double>::kPointsAtRest)
{
}

const CardHeaderTexts &SkyBannerOverlayView::headerTexts()
{
    static const CardHeaderTexts texts{QStringLiteral("VELMO \u2022 UPCOMING"), QStringLiteral("VELMO \u2022 STARTING NOW"),
                                       QStringLiteral("VELMO \u2022 BREAK TIME")};
    return texts;
}

const SceneCard::Style &SkyBannerOverlayView::cardStyle()
{
    static const SceneCard::Style style = [] {
        SceneCard::Style s = SceneCard::fullCardStyle({Pal::inkBrown, Pal::inkBrownSoft, Pal::planeRed,
                                                       Pal::planeRedDeep, Pal::skyMid, Pal::skyDeep, Pal::wingStripe,
                                                       Pal::planeRed, Pal::birdWhite});
        s.width = 540;
        s.padding = QMarginsF(32, 30, 46, 30);
        s.headerFont = SceneFonts::tracked(SceneFonts::rounded(11, SceneFonts::Weight::heavy), 0.9);
        s.notesMaxLines = 1;
        s.notesText = withOpacity(Pal::inkBrownSoft, 0.85);
        return s;
    }();
    return style;
}

MeetingCard SkyBannerOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MeetingCards::full(event, now, headerTexts(), true);
}

SkyBannerOverlayView::Pose SkyBannerOverlayView::pose(double t) const
{
    return {m_flightOffsetX.value(t), m_flightBankDegrees.value(t), backdrop(t), m_cloudsOffsetY.value(t)};
}

CharacterScene::Scrim SkyBannerOverlayView::scrim() const
{
    return {Pal::skyDeep, 0.46, Pal::skyMid, 0.38, 0.32};
}

bool SkyBannerOverlayView::isAnimating(double t) const
{
    return SizedEntranceScene::isAnimating(t) || m_flightOffsetX.isAnimating(t) || m_flightBankDegrees.isAnimating(t)
        || m_cloudsOffsetY.isAnimating(t);
}

double SkyBannerOverlayView::steppedBankSway(double referenceT) const
{
    return std::round(SkyCloudsDrawing::bankSway(referenceT) / m_devicePixel) * m_devicePixel;
}

const SkyBannerOverlayView::HeldBanner *SkyBannerOverlayView::heldBanner(double t) const
{
    return m_heldBanner && isResting(t) ? &*m_heldBanner : nullptr;
}

QRectF SkyBannerOverlayView::flightBounds(const QSizeF &assembly, double t, double width, double right) const
{
    const double reach = BlurredShape::reach(24);
    return assemblyTransform(assembly, t)
        .mapRect(QRectF(0, 0, width, assembly.height()))
        .adjusted(-reach - 12, -std::max(64.0, reach + 16), right, reach + 14 + 16);
}

double SkyBannerOverlayView::bannerShift(const QSizeF &cardSize, double t, double fromT, double toT) const
{
    // The outline is followed at a few points along each of its curves (its
    // control points swing further than the curve does); the card's corners
    // bound the turned content.
    const QTransform from = cardTransform(cardSize, t, fromT), to = cardTransform(cardSize, t, toT);
    const QPainterPath a = SkyBannerDrawings::wavingBannerPath(cardSize, Flight(fromT).wavePhase);
    const QPainterPath b = SkyBannerDrawings::wavingBannerPath(cardSize, Flight(toT).wavePhase);
    double most = 0;
    const auto farthest = [&](QPointF p, QPointF q) {
        most = std::max(most, std::hypot(p.x() - q.x(), p.y() - q.y()));
    };
    const auto bezier = [](const QPainterPath &path, int i, double u) {
        return cubicPoint(path.elementAt(i - 1), path.elementAt(i), path.elementAt(i + 1), path.elementAt(i + 2), u);
    };
    constexpr int kSteps = 8;
    for (int i = 0; i < a.elementCount() && i < b.elementCount(); ++i) {
        if (a.elementAt(i).type != QPainterPath::CurveToElement) {
            farthest(from.map(QPointF(a.elementAt(i))), to.map(QPointF(b.elementAt(i))));
            continue;
        }
        for (int step = 1; step <= kSteps; ++step)
            farthest(from.map(bezier(a, i, double(step) / kSteps)), to.map(bezier(b, i, double(step) / kSteps)));
        i += 2;
    }
    const QRectF card(QPointF(0, 0), cardSize);
    for (const QPointF &corner : {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight()})
        farthest(from.map(corner), to.map(corner));
    return most;
}

bool SkyBannerOverlayView::isResting(double t) const
{
    return isSettled(t) && !isEntrancePending() && !m_flightOffsetX.isAnimating(t)
        && !m_flightBankDegrees.isAnimating(t) && !m_cloudsOffsetY.isAnimating(t) && state() && state()->event();
}

std::optional<QList<QRectF>> SkyBannerOverlayView::motionBounds(double t) const
{
    if (!isResting(t)) {
        m_restingBankSway = std::nullopt;
        m_heldBanner = std::nullopt;
        return std::nullopt;
    }
    const double rt = SceneClock::referenceSeconds(clock().wallTime());
    QList<QRectF> parts;
    // Each puff where it drifts now; a frame painted a moment later finds it
    // at most a few points on.
    for (int i = 0; i < 3; ++i) {
        const QPointF c = SkyCloudsDrawing::puffPosition(i, size(), rt);
        const double s = SkyCloudsDrawing::puffScale(i);
        parts.append(QRectF(c.x() - 1.4 * s, c.y() - 0.95 * s, 3.55 * s, 1.55 * s).adjusted(-4, -4, 4, 4));
    }
    // The plane and the ropes bob and tilt about their resting frame, the
    // plane's shadow falling 14 points below; the ropes reach into the
    // banner's box. The sparkles pulse over the banner's corner. The banner
    // itself moves on in steps (see steppedBounds()), which also follow a
    // new card.
    const HeldBanner *held = heldBanner(t);
    const QSizeF cardSize = m_card.layout(held ? held->card : *this->card(clock().wallTime())).size;
    const double planeSide = kSidePadding + kPlaneSize.width()
        + std::max(kRopesSize.width() + kRopeReach + 4, BlurredShape::reach(24) + 8);
    parts.append(flightBounds(assemblySize(cardSize), t, planeSide, 0));
    parts.append(cardTransform(cardSize, t, held ? held->referenceT : rt)
                     .mapRect(sparkleBox(cardSize))
                     .adjusted(-4, -4, 4, 4));
    return parts;
}

// The banner and its card, the costliest part of the frame to paint, move
// slowly at rest, for much of their swing by less than a device pixel from
// one frame to the next: they are painted in their last pose until some part
// of them would move on by a device pixel, or the card changes, and then the
// whole flight is repainted (where the banner was and where it is).
QList<QRectF> SkyBannerOverlayView::steppedBannerBounds(double t, double referenceT) const
{
    const MeetingCard card = *this->card(clock().wallTime());
    const QSizeF cardSize = m_card.layout(card).size;
    if (m_heldBanner && m_heldBanner->card == card
        && bannerShift(cardSize, t, m_heldBanner->referenceT, referenceT) < m_devicePixel)
        return {};
    m_heldBanner = HeldBanner{referenceT, card};
    const QSizeF assembly = assemblySize(cardSize);
    return {flightBounds(assembly, t, assembly.width(), BlurredShape::reach(24) + 12)};
}

QList<QRectF> SkyBannerOverlayView::steppedBounds(double t) const
{
    if (!isResting(t)) {
        m_restingBankSway = std::nullopt;
        m_heldBanner = std::nullopt;
        return {};
    }
    const double rt = SceneClock::referenceSeconds(clock().wallTime());
    QList<QRectF> parts = steppedBannerBounds(t, rt);
    // The banks' pictures land on whole pixels, so they only change when
    // the sway reaches its next pixel, a few times a second: only then are
    // their outlines repainted, and until the next step the banks are
    // painted where this one put them, however late the frame comes.
    const double sway = steppedBankSway(rt);
    const std::optional<double> previous = std::exchange(m_restingBankSway, sway);
    if (previous == sway)
        return parts;
    // Each bank only slides sideways, in one colour, over a scrim that
    // changes only from row to row, so only the pixels along its outline
    // change.
    const double w = size().width(), h = size().height();
    if (m_bankEdgesWidth != w) {
        m_bankEdgesWidth = w;
        m_backBankEdges = OutlineProfile(SkyCloudsDrawing::backBankPath(w, 0));
        m_frontBankEdges = OutlineProfile(SkyCloudsDrawing::frontBankPath(w, 0));
    }
    const QPointF bankOrigin(-SkyCloudsDrawing::kBankOverhang,
                             h - SkyCloudsDrawing::kBankHeight + m_cloudsOffsetY.value(t));
    // An edge pixel and the resampled picture's neighbour.
    constexpr double kEdgeMargin = 2.5, kStrip = 24;
    // Their heights are rounded out to a few rows, so that neighbouring
    // strips join into a few wide boxes: a clip of hundreds of small ones
    // would cost every draw of the frame more than it saves.
    constexpr double kRows = 16;
    const auto rounded = [&](const QRectF &edge) {
        const QRectF box = edge.translated(bankOrigin);
        const double top = std::floor(box.top() / kRows) * kRows, bottom = std::ceil(box.bottom() / kRows) * kRows;
        return QRectF(box.left(), top, box.width(), bottom - top);
    };
    // Where the outlines were and where they are now: usually a pixel
    // apart, further after a frame that came late.
    for (const std::optional<double> at : {previous, std::optional<double>(sway)}) {
        if (!at)
            continue;
        for (const QRectF &edge : m_backBankEdges.edges(0.6 * *at, kStrip, kEdgeMargin))
            parts.append(rounded(edge));
        for (const QRectF &edge : m_frontBankEdges.edges(-*at, kStrip, kEdgeMargin))
            parts.append(rounded(edge));
    }
    return parts;
}

void SkyBannerOverlayView::appear()
{
    SizedEntranceScene::appear();
    if (isStaticPreview() || !state() || state()->isPresented())
        return;
    // Waiting off stage for the overlay to be presented.
    m_flightOffsetX.set(offRight(size().width()));
    m_flightBankDegrees.set(-5);
    setBackdropVisible(false, std::nullopt, clock().monotonicSeconds());
    m_cloudsOffsetY.set(140);
}

void SkyBannerOverlayView::runSizedEntrance(double at)
{
    m_flightOffsetX.set(offRight(size().width()));
    m_flightBankDegrees.set(kEntranceBank);
    setBackdropVisible(false, std::nullopt, at);
    m_cloudsOffsetY.set(140);

    setBackdropVisible(true, Curve::easeOut(0.45), at);
    m_cloudsOffsetY.animate(0, Curve::spring(0.75, 0.84), at);
    const Curve flight = Curve::timing(0.16, 0.9, 0.24, 1, 1.05);
    m_flightOffsetX.animate(0, flight, at);
    m_flightBankDegrees.animate(0, flight, at);
}

void SkyBannerOverlayView::runSizedExit(double at)
{
    const Curve flight = Curve::timing(0.45, 0, 0.85, 0.22, 0.5);
    m_flightOffsetX.animate(-offRight(size().width()), flight, at);
    m_flightBankDegrees.animate(-6, flight, at);
    const Curve fade = Curve::easeIn(0.42);
    setBackdropVisible(false, fade, at);
    m_cloudsOffsetY.animate(140, fade, at);
}

QSizeF SkyBannerOverlayView::assemblySize(const QSizeF &cardSize)
{
    return QSizeF(kSidePadding + kPlaneSize.width() + kRopesSize.width() + cardSize.width() + kSidePadding,
                  std::max({kPlaneSize.height(), kRopesSize.height(), cardSize.height()}));
}

QTransform SkyBannerOverlayView::assemblyTransform(const QSizeF &assembly, double t) const
{
    const QPointF centre(size().width() / 2, size().height() / 2);
    // Offset first, then the bank about the resting centre: banked far out,
    // the plane also sits higher or lower.
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(m_flightBankDegrees.value(t));
    transform.translate(m_flightOffsetX.value(t) - assembly.width() / 2, -assembly.height() / 2);
    return transform;
}

QTransform SkyBannerOverlayView::cardTransform(const QSizeF &cardSize, double t, double referenceT) const
{
    const QSizeF assembly = assemblySize(cardSize);
    const Flight flight(referenceT);
    const QPointF topLeft(kSidePadding + kPlaneSize.width() + kRopesSize.width(),
                          (assembly.height() - cardSize.height()) / 2);
    return rotatedAbout(topLeft, cardSize, flight.bannerTilt, QPointF(0, flight.bannerBob))
        * assemblyTransform(assembly, t);
}

void SkyBannerOverlayView::paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits)
{
    m_devicePixel = 1 / OffscreenLayer::pixelRatio(painter);
    SizedEntranceScene::paint(painter, frame, hits);
    if (!state() || !state()->event())
        paintCloudBank(painter, frame);
}

void SkyBannerOverlayView::paintCloudBank(QPainter &painter, const SceneFrame &frame)
{
    const double backdrop = std::clamp(this->backdrop(frame.t), 0.0, 1.0);
    const double w = frame.size.width(), h = frame.size.height();
    // Flattened, so its overlapping clouds fade as one.
    const double offsetY = m_cloudsOffsetY.value(frame.t);
    const QPointF bankOrigin(-SkyCloudsDrawing::kBankOverhang, h - SkyCloudsDrawing::kBankHeight + offsetY);
    // The layer covers what can be seen of the bank: the tallest lobes rise
    // about 30 points above its canvas, and the screen ends at its foot.
    const double visibleBottom = SkyCloudsDrawing::kBankHeight - offsetY;
    if (visibleBottom <= -40)
        return;
    painter.save();
    painter.translate(bankOrigin);
    m_bankGroup.paint(painter, 0.92 * backdrop,
                      QRectF(SkyCloudsDrawing::kBankOverhang - 2, -40, w + 4, visibleBottom + 40),
                      [&](QPainter &p) { paintBanks(p, w, frame.referenceT); });
    painter.restore();
}

void SkyBannerOverlayView::paintBanks(QPainter &painter, double width, double t)
{
    // Each bank is the same shape all the time, only swaying sideways: it is
    // filled once and then moved. The screen ends at the bank's foot (the
    // bank only sinks from there, or rises a point past it on its spring),
    // so the picture stops a little below it.
    const QRectF bounds(-2 * SkyCloudsDrawing::kBankOverhang, -60, width + 4 * SkyCloudsDrawing::kBankOverhang,
                        SkyCloudsDrawing::kBankHeight + 60 + 60);
    const std::size_t key = std::hash<double>{}(width);
    const double sway = m_restingBankSway.value_or(steppedBankSway(t));
    painter.save();
    painter.translate(0.6 * sway, 0);
    m_backBank.paint(
        painter, bounds, key,
        [&](QPainter &p) { p.fillPath(SkyCloudsDrawing::backBankPath(width, 0), VelmoPalette::cloudShadow); }, false);
    painter.translate(-1.6 * sway, 0);
    m_frontBank.paint(
        painter, bounds, key,
        [&](QPainter &p) { p.fillPath(SkyCloudsDrawing::frontBankPath(width, 0), VelmoPalette::cloudCream); }, false);
    painter.restore();
}

void SkyBannerOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                      HitRegions &hits)
{
    const double t = frame.t, rt = frame.referenceT;
    const double backdrop = std::clamp(this->backdrop(t), 0.0, 1.0);
    // While the banner is held, a frame repaints only slivers of its outline.
    std::optional<QRegion> shown;
    if (frame.repainted)
        shown = painter.deviceTransform().map(*frame.repainted);
    paintCloudBank(painter, frame);
    if (backdrop > 0.001) {
        painter.save();
        painter.setOpacity(painter.opacity() * 0.85 * backdrop);
        SkyCloudsDrawing::drawDriftingPuffs(painter, frame.size, rt);
        painter.restore();
    }

    // While the banner is held, so is its card: a countdown turning between
    // the frame's tick and its paint shows with the banner's next step.
    const HeldBanner *held = heldBanner(t);
    const MeetingCard card = held ? held->card : buildCard(event, frame.now);
    const QSizeF cardSize = m_card.layout(card).size;
    const QSizeF assembly = assemblySize(cardSize);
    const Flight flight(rt);
    const double bannerT = held ? held->referenceT : rt;
    const Flight bannerFlight(bannerT);
    const QTransform toAssembly = assemblyTransform(assembly, t);
    const QPointF planeTopLeft(kSidePadding, (assembly.height() - kPlaneSize.height()) / 2);
    const QPointF ropesTopLeft(kSidePadding + kPlaneSize.width(), (assembly.height() - kRopesSize.height()) / 2);
    const QTransform planeToHost =
        rotatedAbout(planeTopLeft, kPlaneSize, flight.planeTilt, QPointF(0, flight.planeBob)) * toAssembly;
    const QTransform cardToHost = cardTransform(cardSize, t, bannerT);
    const QPainterPath banner = SkyBannerDrawings::wavingBannerPath(cardSize, bannerFlight.wavePhase);

    // The assembly's shadow, from the plane's and the banner's resting outlines.
    const QColor shadow = withOpacity(Pal::inkBrown, 0.24);
    // The bank turns the assembly by a few degrees at most, which a 24-point
    // blur does not show: the shadows are only moved, never turned, and are
    // blurred at half the screen's resolution.
    auto movedTo = [](const QTransform &toHost) {
        return QTransform::fromTranslate(toHost.dx(), toHost.dy());
    };
    painter.save();
    painter.setTransform(movedTo(planeToHost), true);
    m_planeShadow.drawShadow(painter, AviatorPlaneDrawing::silhouette(kPlaneSize), shadow, 24, QPointF(0, 14), 0.5);
    painter.restore();
    painter.save();
    painter.setTransform(movedTo(cardToHost), true);
    m_bannerShadow.drawShadow(painter, SkyBannerDrawings::wavingBannerPath(cardSize, 0), shadow, 24,
                              QPointF(0, 14), 0.5);
    painter.restore();

    // Ropes beneath the plane and the banner.
    painter.save();
    painter.setTransform(toAssembly, true);
    painter.translate(ropesTopLeft);
    SkyBannerDrawings::drawTowingRopes(painter, kRopesSize, flight.planeBob, bannerFlight.bannerBob, flight.wavePhase);
    painter.restore();

    painter.save();
    painter.setTransform(planeToHost, true);
    AviatorPlaneDrawing::drawScarf(painter, kPlaneSize, rt);
    m_airframe.paint(painter, QRectF(QPointF(0, 0), kPlaneSize).adjusted(-6, -6, 6, 6), 0,
                     [](QPainter &p) { AviatorPlaneDrawing::drawAirframe(p, kPlaneSize); });
    AviatorPlaneDrawing::drawPropeller(painter, kPlaneSize, rt);
    painter.restore();

    painter.save();
    painter.setTransform(cardToHost, true);
    // The banner's cream lies in the card's picture with the content, under
    // the waving outline as a clip: the picture is turned and drawn every
    // frame anyway, and a gradient filled anew would cost as much again.
    // The clip's edge lies under the outline's stroke, so it need not be
    // antialiased.
    const QRectF cardRect(QPointF(0, 0), cardSize);
    painter.save();
    InkedOutline::clip(painter, banner);
    m_card.paint(painter, card, frame, cardRect, [&](QPainter &p) {
        QLinearGradient cream(cardRect.topLeft(), cardRect.bottomRight());
        cream.setColorAt(0, Pal::bannerCreamLight);
        cream.setColorAt(1, Pal::bannerCreamDark);
        p.fillRect(cardRect, cream);
    });
    painter.restore();
    InkedOutline::stroke(painter, banner, StorybookInk::roundPen(Pal::inkBrown, 3.4), shown);
    const QRectF sparkle = sparkleBox(cardSize);
    painter.setOpacity(painter.opacity() * std::clamp(flight.sparkle, 0.0, 1.0));
    painter.translate(sparkle.center());
    painter.scale(flight.sparkle, flight.sparkle);
    painter.translate(-kSparkleSize.width() / 2, -kSparkleSize.height() / 2);
    SkyBannerDrawings::drawSparkleRays(painter, kSparkleSize);
    painter.restore();

    m_card.addHitRegions(hits, card, cardToHost, callbacks());
}

} // namespace velmo
