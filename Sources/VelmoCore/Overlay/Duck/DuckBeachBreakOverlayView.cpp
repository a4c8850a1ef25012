/*
 * Runs and paints the break scene from five animated values: the scene's vertical offset and
 * opacity, and the progress of the chair, the duck and the sunglasses. The entrance and exit only
 * set or animate these values, and painting samples them at the frame's time. The layout hangs on
 * barTransform(): the island's position, the repaint bounds and the bar's hit regions are all
 * worked back from it, so they move together. The blurred shadow is cached in members and remade
 * when a coarse key of the pose changes.
 */
#include "Overlay/Duck/DuckBeachBreakOverlayView.h"

#include "Overlay/Duck/BeachIslandDrawing.h"
#include "Overlay/Duck/BeachPalette.h"
#include "Overlay/SceneKit/Blur.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velmo {

namespace {

using Pal = BeachPalette;

// Equal to BeachIslandDrawing::kDesignSize, so the picture is drawn unstretched.
constexpr QSizeF kIslandSize(600, 315);
constexpr double kSpacing = 14;
constexpr double kShadowRadius = 26;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

} // namespace

// A static preview starts in the finished pose (offset 0, everything else 1) because it has no
// entrance to bring it there. A live scene starts transparent and 48 points low, and runEntrance()
// then sets its own starting values.
DuckBeachBreakOverlayView::DuckBeachBreakOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                     SceneCallbacks callbacks, const SceneClock &clock,
                                                     QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_sceneOffsetY(isStaticPreview ? 0.0 : 48.0),
      m_sceneOpacity(isStaticPreview ? 1.0 : 0.0), m_chairOpen(isStaticPreview ? 1.0 : 0.0),
      m_duckSeated(isStaticPreview ? 1.0 : 0.0), m_glassesProgress(isStaticPreview ? 1.0 : 0.0),
      m_bar({Pal::cardLight, Pal::cardDark, Pal::inkBrown, Pal::inkBrownSoft, Pal::goldAccent, Pal::terracotta,
             Pal::creamWhite})
{
}

MeetingCard DuckBeachBreakOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MinimalBreakBar::card(event, now);
}

DuckBeachBreakOverlayView::Pose DuckBeachBreakOverlayView::pose(double t) const
{
    // Filled by position, so the order must follow the fields of Pose.
    return {backdrop(t),                m_sceneOffsetY.value(t), m_sceneOpacity.value(t),
            m_chairOpen.value(t),       m_duckSeated.value(t),   m_glassesProgress.value(t)};
}

CharacterScene::Scrim DuckBeachBreakOverlayView::scrim() const
{
    return {Pal::scrimTop, 0.42, Pal::scrimBottom, 0.36, 0.4};
}

// Every animated member has to be listed here and in motionBounds(), or its motion would not count
// as animation.
bool DuckBeachBreakOverlayView::isAnimating(double t) const
{
    return CharacterScene::isAnimating(t) || m_sceneOffsetY.isAnimating(t) || m_sceneOpacity.isAnimating(t)
        || m_chairOpen.isAnimating(t) || m_duckSeated.isAnimating(t) || m_glassesProgress.isAnimating(t);
}

void DuckBeachBreakOverlayView::runEntrance(double at)
{
    // The starting pose is set outright before anything is animated, so a repeated entrance does
    // not begin from where the last one ended.
    setBackdropVisible(false, std::nullopt, at);
    m_sceneOffsetY.set(52);
    m_sceneOpacity.set(0);
    m_chairOpen.set(0);
    m_duckSeated.set(0);
    m_glassesProgress.set(0);

    setBackdropVisible(true, Curve::easeOut(0.38), at);
    const Curve rise = Curve::spring(0.48, 0.82);
    m_sceneOffsetY.animate(0, rise, at);
    m_sceneOpacity.animate(1, rise, at);

    // The stages overlap: the duck sets off 0.2 after the chair, and the sunglasses only 0.02
    // after the duck. Each spring starts from the due time it is handed, not from the moment the
    // callback happens to run.
    runStages(at, {
                                {0.16, [this](double due) { m_chairOpen.animate(1, Curve::spring(0.52, 0.72), due); }},
                                {0.36, [this](double due) { m_duckSeated.animate(1, Curve::spring(0.48, 0.76), due); }},
                                {0.38,
                                 [this](double due) { m_glassesProgress.animate(1, Curve::spring(0.38, 0.68), due); }},
                            });
}

