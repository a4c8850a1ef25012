#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

class QSocketNotifier;

namespace velmo {

// Watches the Escape key while another program has the keyboard: XInput2 raw
// key events on the X11 root window, read on a connection of its own. Nothing
// is grabbed, so the focused program still gets its Escape. Without an X11
// display (a bare Wayland session, headless tests) it watches nothing.
class GlobalEscapeMonitor : public QObject {
    Q_OBJECT

public:
    explicit GlobalEscapeMonitor(QObject *parent = nullptr);
    ~GlobalEscapeMonitor() override;

    // Starts watching; harmless when already watching or when there is no X11.
    void start();
    // Stops watching; no signal comes after this returns.
    void stop();
    // True while raw key events are being received.
    bool isWatching() const { return m_watching; }

Q_SIGNALS:
    // Once per press of Escape on any keyboard; key repeats are not presses.
    void escapePressed();

private:
    struct Connection;
    bool connectOnce();
    void selectRawKeys(bool on);
    void drainEvents();
    void discardPending();

    std::unique_ptr<Connection> m_connection;
    QSocketNotifier *m_notifier = nullptr;
    bool m_connectTried = false;
    bool m_watching = false;
    bool m_escapeDown = false;
};

} // namespace velmo
