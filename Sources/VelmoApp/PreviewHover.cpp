/*
 * Turns the enter, leave and hide events of one control into paired callbacks. The m_expecting
 * flag makes them alternate, so a repeated event is not told twice.
 */
#include "PreviewHover.h"

#include <QEvent>
#include <QWidget>

namespace velmo {

PreviewHover *PreviewHover::watch(QWidget *control, std::function<void()> onExpected,
                                  std::function<void()> onNoLongerExpected)
{
    // The control becomes the parent and deletes the watcher with itself; the caller must not
    // delete it too.
    return new PreviewHover(control, std::move(onExpected), std::move(onNoLongerExpected));
}

PreviewHover::PreviewHover(QWidget *control, std::function<void()> onExpected,
                           std::function<void()> onNoLongerExpected)
    : QObject(control), m_onExpected(std::move(onExpected)), m_onNoLongerExpected(std::move(onNoLongerExpected))
{
    control->installEventFilter(this);
}

bool PreviewHover::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // A disabled control takes no click.
        if (!m_expecting && static_cast<QWidget *>(watched)->isEnabled()) {
            m_expecting = true;
            if (m_onExpected)
                m_onExpected();
        }
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        // A Hide after a Leave, or a Leave after entering while disabled, finds nothing to
        // withdraw.
        if (m_expecting) {
            m_expecting = false;
            if (m_onNoLongerExpected)
                m_onNoLongerExpected();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmo
