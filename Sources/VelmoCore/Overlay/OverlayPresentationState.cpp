/*
 * Keeps the values the views watch and signals their changes, adding a second signal whenever the
 * inputs of the resolved style change. Each value is stored before its signal goes out, so a
 * directly connected slot already reads the new one.
 */
#include "Overlay/OverlayPresentationState.h"

namespace velmo {

OverlayPresentationState::OverlayPresentationState(const OverlayConfiguration &configuration, QObject *parent)
    : QObject(parent)
    , m_configuration(configuration)
{
}

void OverlayPresentationState::setEvent(const std::optional<ReminderEvent> &event)
{
    if (m_event == event)
        return;
    m_event = event;
    Q_EMIT eventChanged();
    // An active style hides the event from the resolved style. From idle, setting the style first
    // therefore gives one resolved signal, and setting the event first gives two.
    if (!m_activeStyle)
        Q_EMIT resolvedActiveStyleChanged();
}

void OverlayPresentationState::setPresented(bool presented)
{
    if (m_isPresented == presented)
        return;
    m_isPresented = presented;
    Q_EMIT isPresentedChanged();
}

void OverlayPresentationState::setConfiguration(const OverlayConfiguration &configuration)
{
    if (m_configuration == configuration)
        return;
    m_configuration = configuration;
    Q_EMIT configurationChanged();
    if (!m_activeStyle)
        Q_EMIT resolvedActiveStyleChanged();
}

void OverlayPresentationState::setActiveStyle(const std::optional<OverlayAnimationStyle> &style)
{
    if (m_activeStyle == style)
        return;
    m_activeStyle = style;
    Q_EMIT activeStyleChanged();
    // Sent on clearing too, since the resolved style then falls back to the configuration.
    Q_EMIT resolvedActiveStyleChanged();
}

OverlayAnimationStyle OverlayPresentationState::resolvedActiveStyle() const
{
    if (m_activeStyle)
        return *m_activeStyle;
    return m_configuration.resolvedStyle(m_event);
}

} // namespace velmo
