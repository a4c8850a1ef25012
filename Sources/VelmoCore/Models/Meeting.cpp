/*
 * Turns meetings, their sources and their reminder rules into JSON and back, works out when a rule
 * fires, and picks out the link a meeting can be joined by. Meeting's JSON methods hand the nested
 * source and rule to those types' own toJson and fromJson, and a bad value leaves any of the
 * readers as a DecodingError. A rule only yields trigger moments for a given start; ReminderEvent
 * then ties a meeting to one such moment and derives an id from both. The hash functions at the
 * end have to agree with the equality of their types.
 */
#include "Models/Meeting.h"

#include "Models/JsonCoding.h"
#include "Models/WholeSeconds.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace velmo {

namespace {

// Rounds halves away from zero and keeps the result inside qint64, so labels
// never overflow on absurd or non-finite lead times.
qint64 roundedSeconds(double seconds)
{
    return saturatedWholeSeconds(std::round(seconds));
}

// NaN and negative leads count as zero. Infinity passes through and is clamped later, in
// minusSeconds.
double validLead(double seconds)
{
    return (std::isnan(seconds) || seconds < 0) ? 0.0 : seconds;
}

QDateTime minusSeconds(const QDateTime &start, double seconds)
{
    // addMSecs takes whole milliseconds; a lead beyond any date in use is clamped.
    return start.addMSecs(-saturatedMilliseconds(seconds));
}

} // namespace

// MARK: MeetingSource

QString MeetingSource::displayName() const
{
    // There is no default branch, so a compiler can warn when a new kind is not handled; the
    // return after the switch serves only values outside the enumeration.
    switch (m_kind) {
    case Kind::manual:
        return QStringLiteral("Manual");
    case Kind::calendar:
        return m_name;
    case Kind::breakReminder:
        return velmo::displayName(m_breakKind);
    }
    return {};
}

// Writes an object with one member whose key names the kind and whose value holds the payload,
// such as {"calendar": {"name": "Work"}}. fromJson looks for these same keys, "_0" included, so
// renaming one makes data written earlier unreadable.
QJsonObject MeetingSource::toJson() const
{
    switch (m_kind) {
    case Kind::manual:
        return {{QStringLiteral("manual"), QJsonObject()}};
    case Kind::calendar:
        return {{QStringLiteral("calendar"), QJsonObject{{QStringLiteral("name"), m_name}}}};
    case Kind::breakReminder:
        return {{QStringLiteral("breakReminder"), QJsonObject{{QStringLiteral("_0"), rawValue(m_breakKind)}}}};
    }
    return {};
}

MeetingSource MeetingSource::fromJson(const QJsonValue &value)
{
    const QString key = json::singleCaseKey(value, {"manual", "calendar", "breakReminder"});
    // The payload must be an object even for a kind that carries nothing: {"manual": {}} is read,
    // {"manual": null} throws.
    const QJsonObject payload = json::requireObject(value.toObject(), key);
    if (key == QLatin1String("manual"))
        return manual();
    if (key == QLatin1String("calendar"))
        return calendar(json::requireString(payload, QStringLiteral("name")));
    // singleCaseKey has let through only the three names, so the key here can only be
    // "breakReminder".
    const auto kind = breakKindFromRawValue(json::requireString(payload, QStringLiteral("_0")));
    if (!kind)
        throw DecodingError(QStringLiteral("Cannot initialize BreakKind from invalid String value"));
    return breakReminder(*kind);
}

// Compares only the payload that belongs to the kind: the name counts for calendars, the break
// kind for break reminders.
bool MeetingSource::operator==(const MeetingSource &other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::manual:
        return true;
    case Kind::calendar:
        return m_name == other.m_name;
    case Kind::breakReminder:
        return m_breakKind == other.m_breakKind;
    }
    return false;
}

// MARK: TriggerKind

QString rawValue(TriggerKind kind)
{
    // The text also becomes part of the ids that ReminderEvent builds, so changing it changes
    // those ids.
    return kind == TriggerKind::upcoming ? QStringLiteral("upcoming") : QStringLiteral("startingNow");
}

// The match is exact and case-sensitive; unknown text gives nullopt and leaves the decision to the
// caller.
std::optional<TriggerKind> triggerKindFromRawValue(const QString &raw)
{
    if (raw == QLatin1String("upcoming"))
        return TriggerKind::upcoming;
    if (raw == QLatin1String("startingNow"))
        return TriggerKind::startingNow;
    return std::nullopt;
}

// MARK: ReminderRule