void DuckBeachBreakOverlayView::runExit(double at)
{
    // Must come first: a stage still waiting could otherwise unfold the chair or drop the
    // sunglasses while the scene is sinking.
    cancelStages();
    m_glassesProgress.animate(0, Curve::easeIn(0.2), at);
    // One curve drives offset, opacity and backdrop, so they finish together. The chair and duck
    // are not animated back; they fade out with the scene.
    const Curve sink = Curve::easeIn(0.42);
    m_sceneOffsetY.animate(44, sink, at);
    m_sceneOpacity.animate(0, sink, at);
    setBackdropVisible(false, sink, at);
}

// Centres island, gap and bar as one stack, then adds the animated offset. On a 1440 x 900 host
// with a 400 x 60 bar the stack is 315 + 14 + 60 = 389 high, its top lies at 255.5, and the bar's
// top left is (520, 584.5) once the offset is 0.
QTransform DuckBeachBreakOverlayView::barTransform(const QSizeF &barSize, double t) const
{
    const double stackHeight = kIslandSize.height() + kSpacing + barSize.height();
    const double top = size().height() / 2 - stackHeight / 2 + m_sceneOffsetY.value(t);
    return QTransform::fromTranslate(size().width() / 2 - barSize.width() / 2, top + kIslandSize.height() + kSpacing);
}

QRectF DuckBeachBreakOverlayView::sceneBounds(const QSizeF &barSize, double t) const
{
    // Undoes the last step of barTransform(), so the animated offset is already included.
    // paintScene() finds the island the same way.
    const double islandTop = barTransform(barSize, t).dy() - kSpacing - kIslandSize.height();
    const QPointF islandTopLeft(size().width() / 2 - kIslandSize.width() / 2, islandTop);
    return QRectF(islandTopLeft, QSizeF(std::max(kIslandSize.width(), barSize.width()),
                                        kIslandSize.height() + kSpacing + barSize.height()))
        .adjusted(-80, -120, 80, 90);
}

std::optional<QList<QRectF>> DuckBeachBreakOverlayView::motionBounds(double t) const
{
    // While any part still moves, or when there is no card to measure, no bounds are given.
    // Afterwards a single box covers island and bar.
    if (!isSettled(t) || m_sceneOffsetY.isAnimating(t) || m_sceneOpacity.isAnimating(t) || m_chairOpen.isAnimating(t)
        || m_duckSeated.isAnimating(t) || m_glassesProgress.isAnimating(t))
        return std::nullopt;
    const std::optional<MeetingCard> card = this->card(clock().wallTime());
    if (!card)
        return std::nullopt;
    return QList<QRectF>{sceneBounds(m_bar.layoutFor(*card).size, t)};
}

