/*
 * Plays a cat walking onto a keyboard below a monitor, whose screen then switches to the meeting
 * card. runEntrance() starts the walk and queues timed steps that seat the cat, bounce the
 * keyboard, switch the screen and show a short text badge; runExit() cancels those steps and walks
 * her off. m_stage changes at once in these calls, while the other values are read from their
 * animations at the frame's time. Painting, hit regions and repaint bounds build on
 * columnOrigin(), so they move together as the scene rises or sinks.
 */
#include "Overlay/Cat/MirraKeyboardOverlayView.h"

#include "Overlay/Cat/MirraCatArt.h"
#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneText.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = MirraPalette;
using Stage = MirraKeyboardOverlayView::MirraMeetingStage;

// Where the cat's drawing reaches about her origin, tail and ears included.
const QRectF kCatReach(-72, -84, 200, 140);

// Built on first use, not at program start, since Qt fonts need the application object to exist.
const QFont &keyMashFont()
{
    static const QFont f = SceneFonts::monospaced(13, SceneFonts::Weight::bold);
    return f;
}

// The padding of 10 and 4 points must match the text position in paintKeyMash(). A text 60 wide
// and 16 high gives a badge of 80 by 24.
QSizeF keyMashSize()
{
    return {10 + SceneText::width(MirraKeyboardOverlayView::kKeyMashText, keyMashFont()) + 10,
            4 + SceneText::lineHeight(keyMashFont()) + 4};
}

} // namespace

// A preview starts at the end of the story: cat seated, screen switched, badge gone. Otherwise the
// scene starts hidden and waits for runEntrance().
MirraKeyboardOverlayView::MirraKeyboardOverlayView(OverlayPresentationState *state, bool isStaticPreview,
                                                   SceneCallbacks callbacks, const SceneClock &clock,
                                                   QObject *parent)
    : CharacterScene(state, isStaticPreview, std::move(callbacks), clock, parent),
      m_stage(isStaticPreview ? Stage::sittingOnKeyboard : Stage::hidden), m_sceneOpacity(isStaticPreview ? 1.0 : 0.0),
      m_sceneOffsetY(kSceneOffsetY.start(isStaticPreview)), m_mirraProgress(isStaticPreview ? 1.0 : 0.0),
      m_keyboardBounceY(0.0), m_screenSwitched(isStaticPreview ? 1.0 : 0.0), m_keyMashOpacity(0.0),
      m_keyMashOffsetY(0.0)
{
}

// The stage is the current one whatever `t` is; the other values are taken at `t`.
MirraKeyboardOverlayView::Pose MirraKeyboardOverlayView::pose(double t) const
{
    return {m_stage,
            backdrop(t),
            m_sceneOpacity.value(t),
            m_sceneOffsetY.value(t),
            m_mirraProgress.value(t),
            m_keyboardBounceY.value(t),
            m_screenSwitched.value(t),
            m_keyMashOpacity.value(t),
            m_keyMashOffsetY.value(t)};
}

MeetingCard MirraKeyboardOverlayView::buildCard(const ReminderEvent &event, const QDateTime &now) const
{
    return MeetingScreenCard::card(event, now);
}

CharacterScene::Scrim MirraKeyboardOverlayView::scrim() const
{
    return {Pal::scrimTop, 0.48, Pal::scrimBottom, 0.42, 0.48};
}

bool MirraKeyboardOverlayView::isAnimating(double t) const
{
    return CharacterScene::isAnimating(t) || isMoving(t);
}

// Kept apart from isAnimating() so that motionBounds() can ask about this scene's own values
// alone.
bool MirraKeyboardOverlayView::isMoving(double t) const
{
    return m_sceneOpacity.isAnimating(t) || m_sceneOffsetY.isAnimating(t) || m_mirraProgress.isAnimating(t)
        || m_keyboardBounceY.isAnimating(t) || m_screenSwitched.isAnimating(t) || m_keyMashOpacity.isAnimating(t)
        || m_keyMashOffsetY.isAnimating(t);
}

