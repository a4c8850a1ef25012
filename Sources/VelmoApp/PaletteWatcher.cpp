/*
 * Sits as an event filter on the application object and runs the stored callback when that object
 * receives a palette change.
 */
#include "PaletteWatcher.h"

#include <QCoreApplication>
#include <QEvent>

namespace velmo {

PaletteWatcher::PaletteWatcher(std::function<void()> onChange, QObject *parent)
    : QObject(parent), m_onChange(std::move(onChange))
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool PaletteWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application also sees events bound for other objects, hence the check on
    // watched.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange && m_onChange)
        m_onChange();
    return QObject::eventFilter(watched, event);
}

} // namespace velmo
