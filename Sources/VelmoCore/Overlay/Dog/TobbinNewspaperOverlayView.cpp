/*
 * Runs the scene in which the dog trots in from the left, sits down and has a newspaper page
 * unfold beside it, and draws its frames. The entrance and the exit each cancel pending stages,
 * set the stage and start the animated values. Painting and the motion bounds then read those
 * values at a given time through the same two transforms, so the areas reported match what is
 * drawn. The page's size decides where both the dog and the page stand.
 */
#include "Overlay/Dog/TobbinNewspaperOverlayView.h"

#include "Overlay/Dog/TobbinDogArt.h"
#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = TobbinPalette;
using Stage = TobbinNewspaperOverlayView::NewspaperStage;

constexpr QSizeF kDogSize(204, 220);
constexpr double kRowSpacing = 18;
// The 204 is kDogSize's width again, so the two have to change together or the row would sit off
// centre.
constexpr double kRowWidth = 204 + kRowSpacing + NewspaperFrontPage::kWidth;

constexpr CharacterScene::PoseValue<double> kOffsetX{-440, 0, -460};
constexpr CharacterScene::PoseValue<double> kDogOpacity{0, 1, 0};
constexpr CharacterScene::PoseValue<double> kScaleY{0.14, 1, 0.14};
constexpr CharacterScene::PoseValue<double> kPaperOpacity{0, 1, 0};

// The paperboy canvas: the ground shadow and the dog, in its 204 x 220 box.
void drawPaperboy(QPainter &p, double time, bool trotting, bool carryingPaper,
                  const TobbinDogArt::HeadPainter &head = {})
{
    // Painted in the box's own coordinates, before the dog's transform. A point 50 below the dog's
    // origin lands at 140 + 56 = 196, about the height of the shadow's centre.
    p.fillPath(ellipsePath(QPointF(104, 195), 62, 9), withOpacity(Pal::inkBrown, 0.24));
    const QPen ink = TobbinDogArt::inkPen(3.1), thin = TobbinDogArt::inkPen(2);
    p.save();
    p.translate(108, 140);
    p.scale(1.12, 1.12);
    // carryingPaper counts only while trotting; the sitting pose takes no mouth prop.
    if (trotting)
        TobbinDogArt::drawTrotting(p, time, carryingPaper ? TobbinMouthProp::newspaper : TobbinMouthProp::none, ink,
                                   thin, head);
    else
        TobbinDogArt::drawSittingProud(p, time, ink, thin, head);
    p.restore();
}

} // namespace

TobbinNewspaperOverlayView::TobbinNewspaperOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                       SceneCallbacks callbacks, const SceneClock &clock,
                                                       QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_stage(isStaticPreview ? Stage::reading : Stage::hidden), m_tobbinOffsetX(kOffsetX.start(isStaticPreview)),
      m_tobbinOpacity(kDogOpacity.start(isStaticPreview)), m_paperScaleY(kScaleY.start(isStaticPreview)),
      m_paperOpacity(kPaperOpacity.start(isStaticPreview))
{
}

MeetingCard TobbinNewspaperOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return NewspaperFrontPage::card(event, now);
}

TobbinNewspaperOverlayView::Pose TobbinNewspaperOverlayView::pose(double t) const
{
    return {m_stage,
            backdrop(t),
            m_tobbinOffsetX.value(t),
            m_tobbinOpacity.value(t),
            m_paperScaleY.value(t),
            m_paperOpacity.value(t)};
}

CharacterScene::Scrim TobbinNewspaperOverlayView::scrim() const
{
    return {Pal::scrimTop, 0.48, Pal::scrimBottom, 0.42, 0.48};
}

bool TobbinNewspaperOverlayView::anyValueMoves(double t) const
{
    // A newly added animated value belongs here too, or isAnimating could report rest while it
    // still moves.
    return m_tobbinOffsetX.isAnimating(t) || m_tobbinOpacity.isAnimating(t) || m_paperScaleY.isAnimating(t)
           || m_paperOpacity.isAnimating(t);
}

bool TobbinNewspaperOverlayView::isAnimating(double t) const
{
    return CharacterScene::isAnimating(t) || anyValueMoves(t);
}