void MirraKeyboardOverlayView::runEntrance(double at)
{
    m_stage = Stage::trottingIn;
    setBackdropVisible(false, std::nullopt, at);
    m_sceneOpacity.set(0);
    m_sceneOffsetY.set(kSceneOffsetY.reset);
    m_mirraProgress.set(0);
    m_keyboardBounceY.set(0);
    m_screenSwitched.set(0);
    m_keyMashOpacity.set(0);
    m_keyMashOffsetY.set(0);

    setBackdropVisible(true, Curve::easeOut(0.42), at);
    const Curve rise = Curve::spring(0.48, 0.84);
    m_sceneOpacity.animate(1, rise, at);
    m_sceneOffsetY.animate(0, rise, at);
    m_mirraProgress.animate(1, Curve::timing(0.24, 0.82, 0.34, 1, 1.48), at);

    // Each step starts its curves at the `due` it is handed, not at `at`, so they run from the
    // step's own moment.
    runStages(at, {
                      {1.38,
                       [this](double due) {
                           // This comes 1.38 s in, before the 1.48 s walk has ended, so the stage
                           // alone does not prove that the cat has arrived; motionBounds() checks
                           // isMoving() as well.
                           m_stage = Stage::sittingOnKeyboard;
                           m_keyboardBounceY.animate(5.5, Curve::spring(0.24, 0.56), due);
                           const Curve pop = Curve::easeOut(0.24);
                           m_keyMashOpacity.animate(1, pop, due);
                           m_keyMashOffsetY.animate(-18, pop, due);
                       }},
                      {0.18,
                       [this](double due) {
                           const Curve settle = Curve::spring(0.36, 0.74);
                           // One curve for both, so the keyboard springs back up as the screen
                           // changes over.
                           m_keyboardBounceY.animate(0, settle, due);
                           m_screenSwitched.animate(1, settle, due);
                       }},
                      {0.52,
                       [this](double due) {
                           const Curve fade = Curve::easeOut(0.44);
                           m_keyMashOpacity.animate(0, fade, due);
                           // Carries on upwards from -18, so the badge keeps rising while it
                           // fades.
                           m_keyMashOffsetY.animate(-36, fade, due);
                       }},
                  });
}

void MirraKeyboardOverlayView::runExit(double at)
{
    // Must come first: a step still waiting would otherwise set the stage back to sitting and
    // bring up the badge in the middle of the exit.
    cancelStages();
    m_stage = Stage::exiting;
    // Progress 1 is her resting place, so running on to 1.82 takes her past it. The fade below
    // waits 0.54 s and lasts 0.48 s, ending with the walk at 1.02 s.
    m_mirraProgress.animate(1.82, Curve::easeInOut(1.02), at);
    const Curve fade = Curve::easeIn(0.48).delayed(0.54);
    m_sceneOpacity.animate(0, fade, at);
    m_sceneOffsetY.animate(28, fade, at);
    setBackdropVisible(false, fade, at);
}

QPointF MirraKeyboardOverlayView::columnOrigin(double t) const
{
    return {size().width() / 2 - kColumnSize.width() / 2,
            size().height() / 2 - kColumnSize.height() / 2 + m_sceneOffsetY.value(t)};
}

// Qt applies the left factor first: from the card to the monitor, then from the monitor to the
// host. The monitor's offset must match the one in paintScene(), or clicks miss the drawn card.
QTransform MirraKeyboardOverlayView::cardTransform(double t) const
{
    const QPointF monitor = columnOrigin(t) + QPointF((kColumnSize.width() - DesktopMonitor::kSize.width()) / 2, 0);
    return DesktopMonitor::cardTransform(m_screenSwitched.value(t)) * QTransform::fromTranslate(monitor.x(), monitor.y());
}

std::optional<QList<QRectF>> MirraKeyboardOverlayView::motionBounds(double t) const
{
    if (!isBackdropSettled(t))
        return std::nullopt;
    const std::optional<MeetingCard> card = this->card(clock().wallTime());
    if (!card)
        return std::nullopt;
    // The narrow bounds below hold only for a seated cat and a still scene, so any one of these
    // signs of movement selects the wide area.
    if (!isSettled(t) || m_stage != Stage::sittingOnKeyboard || isMoving(t)) {
        // Moving: the column with its shadows, and the cat wherever she walks.
        const QRectF column(columnOrigin(t), kColumnSize);
        return QList<QRectF>{column.adjusted(-kCatReach.width(), -60, kCatReach.width(), 60)};
    }
    const QPointF keyboard = columnOrigin(t) + QPointF(0, kKeyboardTop);
    // At rest the progress is 1 and the bounce 0, so the fixed arguments give her actual place.
    const QRectF cat = kCatReach.translated(keyboard + MirraKeyboardScene::catPosition(1, 0));
    // The countdown grows to the left when its text lengthens ("+59s", "+1m 00s").
    const QRectF countdown =
        cardTransform(t).mapRect(m_card.layout(*card).countdownPill).adjusted(-120, -3, 3, 3);
    return QList<QRectF>{cat, countdown};
}

