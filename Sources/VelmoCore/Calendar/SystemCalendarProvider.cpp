/*
 * Turns the calendars and events of a SystemCalendar store into CalendarDescriptor and Meeting
 * values. Both fetches first check that the store is available and give an empty list when it is
 * not. The prefixed IDs that fetchCalendars() hands out are the ones fetchMeetings() expects back
 * as its selection. Each event then goes through mapEvent(), which works from its arguments alone
 * and either drops the event or builds a meeting with a repeatable external ID.
 */
#include "Calendar/SystemCalendarProvider.h"

#include "Models/DeterministicUUID.h"
#include "Models/MeetingLinkExtractor.h"
#include "Platform/EdsSystemCalendar.h"

#include <QCollator>
#include <QColor>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

const QLatin1String descriptorPrefix{"eventkit:"};
const QLatin1String untitledMeeting{"Untitled Meeting"};
const QLatin1String fallbackEventKey{"event"};

// Compares trimmed addresses without regard to case. An attendee without an address is never the
// user; otherwise it would match a blank entry in the list.
bool isUser(const SystemCalendarAttendee &attendee, const QStringList &addresses)
{
    const QString email = attendee.email.trimmed();
    if (email.isEmpty())
        return false;
    return std::any_of(addresses.cbegin(), addresses.cend(), [&](const QString &address) {
        return email.compare(address.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString displayText(SystemCalendarAccess state)
{
    switch (state) {
    case SystemCalendarAccess::notDetermined:
        return QStringLiteral("Not requested");
    case SystemCalendarAccess::authorized:
        return QStringLiteral("Authorized");
    case SystemCalendarAccess::denied:
        return systemCalendarDeniedText;
    case SystemCalendarAccess::restricted:
        return QStringLiteral("Restricted");
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new state has no text.
    return {};
}

bool isAuthorized(SystemCalendarAccess state)
{
    return state == SystemCalendarAccess::authorized;
}

SystemCalendarProvider::SystemCalendarProvider() : m_store(std::make_shared<EdsSystemCalendar>()) {}

SystemCalendarProvider::SystemCalendarProvider(std::shared_ptr<SystemCalendar> store) : m_store(std::move(store))
{
}

namespace {

// Yields only two of the states: an unavailable store counts as restricted, and notDetermined and
// denied never come from here. It takes the store, not the provider, so that requestAccess() can
// still call it after its wait.
SystemCalendarAccess authorizationStateOf(SystemCalendar &store)
{
    return store.isAvailable() ? SystemCalendarAccess::authorized : SystemCalendarAccess::restricted;
}

} // namespace

SystemCalendarAccess SystemCalendarProvider::authorizationState() const
{
    return authorizationStateOf(*m_store);
}

QCoro::Task<void> SystemCalendarProvider::connect()
{
    // The store is shared with the task: it lives on if this provider goes.
    auto store = m_store;
    co_await store->connect();
}

bool SystemCalendarProvider::isConnected() const
{
    return m_store->isConnected();
}

QCoro::Task<bool> SystemCalendarProvider::requestAccess()
{
    auto store = m_store;
    co_await store->connect();
    // Availability is read after the connect has finished, and through the local pointer, because
    // the provider may be gone by then.
    co_return isAuthorized(authorizationStateOf(*store));
}

QString SystemCalendarProvider::descriptorID(const QString &calendarIdentifier)
{
    // The prefix is also the start of each meeting's external ID, so changing it changes both
    // kinds of identifier.
    return descriptorPrefix + calendarIdentifier;
}

// Gives "#RRGGBB" in upper case, or nothing for a missing or unreadable colour. Transparency is
// dropped: "#80FF0000" gives "#FF0000".
std::optional<QString> SystemCalendarProvider::hexString(const std::optional<QString> &color)
{
    if (!color)
        return std::nullopt;
    const QString text = color->trimmed();
    QColor parsed = QColor::fromString(text);
    if (!parsed.isValid()) {
        // Some calendar applications write the colour in CSS form.
        static const QRegularExpression css(
            QStringLiteral(R"(^rgba?\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*(,\s*[0-9.]+\s*)?\)$)"));
        const QRegularExpressionMatch match = css.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        const int red = match.captured(1).toInt(), green = match.captured(2).toInt(), blue = match.captured(3).toInt();
        // The pattern lets through three digits, so up to 999, and the range has to be checked
        // here. "rgb(255, 128, 0)" passes and ends as "#FF8000".
        if (red > 255 || green > 255 || blue > 255)
            return std::nullopt;
        parsed = QColor(red, green, blue);
    }
    const QColor rgb = parsed.toRgb();
    // Rounds instead of truncating, since a float just under a whole step would otherwise come out
    // one too low.
    const auto component = [](float value) { return int(std::lround(double(value) * 255.0)); };
    return QString::asprintf("#%02X%02X%02X", component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()));
}

CalendarDescriptor SystemCalendarProvider::descriptor(const SystemCalendarSource &calendar)
{
    CalendarDescriptor descriptor;
    descriptor.id = descriptorID(calendar.identifier);
    descriptor.provider = CalendarProviderKind::systemCalendar;
    descriptor.providerCalendarID = calendar.identifier;
    descriptor.title = calendar.title;
    descriptor.accountName = calendar.accountName;
    descriptor.colorHex = hexString(calendar.color);
    descriptor.isPrimary = calendar.isDefault;
    return descriptor;
}

QCoro::Task<QList<CalendarDescriptor>> SystemCalendarProvider::fetchCalendars()
{
    QList<CalendarDescriptor> descriptors;
    if (!isAuthorized(authorizationState()))
        co_return descriptors;
    for (const auto &calendar : m_store->calendars())
        descriptors.append(descriptor(calendar));
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Primary calendars come first, then titles in the system locale's order. The sort is stable,
    // so calendars with equal titles keep the order the store gave them.
    std::stable_sort(descriptors.begin(), descriptors.end(), [&](const auto &a, const auto &b) {
        if (a.isPrimary != b.isPrimary)
            return a.isPrimary;
        return collator.compare(a.title, b.title) < 0;
    });
    co_return descriptors;
}

QCoro::Task<QList<Meeting>> SystemCalendarProvider::fetchMeetings(QDateTime from, QDateTime to,
                                                                    QSet<QString> calendarIDs,
                                                                    ReminderRule reminderRule, bool skipAllDay)
{
    QList<Meeting> meetings;
    if (!isAuthorized(authorizationState()))
        co_return meetings;
    QStringList kept;
    QHash<QString, QString> titles;
    for (const auto &calendar : m_store->calendars()) {
        // The selection holds prefixed descriptor IDs while the store is queried by bare
        // identifiers, so each calendar is matched through descriptorID(). Selected IDs that the
        // store no longer lists are ignored.
        if (calendarIDs.contains(descriptorID(calendar.identifier))) {
            kept.append(calendar.identifier);
            titles.insert(calendar.identifier, calendar.title);
        }
    }
    // An empty selection means no meetings, not all calendars, and the store is not queried.
    if (kept.isEmpty())
        co_return meetings;
    // Keep the store alive across the wait even if the provider goes away.
    const auto store = m_store;
    const QList<SystemCalendarEvent> events = co_await store->events(kept, from, to);
    // The desktop's identities matter only for calendars without an address of their own.
    const bool needsIdentities = std::any_of(events.cbegin(), events.cend(), [](const auto &event) {
        return !event.calendarEmail && !event.attendees.isEmpty();
    });
    // Looked up once for the whole batch, and passed on as an empty list when no event needs it.
    const QStringList identities = needsIdentities ? store->mailIdentityAddresses() : QStringList();
    for (const auto &event : events) {
        if (auto meeting = mapEvent(event, titles.value(event.calendarIdentifier), reminderRule, skipAllDay,
                                    identities))
            meetings.append(std::move(*meeting));
    }
    co_return meetings;
}

std::optional<Meeting> SystemCalendarProvider::mapEvent(const SystemCalendarEvent &event,
                                                          const QString &calendarTitle,
                                                          const ReminderRule &reminderRule, bool skipAllDay,
                                                          const QStringList &userAddresses)
{
    if (event.status == SystemEventStatus::cancelled)
        return std::nullopt;
    if (skipAllDay && event.isAllDay)
        return std::nullopt;
    // A calendar's own address replaces the desktop's identities instead of adding to them, so a
    // reply under another identity does not count as the user's.
    const QStringList ownAddresses = event.calendarEmail ? QStringList{*event.calendarEmail} : userAddresses;
    // Only the user's own refusal hides the event; other attendees who declined make no
    // difference.
    const bool declined = std::any_of(event.attendees.cbegin(), event.attendees.cend(), [&](const auto &attendee) {
        return attendee.status == SystemParticipationStatus::declined && isUser(attendee, ownAddresses);
    });
    if (declined)
        return std::nullopt;
    // Everything below needs a valid start, both for the external ID and for the meeting's start
    // time.
    if (!event.start.isValid())
        return std::nullopt;

    // Prefers the uid, then the summary as written, then a fixed word, so the external ID never
    // has an empty key.
    QString key = fallbackEventKey;
    if (event.uid && !event.uid->isEmpty())
        key = *event.uid;
    else if (event.summary && !event.summary->isEmpty())
        key = *event.summary;
    // The start time keeps occurrences that share a uid apart. Calendar "work", uid "abc" and a
    // start of 2025-03-04 09:15 UTC give "eventkit:work:abc:1741079700". An event moved to another
    // time therefore gets a new external ID, and with it a new meeting ID.
    const QString externalID = descriptorPrefix + event.calendarIdentifier + QLatin1Char(':') + key
                               + QLatin1Char(':') + QString::number(event.start.toSecsSinceEpoch());

    // Trimmed for display only, so a summary of nothing but spaces shows the untitled text
    // although the key above may still hold those spaces.
    const QString title = event.summary.value_or(QString()).trimmed();

    Meeting meeting;
    meeting.id = DeterministicUUID::from(externalID);
    meeting.title = title.isEmpty() ? QString(untitledMeeting) : title;
    meeting.startTime = event.start.toUTC();
    // An absent or invalid end does not drop the event; endTime just keeps its initial value.
    if (event.end && event.end->isValid())
        meeting.endTime = event.end->toUTC();
    meeting.locationOrLink = MeetingLinkExtractor::extractBestLink(event.url, event.location, event.description);
    meeting.reminderRule = reminderRule;
    meeting.source = MeetingSource::calendar(calendarTitle);
    meeting.externalID = externalID;
    return meeting;
}

} // namespace velmo