QString ReminderRule::formatLeadTime(double seconds)
{
    // Rounding comes before the unit is chosen, so 59.6 becomes 60 and reads "1m", never "60s".
    const qint64 n = roundedSeconds(seconds);
    if (n < 60)
        return QStringLiteral("%1s").arg(n);
    // From here on leftover seconds are dropped, not rounded: 90 gives "1m" and 3599 gives "59m".
    if (n < 3600)
        return QStringLiteral("%1m").arg(n / 60);
    const qint64 hours = n / 3600;
    // Minutes past the last full hour: 5400 seconds are 90 minutes, which gives 1 hour and 30, so
    // "1h 30m".
    const qint64 minutes = (n / 60) % 60;
    if (minutes == 0)
        return QStringLiteral("%1h").arg(hours);
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

QString ReminderRule::displayName() const
{
    switch (m_kind) {
    case Kind::atStart:
        return QStringLiteral("At start time");
    case Kind::beforeStart:
        return formatLeadTime(m_seconds) + QStringLiteral(" before");
    case Kind::beforeAndAtStart:
        return formatLeadTime(m_seconds) + QStringLiteral(" before & at start");
    }
    return {};
}

// Returns the moments in time order, the early one first. For a start at 10:00 and 300 seconds,
// beforeStart gives 9:55 as upcoming, and beforeAndAtStart adds 10:00 as startingNow.
QList<ScheduledTrigger> ReminderRule::triggers(const QDateTime &start) const
{
    switch (m_kind) {
    case Kind::atStart:
        return {{start, TriggerKind::startingNow}};
    case Kind::beforeStart: {
        const double lead = validLead(m_seconds);
        // A lead of zero falls on the start itself, so it is announced as startingNow and not as
        // upcoming.
        return {{minusSeconds(start, lead), lead == 0 ? TriggerKind::startingNow : TriggerKind::upcoming}};
    }
    case Kind::beforeAndAtStart:
        // The comparison is also false for NaN. Without a positive lead only the start remains, so
        // the same moment is not returned twice.
        if (m_seconds > 0)
            return {{minusSeconds(start, m_seconds), TriggerKind::upcoming}, {start, TriggerKind::startingNow}};
        return {{start, TriggerKind::startingNow}};
    }
    return {};
}

QJsonObject ReminderRule::toJson() const
{
    switch (m_kind) {
    case Kind::atStart:
        return {{QStringLiteral("atStart"), QJsonObject()}};
    case Kind::beforeStart:
        return {{QStringLiteral("beforeStart"), QJsonObject{{QStringLiteral("seconds"), m_seconds}}}};
    case Kind::beforeAndAtStart:
        return {{QStringLiteral("beforeAndAtStart"), QJsonObject{{QStringLiteral("seconds"), m_seconds}}}};
    }
    return {};
}

// The range of the seconds is not checked here; triggers() is where a negative lead is treated as
// none.
ReminderRule ReminderRule::fromJson(const QJsonValue &value)
{
    const QString key = json::singleCaseKey(value, {"atStart", "beforeStart", "beforeAndAtStart"});
    const QJsonObject payload = json::requireObject(value.toObject(), key);
    if (key == QLatin1String("atStart"))
        return atStart();
    const double seconds = json::requireNumber(payload, QStringLiteral("seconds"));
    return key == QLatin1String("beforeStart") ? beforeStart(seconds) : beforeAndAtStart(seconds);
}

bool ReminderRule::operator==(const ReminderRule &other) const
{
    if (m_kind != other.m_kind)
        return false;
    // An atStart rule has no lead, so its seconds are ignored; the other kinds compare them
    // exactly, without tolerance.
    return m_kind == Kind::atStart || m_seconds == other.m_seconds;
}

// MARK: Meeting

bool isJoinableScheme(const QString &scheme)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("zoommtg"),
                                     QStringLiteral("msteams"), QStringLiteral("slack"), QStringLiteral("facetime")};
    return schemes.contains(scheme.toLower());
}

// The whole trimmed field must be one link, since no search inside longer text takes place. The
// checks run from cheap to costly, with the URL parser last, and the text comes back as written,
// its case kept.
std::optional<QString> Meeting::joinURLText() const
{
    if (!locationOrLink)
        return std::nullopt;
    const QString text = locationOrLink->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A scheme is a letter followed by letters, digits, "+", "-" or ".", up to the first ":".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Covers both a missing colon (-1) and an empty scheme (0), so "zoom.us/j/1" gives nullopt.
    if (colon <= 0)
        return std::nullopt;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = text.at(i);
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool other = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
            || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!letter && (i == 0 || !other))
            return std::nullopt;
    }
    // A link has no blanks inside it; a sentence that holds a link is not one.
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    // Text such as "localhost:8080" has the form of a scheme and gets this far; the list of
    // schemes turns it away.
    if (!isJoinableScheme(text.left(colon)))
        return std::nullopt;
    if (!QUrl(text, QUrl::TolerantMode).isValid())
        return std::nullopt;
    return text;
}

std::optional<QUrl> Meeting::joinURL() const
{
    const auto text = joinURLText();
    if (!text)
        return std::nullopt;
    // Parsed in the same mode that joinURLText checked, so the URL returned is valid.
    return QUrl(*text, QUrl::TolerantMode);
}