void MirraKeyboardOverlayView::paintKeyMash(QPainter &painter, double t)
{
    const double opacity = std::clamp(m_keyMashOpacity.value(t), 0.0, 1.0);
    if (opacity <= 0.001)
        return;
    const QSizeF size = keyMashSize();
    // The badge is centred 96 points right of the column's middle. Its top goes from 14 points
    // below the keyboard's top to 4 above it at offset -18, and to 22 above at -36.
    const QRectF badge(kColumnSize.width() / 2 + 96 - size.width() / 2, kKeyboardTop + m_keyMashOffsetY.value(t) + 14,
                       size.width(), size.height());
    painter.save();
    // setOpacity() replaces the painter's value, so the one already set is multiplied in.
    painter.setOpacity(painter.opacity() * opacity);
    painter.translate(badge.topLeft());
    const QRectF local(QPointF(0, 0), size);
    // The badge is drawn about its own origin and moved by the painter, so its content does not
    // depend on the offset. The margin of 2 takes in the outline, which reaches 1 point beyond the
    // capsule.
    m_keyMash.paint(painter, local.adjusted(-2, -2, 2, 2), 0, [&](QPainter &p) {
        const QPainterPath capsule = capsulePath(local);
        p.fillPath(capsule, Pal::goldAccent);
        p.strokePath(capsule, strokePen(Pal::inkBrown, 2));
        SceneText::drawLine(p, kKeyMashText, keyMashFont(), Pal::inkBrown, QPointF(10, 4));
    }, false);
    painter.restore();
}

void MirraKeyboardOverlayView::paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                                          HitRegions &hits)
{
    const double t = frame.t;
    const MeetingCard card = MeetingScreenCard::card(event, frame.now);
    const QPointF origin = columnOrigin(t);
    const double opacity = std::clamp(m_sceneOpacity.value(t), 0.0, 1.0);
    const double switched = m_screenSwitched.value(t);
    const MirraKeyboardScene::Inputs inputs{frame.referenceT, m_mirraProgress.value(t), m_keyboardBounceY.value(t),
                                            m_stage == Stage::sittingOnKeyboard};

    const QRectF bounds = QRectF(QPointF(0, 0), kColumnSize).adjusted(-70, -70, 70, 70);
    painter.save();
    painter.translate(origin);
    // Everything is painted under one opacity, so overlapping parts fade as a single picture. A
    // badge still showing when the exit begins fades with it too.
    m_group.paint(painter, opacity, bounds, [&](QPainter &p) {
        // The monitor, then the keyboard and the cat over its foot.
        p.save();
        p.translate((kColumnSize.width() - DesktopMonitor::kSize.width()) / 2, 0);
        m_monitor.paint(p, frame.referenceT, switched, [&](QPainter &q) { m_card.paint(q, card, frame); });
        p.restore();

        p.save();
        p.translate(0, kKeyboardTop);
        const QColor shadow = withOpacity(Pal::inkBrown, 0.32);
        const QRectF canvas(QPointF(0, 0), MirraKeyboardScene::kDesignSize);
        p.save();
        // Moves the shadow alone. m_keyboard gets the bounce through `inputs`, so leaving this
        // shift in place would apply it twice.
        p.translate(0, inputs.keyboardBounceY);
        m_keyboardShadow.paint(p, canvas, 0, shadow, 20, QPointF(0, 10), [](QPainter &q) {
            MirraKeyboardScene::drawMechanicalKeyboard(q, MirraCatArt::inks(3.2).ink);
        });
        p.restore();
        // The cat's shadow, drawn in her resting pose, follows her along the path.
        const bool loaf = MirraKeyboardScene::drawsLoaf(inputs);
        p.save();
        p.translate(MirraKeyboardScene::catPosition(inputs.mirraProgress, inputs.keyboardBounceY));
        // The keys 1 and 2 tell the loaf's shadow from the walking one. Time and tail sway are
        // fixed at 0, so each shape stays the same from frame to frame.
        m_catShadow.paint(p, kCatReach, loaf ? 1 : 2, shadow, 20, QPointF(0, 10), [loaf](QPainter &q) {
            const MirraCatArt::Inks inks = MirraCatArt::inks(3.2);
            if (loaf)
                MirraCatArt::drawLoaf(q, 0, false, 0, inks.ink, inks.thinInk);
            else
                MirraCatArt::drawTrotting(q, 0, inks.ink, inks.thinInk);
        });
        p.restore();
        // Painted after both shadows, so keyboard and cat cover them.
        m_keyboard.paint(p, MirraKeyboardScene::kDesignSize, inputs);
        p.restore();
        paintKeyMash(p, t);
    });
    painter.restore();

    // The card takes clicks only once the screen is more than half switched and the scene is
    // visible. cardTransform() already maps to the host, so the painter's shifts play no part
    // here.
    if (opacity > 0.01 && switched > 0.5)
        m_card.addHitRegions(hits, card, cardTransform(t), callbacks());
}

} // namespace velmo
