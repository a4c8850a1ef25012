/*
 * Turns changes of the presentation state into a scene's entrance or exit, and draws the scrim and
 * the event's picture. The derived scene's runEntrance() and runExit() get the monotonic time at
 * which to start their values and staged steps. After that, advance() moves the steps on, while
 * background() and paint() draw for the time they are given.
 */
#include "Overlay/SceneKit/CharacterScene.h"

#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/SceneColor.h"

#include <algorithm>

namespace velmo {

// A static preview starts with the scrim fully shown, because neither appear() nor
// presentedChanged() runs an entrance for it.
CharacterScene::CharacterScene(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                               const SceneClock &clock, QObject *parent)
    : Scene(clock, parent), m_state(state), m_isStaticPreview(isStaticPreview), m_callbacks(std::move(callbacks)),
      m_backdrop(isStaticPreview ? 1.0 : 0.0)
{
    if (m_state) {
        connect(m_state, &OverlayPresentationState::isPresentedChanged, this, &CharacterScene::presentedChanged);
        connect(m_state, &OverlayPresentationState::eventChanged, this, &Scene::changed);
    }
}

void CharacterScene::appear()
{
    // A state presented before this scene was connected sends no further signal, so its entrance
    // starts here.
    if (!m_isStaticPreview && m_state && m_state->isPresented())
        runEntrance(clock().monotonicSeconds());
}

void CharacterScene::disappear()
{
    m_stages.cancel();
}

void CharacterScene::presentedChanged()
{
    if (m_isStaticPreview || !m_state)
        return;
    const double t = clock().monotonicSeconds();
    if (m_state->isPresented())
        runEntrance(t);
    else
        runExit(t);
    // Emitted after the hooks, so listeners already find the new animations in place.
    Q_EMIT changed();
}

void CharacterScene::setBackdropVisible(bool visible, std::optional<Curve> curve, double t)
{
    // animate() starts from the opacity on screen: hiding at 0.4 fades from 0.4, not from 1.
    if (curve)
        m_backdrop.animate(visible ? 1.0 : 0.0, *curve, t);
    else
        m_backdrop.set(visible ? 1.0 : 0.0);
}

void CharacterScene::advance(double t)
{
    m_stages.advance(t);
}

QBrush CharacterScene::background(double t) const
{
    // A spring may overshoot, so 1.03 is drawn as 1.
    const double opacity = std::clamp(m_backdrop.value(t), 0.0, 1.0);
    if (opacity <= 0.001)
        return Qt::transparent;
    // The scrim's layer opacity goes into its colours: the host puts the
    // gradient down in one pass instead of blending it over a cleared frame.
    const Scrim s = scrim();
    const QRectF all(QPointF(0, 0), size());
    return linearGradient(all, {0, 0}, {0, 1},
                          {{0, withOpacity(s.outer, s.topOpacity * opacity)},
                           {0.5, withOpacity(s.middle, s.middleOpacity * opacity)},
                           {1, withOpacity(s.outer, s.bottomOpacity * opacity)}});
}

void CharacterScene::paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits)
{
    // The scrim is the frame's background.
    if (m_state && m_state->event()) {
        painter.save();
        paintScene(painter, frame, *m_state->event(), hits);
        painter.restore();
    }
}

bool CharacterScene::isAnimating(double t) const
{
    // An event alone counts as motion, even with every value at rest.
    return (m_state && m_state->event().has_value()) || m_backdrop.isAnimating(t);
}

std::optional<double> CharacterScene::nextWake(double t) const
{
    Q_UNUSED(t);
    return m_stages.nextDueTime();
}

std::optional<MeetingCard> CharacterScene::card(const QDateTime &now) const
{
    // The QPointer turns null once the state is destroyed, so it is checked before use.
    if (!m_state || !m_state->event())
        return std::nullopt;
    return buildCard(*m_state->event(), now);
}

void CharacterScene::addButton(HitRegions &hits, const CardButton &button, const QPainterPath &shape,
                               const QTransform &toHost) const
{
    addCardButton(hits, button, shape, toHost, m_callbacks);
}

} // namespace velmo
