/*
 * Turns the presentation state's signals and the calls to appear() and disappear() into a
 * subclass's entrance, exit or hidden pose. An entrance that needs a size is held by a pending
 * flag until advance() finds one. A withdrawal or a removal clears that flag and cancels the
 * stages, so nothing left over from an entrance plays later.
 */
#include "Overlay/CharacterScene.h"

#include "Overlay/SceneKit/SceneColor.h"

#include <QLinearGradient>

namespace velmo {

CharacterScene::CharacterScene(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                               const SceneClock &clock, QObject *parent)
    : Scene(clock, parent), m_state(state), m_callbacks(std::move(callbacks)), m_isStaticPreview(isStaticPreview)
{
    if (m_state) {
        connect(m_state, &OverlayPresentationState::isPresentedChanged, this, &CharacterScene::presentedChanged);
        connect(m_state, &OverlayPresentationState::eventChanged, this, &Scene::changed);
    }
}

// Points into what the state holds, so use it before the state's event changes. Null when the
// state is gone or has no event.
const ReminderEvent *CharacterScene::event() const
{
    return m_state && m_state->event() ? &*m_state->event() : nullptr;
}

void CharacterScene::appear()
{
    if (m_isStaticPreview || !m_state)
        return;
    const double now = clock().monotonicSeconds();
    if (m_state->isPresented())
        enter(now);
    else
        appearHidden(now);
}

void CharacterScene::disappear()
{
    m_stages.cancel();
    m_entrancePending = false;
}

void CharacterScene::presentedChanged()
{
    if (m_isStaticPreview || !m_state)
        return;
    const double now = clock().monotonicSeconds();
    if (m_state->isPresented()) {
        enter(now);
    } else {
        // Cleared before the exit runs, or the next advance() could start the held entrance on a
        // withdrawn scene.
        m_entrancePending = false;
        m_stages.cancel();
        runExit(now);
    }
    Q_EMIT changed();
}

void CharacterScene::enter(double at)
{
    // Until the host has laid the scene out its size is empty, and positions
    // computed from a zero width would put the character on screen at once.
    if (entranceNeedsSize() && size().isEmpty()) {
        m_entrancePending = true;
        return;
    }
    m_entrancePending = false;
    runEntrance(at);
}

void CharacterScene::advance(double t)
{
    // The held entrance starts at this frame's time rather than when it was asked for, and before
    // the stages advance, so a stage it makes due at once is not left a frame behind.
    if (m_entrancePending && !size().isEmpty())
        enter(t);
    m_stages.advance(t);
}

bool CharacterScene::isAnimating(double t) const
{
    // The periodic motion plays whenever there is an event to show.
    return m_entrancePending || event() != nullptr || fieldsAnimating(t);
}

std::optional<double> CharacterScene::nextWake(double t) const
{
    Q_UNUSED(t);
    return m_stages.nextDueTime();
}

void CharacterScene::paintScrim(QPainter &painter, const QSizeF &size, const Scrim &scrim, double visibility)
{
    if (visibility <= 0.001)
        return;
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, size.height()));
    gradient.setColorAt(0, withOpacity(scrim.a, scrim.topOpacity));
    gradient.setColorAt(0.5, withOpacity(scrim.b, scrim.middleOpacity));
    gradient.setColorAt(1, withOpacity(scrim.a, scrim.bottomOpacity));
    painter.save();
    // Multiplied into the opacity already set: 0.5 outside and a visibility of 0.6 give 0.3. A
    // visibility above 1 counts as 1.
    painter.setOpacity(painter.opacity() * std::min(visibility, 1.0));
    painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
    painter.restore();
}

} // namespace velmo
