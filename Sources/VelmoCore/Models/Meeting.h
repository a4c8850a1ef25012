#pragma once

#include "Models/BreakModels.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace velmo {

// Where a meeting came from: typed by the user, read from a calendar, or a generated break.
class MeetingSource {
public:
    enum class Kind { manual, calendar, breakReminder };

    static MeetingSource manual() { return MeetingSource(Kind::manual, {}, BreakKind::short_); }
    static MeetingSource calendar(const QString &name) { return MeetingSource(Kind::calendar, name, BreakKind::short_); }
    static MeetingSource breakReminder(BreakKind kind) { return MeetingSource(Kind::breakReminder, {}, kind); }

    Kind kind() const { return m_kind; }
    // The calendar's title; empty unless kind() is calendar.
    const QString &name() const { return m_name; }
    // Meaningful only when kind() is breakReminder.
    BreakKind breakKind() const { return m_breakKind; }

    QString displayName() const;

    QJsonObject toJson() const;
    static MeetingSource fromJson(const QJsonValue &value);

    bool operator==(const MeetingSource &other) const;

private:
    MeetingSource(Kind kind, QString name, BreakKind breakKind)
        : m_kind(kind), m_name(std::move(name)), m_breakKind(breakKind) {}
    Kind m_kind;
    QString m_name;
    BreakKind m_breakKind;
};

enum class TriggerKind { upcoming, startingNow };
QString rawValue(TriggerKind kind);
std::optional<TriggerKind> triggerKindFromRawValue(const QString &raw);
inline size_t qHash(TriggerKind kind, size_t seed = 0) { return ::qHash(int(kind), seed); }

struct ScheduledTrigger {
    QDateTime date;
    TriggerKind kind = TriggerKind::upcoming;
    bool operator==(const ScheduledTrigger &) const = default;
};

// When a meeting's reminders fire.
class ReminderRule {
public:
    enum class Kind { atStart, beforeStart, beforeAndAtStart };

    static ReminderRule atStart() { return ReminderRule(Kind::atStart, 0); }
    static ReminderRule beforeStart(double seconds) { return ReminderRule(Kind::beforeStart, seconds); }
    static ReminderRule beforeAndAtStart(double seconds) { return ReminderRule(Kind::beforeAndAtStart, seconds); }

    Kind kind() const { return m_kind; }
    // The lead time; 0 for atStart.
    double seconds() const { return m_seconds; }

    QString displayName() const;
    QList<ScheduledTrigger> triggers(const QDateTime &start) const;

    QJsonObject toJson() const;
    static ReminderRule fromJson(const QJsonValue &value);

    // Numeric equality of the lead time: 60 equals 60.0, 0 equals -0.
    bool operator==(const ReminderRule &other) const;

    // "30s", "1m", "1h 30m": the lead-time wording of the rule labels.
    static QString formatLeadTime(double seconds);

private:
    ReminderRule(Kind kind, double seconds) : m_kind(kind), m_seconds(seconds) {}
    Kind m_kind;
    double m_seconds;
};

// One meeting, manual reminder or generated break.
struct Meeting {
    QUuid id;
    QString title;
    QDateTime startTime;
    std::optional<QDateTime> endTime;
    std::optional<QString> locationOrLink;
    std::optional<QString> notes;
    ReminderRule reminderRule = ReminderRule::atStart();
    MeetingSource source = MeetingSource::manual();
    std::optional<QString> externalID;

    bool isManual() const { return source.kind() == MeetingSource::Kind::manual; }
    bool isBreak() const { return source.kind() == MeetingSource::Kind::breakReminder; }

    // The link "Join Meeting" opens, derived from locationOrLink alone.
    std::optional<QUrl> joinURL() const;
    // The same link exactly as written (QUrl lower-cases scheme and host).
    std::optional<QString> joinURLText() const;

    QJsonObject toJson() const;
    static Meeting fromJson(const QJsonValue &value);

    bool operator==(const Meeting &other) const = default;
};

// The schemes a join link may have.
bool isJoinableScheme(const QString &scheme);

// One firing of a reminder, handed from the scheduler to the overlay.
class ReminderEvent {
public:
    ReminderEvent(Meeting meeting, TriggerKind kind, QDateTime scheduledAt, bool isPreview = false);

    const QString &id() const { return m_id; }
    const Meeting &meeting() const { return m_meeting; }
    TriggerKind kind() const { return m_kind; }
    const QDateTime &scheduledAt() const { return m_scheduledAt; }
    bool isPreview() const { return m_isPreview; }

    bool operator==(const ReminderEvent &other) const = default;

private:
    QString m_id;
    Meeting m_meeting;
    TriggerKind m_kind;
    QDateTime m_scheduledAt;
    bool m_isPreview;
};

size_t qHash(const MeetingSource &source, size_t seed = 0);
size_t qHash(const ReminderRule &rule, size_t seed = 0);
size_t qHash(const ScheduledTrigger &trigger, size_t seed = 0);
size_t qHash(const Meeting &meeting, size_t seed = 0);

} // namespace velmo
