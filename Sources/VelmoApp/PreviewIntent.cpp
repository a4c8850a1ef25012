/*
 * Merges pointer and focus events of one control into a single expectation. eventFilter notes
 * which of the two is present, then follow calls back only if the outcome differs from the last
 * one.
 */
#include "PreviewIntent.h"

#include <QEvent>
#include <QWidget>

namespace velmo {

PreviewIntent *PreviewIntent::watch(QWidget *control, std::function<void()> onExpected,
                                    std::function<void()> onNoLongerExpected)
{
    return new PreviewIntent(control, std::move(onExpected), std::move(onNoLongerExpected));
}

PreviewIntent::PreviewIntent(QWidget *control, std::function<void()> onExpected,
                             std::function<void()> onNoLongerExpected)
    : QObject(control), m_onExpected(std::move(onExpected)), m_onNoLongerExpected(std::move(onNoLongerExpected))
{
    control->installEventFilter(this);
}

bool PreviewIntent::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_hovered = true;
        break;
    case QEvent::Leave:
        m_hovered = false;
        break;
    case QEvent::FocusIn:
        m_focused = true;
        break;
    case QEvent::FocusOut:
        m_focused = false;
        break;
    case QEvent::Hide:
        // Cleared together, so a hidden control counts as neither hovered nor focused.
        m_hovered = m_focused = false;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    follow(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}

// On an enabled control with both pointer and focus, a Leave alone tells nothing; the FocusOut
// after it withdraws the expectation.
void PreviewIntent::follow(QWidget *control)
{
    // A disabled control takes no click.
    const bool expecting = (m_hovered || m_focused) && control->isEnabled();
    if (expecting == m_expecting)
        return;
    // Stored before the callback runs, so isExpecting already gives the new answer inside it.
    m_expecting = expecting;
    const std::function<void()> &tell = expecting ? m_onExpected : m_onNoLongerExpected;
    if (tell)
        tell();
}

} // namespace velmo