void DuckBeachBreakOverlayView::paintIslandShadow(QPainter &painter, double c, double d, double g)
{
    // The drop shadow follows the picture's outline; the palm's sway and the
    // duck's breathing are too small to show through a 26-point blur, so the
    // silhouette is drawn at rest and remade only when the chair, the duck or
    // the sunglasses have moved on by a visible step.
    // Made at a quarter of the device's resolution: a blur this wide has no
    // detail to lose, and while the pose moves it is remade every few frames.
    const qreal scale = 0.25 * (painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    // Rounds the pose to steps: twelfths for the chair and the duck, fifths for the sunglasses,
    // whose range runs to 1.2 so that a spring's overshoot is kept. A chair at 0.55 gives 6.6, so
    // key 7, and is drawn at 7/12.
    const std::array<int, 3> key{int(std::lround(clamp01(c) * 12)), int(std::lround(clamp01(d) * 12)),
                                 int(std::lround(std::clamp(g, 0.0, 1.2) * 5))};
    if (key != m_shadowKey || scale != m_shadowScale || m_shadow.isNull()) {
        m_shadowKey = key;
        m_shadowScale = scale;
        // In the small picture's pixels, hence the scale; the padding below stays in scene points
        // because it widens the unscaled bounds.
        const double sigma = sigmaForRadius(kShadowRadius) * scale;
        const double pad = std::ceil(3.5 * sigmaForRadius(kShadowRadius)) + 2;
        const QRectF bounds = QRectF(QPointF(0, 0), kIslandSize).adjusted(-pad, -pad - 60, pad, pad);
        m_shadowOrigin = bounds.topLeft();
        QImage picture((bounds.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before drawing.
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(scale, scale);
            p.translate(-m_shadowOrigin);
            // Draws the rounded pose from the key, not the exact one, so the cached picture does
            // not depend on which frame happened to make it.
            BeachIslandDrawing::draw(p, kIslandSize, 0, key[0] / 12.0, key[1] / 12.0, key[2] / 5.0);
        }
        // Only coverage matters for a shadow, so the colours are dropped before the blur.
        QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
        blurImage(alpha, sigma);
        m_shadow = QImage(alpha.size(), QImage::Format_ARGB32_Premultiplied);
        m_shadow.fill(withOpacity(Pal::inkBrown, 0.34));
        QPainter p(&m_shadow);
        // DestinationIn keeps the flat tint only where the blurred silhouette has coverage,
        // multiplying the two: half coverage leaves 0.34 x 0.5 = 0.17 opacity.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, alpha);
        p.end();
        m_shadow.setDevicePixelRatio(scale);
    }
    // The image's size is in pixels, so dividing by the scale brings it back to points. The shadow
    // falls 14 points below the island.
    painter.drawImage(QRectF(m_shadowOrigin + QPointF(0, 14), QSizeF(m_shadow.size()) / scale), m_shadow);
}

void DuckBeachBreakOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                           HitRegions &hits)
{
    // The entrance values are sampled at t, while the palm's sway and the duck's idle motion run
    // on the reference time.
    const double t = frame.t, rt = frame.referenceT;
    const MeetingCard card = buildCard(event, frame.now);
    const MinimalBreakBar::Layout &bar = m_bar.layoutFor(card);
    const QTransform barToHost = barTransform(bar.size, t);
    const double islandTop = barToHost.dy() - kSpacing - kIslandSize.height();
    const QPointF islandTopLeft(frame.size.width() / 2 - kIslandSize.width() / 2, islandTop);
    // The opacity rides on a spring, which may pass 1.
    const double opacity = clamp01(m_sceneOpacity.value(t));
    const double c = m_chairOpen.value(t), d = m_duckSeated.value(t), g = m_glassesProgress.value(t);

    const QRectF bounds = sceneBounds(bar.size, t);
    // Painted back to front as one group, so overlapping parts share a single fade.
    m_group.paint(painter, opacity, bounds, [&](QPainter &p) {
        p.save();
        p.translate(islandTopLeft);
        paintIslandShadow(p, c, d, g);
        const QRectF box = QRectF(QPointF(0, 0), kIslandSize).adjusted(-8, -8, 8, 8);
        // The constant key 0 marks a picture that does not change.
        m_still.paint(p, box, 0, [](QPainter &q) { BeachIslandDrawing::drawStill(q, kIslandSize); });
        BeachIslandDrawing::drawPalmCrown(p, kIslandSize, rt);
        // The chair moves only while it unfolds.
        m_chair.paint(p, box, std::hash<double>{}(std::clamp(c, 0.0, 1.0)),
                      [c](QPainter &q) { BeachIslandDrawing::drawChair(q, kIslandSize, c); });
        BeachIslandDrawing::drawDuck(p, kIslandSize, rt, d, g);
        p.restore();
        p.save();
        // Combined with the painter's current transform, after the island's translation has been
        // restored away.
        p.setTransform(barToHost, true);
        m_bar.paint(p, card, frame);
        p.restore();
    });
    // An almost invisible bar takes no clicks. The regions use the transform the bar was painted
    // with, so they match its position.
    if (opacity > 0.01)
        m_bar.addHitRegions(hits, card, barToHost, callbacks());
}

} // namespace velmo
