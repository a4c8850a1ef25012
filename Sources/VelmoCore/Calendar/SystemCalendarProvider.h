#pragma once

#include "Models/CalendarProvider.h"
#include "Platform/SystemCalendar.h"

#include <QLatin1String>

#include <memory>

namespace velmo {

// Whether Velmo may read the system calendars, in the form the settings
// window shows. The desktop's store asks for no consent of its own, so on
// this platform only `authorized` (the store answers) and `restricted` (it
// is absent) occur.
enum class SystemCalendarAccess { notDetermined, authorized, denied, restricted };

inline constexpr QLatin1String systemCalendarDeniedText{"Denied (enable in Settings)"};

QString displayText(SystemCalendarAccess state);
bool isAuthorized(SystemCalendarAccess state);
inline size_t qHash(SystemCalendarAccess state, size_t seed = 0) { return ::qHash(int(state), seed); }

// The calendar source over the desktop's calendar store. Used on the main
// thread; it only reads.
class SystemCalendarProvider final : public CalendarProvider {
public:
    // Over the desktop's own store.
    SystemCalendarProvider();
    explicit SystemCalendarProvider(std::shared_ptr<SystemCalendar> store);

    CalendarProviderKind kind() const override { return CalendarProviderKind::systemCalendar; }

    // Asked of the store at every call, never kept.
    SystemCalendarAccess authorizationState() const;
    // Reaches the store without blocking; afterwards authorizationState()
    // answers at once.
    QCoro::Task<void> connect();
    bool isConnected() const;
    // Answers once the store is reached: there is nothing to ask the user.
    QCoro::Task<bool> requestAccess();

    // Default calendar first, then by title ignoring case. Empty without access.
    QCoro::Task<QList<CalendarDescriptor>> fetchCalendars() override;
    // Throws SystemCalendarError when the store cannot read a selected calendar.
    QCoro::Task<QList<Meeting>> fetchMeetings(QDateTime from, QDateTime to, QSet<QString> calendarIDs,
                                              ReminderRule reminderRule, bool skipAllDay) override;

    // "eventkit:" followed by the store's calendar identifier.
    static QString descriptorID(const QString &calendarIdentifier);

    static CalendarDescriptor descriptor(const SystemCalendarSource &calendar);
    // "#RRGGBB" of a colour text the store keeps; absent when it is no colour.
    static std::optional<QString> hexString(const std::optional<QString> &color);

    // One occurrence to one meeting, or nothing for a cancelled event, an
    // all-day one when `skipAllDay`, and one the user declined. The user is
    // the attendee with the calendar's own address when the store knows it,
    // else one with an address of `userAddresses`.
    static std::optional<Meeting> mapEvent(const SystemCalendarEvent &event, const QString &calendarTitle,
                                           const ReminderRule &reminderRule, bool skipAllDay,
                                           const QStringList &userAddresses);

private:
    std::shared_ptr<SystemCalendar> m_store;
};

} // namespace velmo
