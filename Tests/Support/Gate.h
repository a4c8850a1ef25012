#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

namespace velmo::test {

// Holds whoever waits on it until opened; opens for good.
class Gate : public QObject {
    Q_OBJECT
public:
    void open()
    {
        m_open = true;
        Q_EMIT opened();
    }
    bool isOpen() const { return m_open; }
    QCoro::Task<void> wait()
    {
        ++waiting;
        if (!m_open)
            co_await qCoro(this, &Gate::opened);
        --waiting;
    }
    int waiting = 0;

Q_SIGNALS:
    void opened();

private:
    bool m_open = false;
};

} // namespace velmo::test