void TobbinNewspaperOverlayView::runEntrance(double at)
{
    cancelStages();
    m_stage = Stage::trottingIn;
    // Everything goes back to its starting value without a curve, so a run begun in the middle of
    // another does not carry on from a halfway pose.
    setBackdropVisible(false, std::nullopt, at);
    m_tobbinOffsetX.set(kOffsetX.reset);
    m_tobbinOpacity.set(kDogOpacity.reset);
    m_paperScaleY.set(kScaleY.reset);
    m_paperOpacity.set(kPaperOpacity.reset);

    const Curve fade = Curve::easeOut(0.34);
    setBackdropVisible(true, fade, at);
    m_tobbinOpacity.animate(1, fade, at);
    m_tobbinOffsetX.animate(0, Curve::easeOut(0.92), at);

    runStages(at, {{0.82, [this](double due) {
                        // The dog sits up a tenth of a second before its walk-in ends.
                        m_stage = Stage::reading;
                        // The springs start from the time handed to the step, not from a clock
                        // read here.
                        const Curve unfold = Curve::spring(0.48, 0.78);
                        m_paperScaleY.animate(1, unfold, due);
                        m_paperOpacity.animate(1, unfold, due);
                    }}});
}

void TobbinNewspaperOverlayView::runExit(double at)
{
    cancelStages();
    // Unlike in the entrance, nothing is reset first, since that would make the dog and page jump
    // before leaving. The page has faded out after 0.28 s, while the dog goes on to the right, the
    // way it faces, until 0.48 s.
    m_stage = Stage::exiting;
    const Curve fold = Curve::easeIn(0.28);
    m_paperScaleY.animate(0.16, fold, at);
    m_paperOpacity.animate(0, fold, at);
    const Curve away = Curve::easeIn(0.48);
    m_tobbinOffsetX.animate(460, away, at);
    m_tobbinOpacity.animate(0, away, at);
    setBackdropVisible(false, away, at);
}

QPointF TobbinNewspaperOverlayView::rowBottomLeft(const QSizeF &pageSize) const
{
    // The taller of dog and page sets the row's height, and both stand on its bottom edge. With a
    // page 300 high that edge is 150 below the middle of the view and the top of the dog's box 70
    // above it.
    const double rowHeight = std::max(kDogSize.height(), pageSize.height());
    return {size().width() / 2 - kRowWidth / 2, size().height() / 2 + rowHeight / 2};
}

QTransform TobbinNewspaperOverlayView::dogTransform(const QSizeF &pageSize, double t) const
{
    const QPointF corner = rowBottomLeft(pageSize);
    // Only the dog takes the walking offset; the page unfolds in its final place.
    return QTransform::fromTranslate(corner.x() + m_tobbinOffsetX.value(t), corner.y() - kDogSize.height());
}

QTransform TobbinNewspaperOverlayView::pageTransform(const QSizeF &pageSize, double t) const
{
    const QPointF corner = rowBottomLeft(pageSize);
    const QPointF centre(corner.x() + kDogSize.width() + kRowSpacing + pageSize.width() / 2,
                         corner.y() - pageSize.height() / 2);
    // Unfolded about its centre: vertically only.
    QTransform transform;
    // These apply to a point in reverse order: the page's middle goes to the origin, the height is
    // scaled there, and the result moves to its place in the row. At a scale of 0.14 the top edge
    // of a page 300 high lies 21 above the centre instead of 150.
    transform.translate(centre.x(), centre.y());
    transform.scale(1, m_paperScaleY.value(t));
    transform.translate(-pageSize.width() / 2, -pageSize.height() / 2);
    return transform;
}

std::optional<QList<QRectF>> TobbinNewspaperOverlayView::motionBounds(double t) const
{
    // No list is given while the backdrop is still changing, as the scrim reaches beyond the dog
    // and the page.
    if (!isBackdropSettled(t))
        return std::nullopt;
    const QDateTime now = clock().wallTime();
    const std::optional<MeetingCard> card = this->card(now);
    if (!card)
        return std::nullopt;
    const SceneCard::Layout &layout = m_card.layout(*card);
    // The blur of 18 and drop of 10 here, and the 22 and 12 for the page below, repeat the shadows
    // in paintScene. Change them together, or a moving shadow would reach outside the areas
    // reported.
    const double reach = BlurredShape::reach(18);
    const QRectF dog = dogTransform(layout.size, t)
                           .mapRect(QRectF(QPointF(0, 0), kDogSize))
                           .adjusted(-reach, -reach, reach, reach + 10);
    const QTransform page = pageTransform(layout.size, t);
    // While the page unfolds or folds, all of it and its shadow, where it is
    // now (the host adds where it was); once open, its countdown and date.
    if (m_paperScaleY.isAnimating(t) || m_paperOpacity.isAnimating(t)) {
        const double shadow = BlurredShape::reach(22);
        return QList<QRectF>{
            dog, page.mapRect(QRectF(QPointF(0, 0), layout.size)).adjusted(-shadow, -shadow, shadow, shadow + 12)};
    }
    const QRectF countdown = page.mapRect(layout.countdownPill.adjusted(-3, -3, 3, 3));
    const QRectF dateRow = page.mapRect(NewspaperFrontPage::masthead().dateRow.adjusted(-2, -2, 2, 2));
    return QList<QRectF>{dog, countdown, dateRow};
}

void TobbinNewspaperOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                            HitRegions &hits)
{
    const double t = frame.t, rt = frame.referenceT;
    const MeetingCard card = NewspaperFrontPage::card(event, frame.now);
    const QString date = NewspaperFrontPage::dateLine(frame.now);
    const SceneCard::Layout &layout = m_card.layout(card);
    const QTransform dogToHost = dogTransform(layout.size, t);
    const QTransform pageToHost = pageTransform(layout.size, t);

    // The dog, trotting or sitting; its shadow is cast by the pose at rest,
    // since an 18-point blur does not show the trot's bob.
    const bool trotting = isTrotting(), carrying = isCarryingPaper();
    const double dogOpacity = std::clamp(m_tobbinOpacity.value(t), 0.0, 1.0);
    const double reach = BlurredShape::reach(18) + 12;
    painter.save();
    painter.setTransform(dogToHost, true);
    // One opacity goes to the whole group, so that a half-faded dog does not let its own shadow
    // show through. The rectangle leaves room for the blur and its drop.
    m_groups[0].paint(
        painter, dogOpacity, QRectF(QPointF(0, 0), kDogSize).adjusted(-reach, -reach, reach, reach), [&](QPainter &p) {
            // The key names the inputs that change the silhouette. Anything new that alters it has
            // to join the hash, or the shadow kept for the old shape would be used.
            m_dogShadow.paint(
                p, QRectF(QPointF(0, 0), kDogSize), qHashMulti(0, trotting, carrying), withOpacity(Pal::inkBrown, 0.28),
                18, QPointF(0, 10), [&](QPainter &q) { drawPaperboy(q, 0, trotting, carrying); }, 0.25);
            // The dog itself moves with the reference time and takes its head from the kept
            // pictures; the shadow's call above passes no head painter.
            drawPaperboy(p, rt, trotting, carrying, m_head.painter());
        });
    painter.restore();

    // The page, scaled about its centre while it unfolds or folds.
    const double paperOpacity = std::clamp(m_paperOpacity.value(t), 0.0, 1.0);
    // A page this faint gets no hit regions either, so it cannot be clicked before it unfolds. The
    // painter is already restored here, so returning leaves its state balanced.
    if (paperOpacity <= 0.001)
        return;
    painter.save();
    painter.setTransform(pageToHost, true);
    const QRectF page = QRectF(QPointF(0, 0), layout.size);
    m_groups[1].paint(painter, paperOpacity, page.adjusted(-40, -40, 40, 52), [&](QPainter &p) {
        const QPainterPath outline = NewspaperFrontPage::outline(layout.size);
        // The key is the page's height in quarter points: 300 and 300.1 both give 1200 and share a
        // shadow, while 300.2 gives 1201 and a new one.
        m_pageShadow.paint(
            p, page, std::size_t(std::lround(layout.size.height() * 4)), withOpacity(Pal::inkBrown, 0.32), 22,
            QPointF(0, 12), [&](QPainter &q) { q.fillPath(outline, Qt::black); }, 0.5);
        m_card.paint(p, card, frame, page.adjusted(-3, -3, 3, 3),
                     [&](QPainter &q) { NewspaperFrontPage::paintPage(q, layout); });
        // Goes over the page, so it has to come after it.
        NewspaperFrontPage::paintDate(p, date);
    });
    painter.restore();
    // The regions take the page's own transform, so they follow it while it unfolds or folds.
    if (paperOpacity > 0.01)
        m_card.addHitRegions(hits, card, pageToHost, callbacks());
}

} // namespace velmo
