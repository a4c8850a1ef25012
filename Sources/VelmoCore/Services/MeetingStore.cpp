/*
 * Holds three kinds of meetings (manual reminders, synchronised lists by provider, and breaks) and
 * merges them into one list ordered by start. Every change to a part runs through
 * rebuildCombinedMeetings(), which announces the merged list only when it differs. Changes to
 * manual reminders work on a copy, pass through setManualMeetings() and end in save(), which
 * writes the whole list to the file. Failures on that path end up in the save error rather than in
 * an exception.
 */
#include "Services/MeetingStore.h"

#include "Models/DecodingError.h"
#include "Models/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <utility>
#include <vector>

namespace velmo {

namespace {

// Stable, so reminders with equal starts keep their order: one added for 9:00 lands after those
// already at 9:00.
void sortByStart(QList<Meeting> &meetings)
{
    std::stable_sort(meetings.begin(), meetings.end(),
                     [](const Meeting &a, const Meeting &b) { return a.startTime < b.startTime; });
}

// Stores `value` in `field` and emits `changed` only when they differ.
template <typename T>
void assign(MeetingStore *store, T &field, T value, void (MeetingStore::*changed)())
{
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT(store->*changed)();
}

} // namespace

MeetingStore::MeetingStore(QString storagePath, std::shared_ptr<const Clock> clock, QObject *parent)
    : QObject(parent), m_file(std::move(storagePath), std::move(clock))
{
    // Must come before the rebuild, or the combined list would lack the stored reminders until the
    // next change.
    load();
    rebuildCombinedMeetings();
}

QString MeetingStore::defaultStoragePath()
{
    return StoredFile::velmoDataFolder() + QStringLiteral("/meetings.json");
}

void MeetingStore::load()
{
    const auto document = m_file.readJson();
    if (!document)
        return;
    if (!document->isArray()) {
        m_file.markUndecodable();
        return;
    }
    // Filled locally and handed over only when every element has decoded: one bad element among
    // ten leaves the manual list empty, not half full.
    QList<Meeting> meetings;
    const QJsonArray array = document->array();
    meetings.reserve(array.size());
    try {
        for (const QJsonValue &element : array)
            meetings.append(Meeting::fromJson(element));
    } catch (const DecodingError &) {
        m_file.markUndecodable();
        return;
    }
    // The file's order is not relied on; the manual list is kept by start time from here on.
    sortByStart(meetings);
    m_manualMeetings = std::move(meetings);
}

void MeetingStore::setManualMeetings(QList<Meeting> meetings)
{
    // manualMeetingsChanged goes out before the combined list is rebuilt, so a directly connected
    // slot still sees the old meetings() at that point. Rebuilding and saving follow even when the
    // list is unchanged, which gives an earlier failed write another try.
    assign(this, m_manualMeetings, std::move(meetings), &MeetingStore::manualMeetingsChanged);
    rebuildCombinedMeetings();
    save();
}

// A date the file cannot hold would be written as something no later start
// reads, and every reminder would be lost with it: such a reminder is refused
// on its own, before it joins the others.
bool MeetingStore::refuseUnwritable(const Meeting &meeting)
{
    // The end is optional, and a reminder without one is judged by its start alone.
    if (json::isEncodableDate(meeting.startTime) && (!meeting.endTime || json::isEncodableDate(*meeting.endTime)))
        return false;
    setSaveError(QStringLiteral("\u201C%1\u201D was not saved: a reminder's dates must lie within the years 1 to 9999.")
                     .arg(meeting.title));
    return true;
}

bool MeetingStore::add(const Meeting &meeting)
{
    if (refuseUnwritable(meeting))
        return false;
    QList<Meeting> meetings = m_manualMeetings;
    meetings.append(meeting);
    sortByStart(meetings);
    setManualMeetings(std::move(meetings));
    return true;
}

bool MeetingStore::update(const Meeting &meeting)
{
    const auto it = std::find_if(m_manualMeetings.cbegin(), m_manualMeetings.cend(),
                                 [&](const Meeting &m) { return m.id == meeting.id; });
    // An unknown id counts as success and saves nothing; false is kept for a refused reminder. The
    // id is looked up first, so an unknown one is not refused for its dates either.
    if (it == m_manualMeetings.cend())
        return true;
    if (refuseUnwritable(meeting))
        return false;
    QList<Meeting> meetings = m_manualMeetings;
    // The list shares its data with the member until this write detaches it; the iterator belongs
    // to the member, which stays untouched, so it serves only to compute the index.
    meetings[it - m_manualMeetings.cbegin()] = meeting;
    sortByStart(meetings);
    setManualMeetings(std::move(meetings));
    return true;
}

void MeetingStore::remove(const QUuid &id)
{
    QList<Meeting> meetings = m_manualMeetings;
    meetings.removeIf([&](const Meeting &m) { return m.id == id; });
    setManualMeetings(std::move(meetings));
}

void MeetingStore::clearPast(const QDateTime &moment)
{
    QList<Meeting> meetings = m_manualMeetings;
    // Only the start counts, so a reminder still in progress goes as well: with a moment of 10:00,
    // one from 9:30 to 10:30 is removed.
    meetings.removeIf([&](const Meeting &m) { return m.startTime < moment; });
    setManualMeetings(std::move(meetings));
}

void MeetingStore::replaceSyncedMeetings(const QList<Meeting> &meetings, CalendarProviderKind kind)
{
    const auto it = m_syncedMeetingsByProvider.constFind(kind);
    // A provider without an entry differs from one with an empty list: a first delivery of no
    // meetings still adds the entry and emits the signal.
    if (it == m_syncedMeetingsByProvider.constEnd() || *it != meetings) {
        m_syncedMeetingsByProvider.insert(kind, meetings);
        Q_EMIT syncedMeetingsByProviderChanged();
    }
    rebuildCombinedMeetings();
}

void MeetingStore::clearSyncedMeetings(CalendarProviderKind kind)
{
    // Removes the key itself, so the provider no longer appears in the map; clearing one that has
    // no entry emits nothing here.
    if (m_syncedMeetingsByProvider.remove(kind) > 0)
        Q_EMIT syncedMeetingsByProviderChanged();
    rebuildCombinedMeetings();
}

void MeetingStore::replaceScheduledBreaks(const QList<Meeting> &breaks)
{
    assign(this, m_scheduledBreaks, breaks, &MeetingStore::scheduledBreaksChanged);
    rebuildCombinedMeetings();
}

void MeetingStore::rebuildCombinedMeetings()
{
    // Sort (start, meeting) pairs rather than meetings: comparing two integers
    // is much cheaper than comparing two moments or moving whole meetings. The
    // stable sort keeps equal starts in the order manual, synced, breaks.
    std::vector<std::pair<qint64, const Meeting *>> order;
    qsizetype total = m_manualMeetings.size() + m_scheduledBreaks.size();
    for (const QList<Meeting> &list : std::as_const(m_syncedMeetingsByProvider))
        total += list.size();
    // The pairs point into the member lists, which must not change or detach until the meetings
    // are copied out below; hence the const access throughout.
    order.reserve(size_t(total));
    const auto collect = [&](const QList<Meeting> &list) {
        for (const Meeting &meeting : list)
            order.emplace_back(meeting.startTime.toMSecsSinceEpoch(), &meeting);
    };
    collect(m_manualMeetings);
    for (const QList<Meeting> &list : std::as_const(m_syncedMeetingsByProvider))
        collect(list);
    collect(m_scheduledBreaks);
    // With a manual reminder and a break both at 2000 and a synchronised meeting at 1000, the
    // result is synchronised, manual, break.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    QList<Meeting> combined;
    combined.reserve(total);
    for (const auto &entry : order)
        combined.append(*entry.second);
    // Rebuilding without any real difference stays silent, so callers may do it freely.
    assign(this, m_meetings, std::move(combined), &MeetingStore::meetingsChanged);
}

void MeetingStore::save()
{
    // Writes the complete manual list each time. A success also clears the message left by an
    // earlier refused reminder.
    QJsonArray array;
    for (const Meeting &meeting : std::as_const(m_manualMeetings))
        array.append(meeting.toJson());
    // A failed write leaves the file as it was; the reminders stay in memory.
    if (m_file.write(QJsonDocument(array).toJson(QJsonDocument::Indented)))
        setSaveError({});
    else
        setSaveError(QStringLiteral("Reminders could not be saved: %1").arg(m_file.writeError()));
}

void MeetingStore::setSaveError(const QString &error)
{
    // Repeating the same message, or clearing one that is already empty, emits no signal.
    if (error == m_saveError)
        return;
    m_saveError = error;
    Q_EMIT saveErrorChanged();
}

} // namespace velmo
