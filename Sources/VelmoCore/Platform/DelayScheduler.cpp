#include "Platform/DelayScheduler.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmo {

namespace {

constexpr double maxDelaySeconds = 100.0 * 365 * 24 * 3600;

// One armed timer. The handle never deletes it synchronously: the handle may
// be destroyed from inside the action, that is from inside this object's own
// notification.
class BootTimeTimer final : public QObject {
public:
    BootTimeTimer(double seconds, std::function<void()> action)
        : m_action(std::move(action))
    {
        m_fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_fd >= 0 && seconds > 0) {
            itimerspec expiry{};
            // Beyond a century is never; the cap keeps the conversion defined.
            const double bounded = std::min(seconds, maxDelaySeconds);
            const double whole = std::floor(bounded);
            expiry.it_value.tv_sec = time_t(whole);
            expiry.it_value.tv_nsec = long((bounded - whole) * 1e9);
            if (expiry.it_value.tv_sec == 0 && expiry.it_value.tv_nsec == 0)
                expiry.it_value.tv_nsec = 1;
            if (::timerfd_settime(m_fd, 0, &expiry, nullptr) == 0) {
                m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
                connect(m_notifier, &QSocketNotifier::activated, this, [this] {
                    std::uint64_t expirations = 0;
                    [[maybe_unused]] const auto n = ::read(m_fd, &expirations, sizeof expirations);
                    fire();
                });
                return;
            }
        }
        // No timer descriptor (or nothing to wait for): fall back to the event loop's timer.
        const double ms = seconds > 0 ? std::min(seconds * 1000.0, double(std::numeric_limits<int>::max())) : 0.0;
        QTimer::singleShot(int(std::lround(ms)), Qt::PreciseTimer, this, [this] { fire(); });
    }

    ~BootTimeTimer() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    void cancel()
    {
        m_action = nullptr;
        if (m_notifier)
            m_notifier->setEnabled(false);
    }

private:
    void fire()
    {
        if (m_notifier)
            m_notifier->setEnabled(false);
        auto action = std::move(m_action);
        m_action = nullptr;
        if (action)
            action();
    }

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_action;
};

class BootTimeDelay final : public PendingDelay {
public:
    explicit BootTimeDelay(BootTimeTimer *timer) : m_timer(timer) {}
    ~BootTimeDelay() override
    {
        if (m_timer) {
            m_timer->cancel();
            m_timer->deleteLater();
        }
    }

private:
    QPointer<BootTimeTimer> m_timer;
};

} // namespace

std::unique_ptr<PendingDelay> SystemDelayScheduler::schedule(double seconds, std::function<void()> action)
{
    return std::make_unique<BootTimeDelay>(new BootTimeTimer(seconds, std::move(action)));
}

} // namespace velmo