// Both times must be encodable, within the years 1 to 9999 in UTC. They are written in whole
// seconds, so a meeting with milliseconds does not read back equal.
QJsonObject Meeting::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), json::uuidText(id)},
        {QStringLiteral("title"), title},
        {QStringLiteral("startTime"), json::encodeDate(startTime)},
        {QStringLiteral("reminderRule"), reminderRule.toJson()},
        {QStringLiteral("source"), source.toJson()},
    };
    // Optional members are left out when unset instead of being written as null; fromJson reads
    // either form as nullopt.
    if (endTime)
        object.insert(QStringLiteral("endTime"), json::encodeDate(*endTime));
    if (locationOrLink)
        object.insert(QStringLiteral("locationOrLink"), *locationOrLink);
    if (notes)
        object.insert(QStringLiteral("notes"), *notes);
    if (externalID)
        object.insert(QStringLiteral("externalID"), *externalID);
    return object;
}

Meeting Meeting::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        throw DecodingError(QStringLiteral("Expected to decode a dictionary but found another value."));
    const QJsonObject object = value.toObject();
    Meeting meeting;
    meeting.id = json::requireUuid(object, QStringLiteral("id"));
    meeting.title = json::requireString(object, QStringLiteral("title"));
    meeting.startTime = json::requireDate(object, QStringLiteral("startTime"));
    meeting.endTime = json::optionalDate(object, QStringLiteral("endTime"));
    meeting.locationOrLink = json::optionalString(object, QStringLiteral("locationOrLink"));
    meeting.notes = json::optionalString(object, QStringLiteral("notes"));
    // Checked here so that a missing member gets a message with its name. A member that is present
    // but null goes on to ReminderRule::fromJson, where singleCaseKey throws.
    if (!object.contains(QStringLiteral("reminderRule")))
        throw DecodingError(QStringLiteral("No value associated with key \"reminderRule\"."));
    meeting.reminderRule = ReminderRule::fromJson(object.value(QStringLiteral("reminderRule")));
    if (!object.contains(QStringLiteral("source")))
        throw DecodingError(QStringLiteral("No value associated with key \"source\"."));
    meeting.source = MeetingSource::fromJson(object.value(QStringLiteral("source")));
    meeting.externalID = json::optionalString(object, QStringLiteral("externalID"));
    return meeting;
}

// MARK: ReminderEvent

ReminderEvent::ReminderEvent(Meeting meeting, TriggerKind kind, QDateTime scheduledAt, bool isPreview)
    : m_meeting(std::move(meeting)), m_kind(kind), m_scheduledAt(std::move(scheduledAt)), m_isPreview(isPreview)
{
    // Reads m_meeting because the parameter has already been moved from.
    const QString meetingID = json::uuidText(m_meeting.id);
    if (m_isPreview) {
        // A random part gives each preview its own id, even when the same meeting is previewed
        // twice.
        m_id = QStringLiteral("preview-") + meetingID + QLatin1Char('-') + json::uuidText(QUuid::createUuid());
    } else {
        // Integer division truncates toward zero: 1969-12-31 23:59:58.5 gives -1.
        const qint64 seconds = m_scheduledAt.toMSecsSinceEpoch() / 1000;
        // The same meeting, kind and second always give the same id, so an event built again can
        // be recognised; moving the meeting to another second gives a new one. A moment
        // 1700000000.9 seconds after the epoch ends the id in "-1700000000".
        m_id = meetingID + QLatin1Char('-') + rawValue(m_kind) + QLatin1Char('-') + QString::number(seconds);
    }
}

// MARK: Hashing

size_t qHash(const MeetingSource &source, size_t seed)
{
    return qHashMulti(seed, int(source.kind()), source.name(), int(source.breakKind()));
}

// Equality ignores the seconds of an atStart rule, so they are replaced by a constant here.
size_t qHash(const ReminderRule &rule, size_t seed)
{
    // 0.0 and -0.0 are equal, so they must hash alike.
    const double seconds = rule.kind() == ReminderRule::Kind::atStart ? 0.0 : rule.seconds() + 0.0;
    return qHashMulti(seed, int(rule.kind()), seconds);
}

size_t qHash(const ScheduledTrigger &trigger, size_t seed)
{
    // Hashes the instant, so one moment expressed in two time zones gives the same value.
    return qHashMulti(seed, trigger.date.toMSecsSinceEpoch(), int(trigger.kind));
}

// An unset text hashes like an empty one, and an unset end time like -1. Such collisions only cost
// an extra comparison, as equality makes the final decision.
size_t qHash(const Meeting &meeting, size_t seed)
{
    return qHashMulti(seed, meeting.id, meeting.title, meeting.startTime.toMSecsSinceEpoch(),
                      meeting.endTime ? meeting.endTime->toMSecsSinceEpoch() : -1, meeting.locationOrLink.value_or(QString()),
                      meeting.notes.value_or(QString()), meeting.reminderRule, meeting.source,
                      meeting.externalID.value_or(QString()));
}

} // namespace velmo
