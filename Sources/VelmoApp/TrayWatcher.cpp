#include "TrayWatcher.h"

#include <QSystemTrayIcon>

namespace velmo {

TrayWatcher::TrayWatcher(Probe probe, int intervalMs, QObject *parent)
    : QObject(parent), m_probe(probe ? std::move(probe) : Probe([] { return QSystemTrayIcon::isSystemTrayAvailable(); }))
{
    m_available = m_probe();
    // Asking is one look at a cached selection owner; a coarse timer lets the
    // wake-up share its moment with others.
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TrayWatcher::check);
    m_timer.start();
}

void TrayWatcher::check()
{
    const bool available = m_probe();
    if (available == m_available)
        return;
    m_available = available;
    Q_EMIT availabilityChanged(available);
}

} // namespace velmo
