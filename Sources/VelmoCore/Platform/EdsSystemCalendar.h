#pragma once

#include "Platform/SystemCalendar.h"

#include <memory>

namespace velmo {

// The desktop's calendar store: Evolution Data Server, which also serves the
// calendars of the desktop's online accounts. Create and use it on the main
// thread; reading events runs on a worker thread and resumes on the main one.
class EdsSystemCalendar final : public SystemCalendar {
public:
    EdsSystemCalendar();
    ~EdsSystemCalendar() override;
    EdsSystemCalendar(const EdsSystemCalendar &) = delete;
    EdsSystemCalendar &operator=(const EdsSystemCalendar &) = delete;

    bool isAvailable() override;
    // Makes the store's registry on a thread of its own.
    QCoro::Task<void> connect() override;
    bool isConnected() const override;
    QList<SystemCalendarSource> calendars() override;
    QStringList mailIdentityAddresses() override;
    QCoro::Task<QList<SystemCalendarEvent>> events(QStringList calendarIdentifiers, QDateTime from,
                                                   QDateTime to) override;

    struct State;

private:
    bool ensureRegistry();
    std::shared_ptr<State> m_state;
};

} // namespace velmo
