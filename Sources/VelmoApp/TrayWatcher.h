#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace velmo {

// Tells when the desktop's tray comes and goes. At login the panel often
// starts after Velmo, and a panel can restart: Velmo moves between its icon
// and its window as the tray appears and disappears.
class TrayWatcher : public QObject {
    Q_OBJECT
public:
    using Probe = std::function<bool()>;

    // `probe` says whether a tray is there now; the system's by default.
    explicit TrayWatcher(Probe probe = {}, int intervalMs = 2000, QObject *parent = nullptr);

    bool isAvailable() const { return m_available; }
    // Asks the probe now instead of at the next interval.
    void check();

Q_SIGNALS:
    void availabilityChanged(bool available);

private:
    Probe m_probe;
    QTimer m_timer;
    bool m_available;
};

} // namespace velmo
