#pragma once

#include "Models/CalendarModels.h"
#include "Models/CalendarProvider.h"
#include "Models/Meeting.h"
#include "Platform/Clock.h"
#include "Services/StoredFile.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>

namespace velmo {

// Every meeting Velmo knows: the manual reminders (kept in "meetings.json"),
// the meetings of each calendar source and the generated breaks, plus one
// combined list ordered by start time that the scheduler and the popover read.
// Synchronised meetings and breaks live in memory only. Main thread only.
class MeetingStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<velmo::Meeting> meetings READ meetings NOTIFY meetingsChanged)
    Q_PROPERTY(QList<velmo::Meeting> manualMeetings READ manualMeetings NOTIFY manualMeetingsChanged)
    Q_PROPERTY(velmo::MeetingStore::SyncedMeetings syncedMeetingsByProvider READ syncedMeetingsByProvider
                   NOTIFY syncedMeetingsByProviderChanged)
    Q_PROPERTY(QList<velmo::Meeting> scheduledBreaks READ scheduledBreaks NOTIFY scheduledBreaksChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    // Keyed by kind so that the combined list appends the sources in a fixed order.
    using SyncedMeetings = QMap<CalendarProviderKind, QList<Meeting>>;

    // Loads the manual reminders from `storagePath`; writes nothing.
    explicit MeetingStore(QString storagePath = defaultStoragePath(), std::shared_ptr<const Clock> clock = {},
                          QObject *parent = nullptr);

    // `$XDG_DATA_HOME/Velmo/meetings.json`.
    static QString defaultStoragePath();

    const QString &storagePath() const { return m_file.path(); }

    // Manual, synchronised and breaks, by start time; equal starts keep that order.
    const QList<Meeting> &meetings() const { return m_meetings; }
    // By start time; the only part written to the file.
    const QList<Meeting> &manualMeetings() const { return m_manualMeetings; }
    // Each source's list as the source delivered it.
    const SyncedMeetings &syncedMeetingsByProvider() const { return m_syncedMeetingsByProvider; }
    // As the break generator delivered them.
    const QList<Meeting> &scheduledBreaks() const { return m_scheduledBreaks; }

    // Manual reminders; each change is saved at once. A reminder whose dates
    // the file cannot hold (outside the years 1 to 9999) is refused: false,
    // nothing changes, and saveError() says why.
    bool add(const Meeting &meeting);
    // Replaces the manual reminder with the same id; nothing happens without
    // one. Refuses a reminder as add() does.
    bool update(const Meeting &meeting);
    void remove(const QUuid &id);
    // Removes the manual reminders that start strictly before `moment`.
    void clearPast(const QDateTime &moment);

    // In memory only.
    void replaceSyncedMeetings(const QList<Meeting> &meetings, CalendarProviderKind kind);
    void clearSyncedMeetings(CalendarProviderKind kind);
    void replaceScheduledBreaks(const QList<Meeting> &breaks);

    // Empty while the file holds the manual reminders; after a failed write
    // or a refused reminder, what to tell the user. The reminders stay in
    // memory and the next change writes them again.
    const QString &saveError() const { return m_saveError; }

Q_SIGNALS:
    void meetingsChanged();
    void manualMeetingsChanged();
    void syncedMeetingsByProviderChanged();
    void scheduledBreaksChanged();
    void saveErrorChanged();

private:
    void load();
    void setManualMeetings(QList<Meeting> meetings);
    void rebuildCombinedMeetings();
    void save();
    bool refuseUnwritable(const Meeting &meeting);
    void setSaveError(const QString &error);

    StoredFile m_file;
    QList<Meeting> m_meetings;
    QList<Meeting> m_manualMeetings;
    SyncedMeetings m_syncedMeetingsByProvider;
    QList<Meeting> m_scheduledBreaks;
    QString m_saveError;
};

} // namespace velmo
