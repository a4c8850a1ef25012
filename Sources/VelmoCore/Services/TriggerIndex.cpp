/*
 * Keeps a sorted list of trigger times, each paired with its meeting's position in the list that
 * was indexed. Both lookups are binary searches over it. Because positions are stored rather than
 * meetings, meetingsBetween needs the same list that rebuild last saw, which describes can confirm
 * beforehand.
 */
#include "Services/TriggerIndex.h"

#include "Models/WholeSeconds.h"

#include <algorithm>

namespace velmo {

qint64 TriggerIndex::leadMs(const ReminderRule &rule)
{
    if (rule.kind() == ReminderRule::Kind::atStart || !(rule.seconds() > 0))
        return 0;
    return saturatedMilliseconds(rule.seconds());
}

void TriggerIndex::rebuild(const QList<Meeting> &meetings)
{
    m_entries.clear();
    m_entries.reserve(size_t(meetings.size()) * 2);
    for (qsizetype i = 0; i < meetings.size(); ++i) {
        const Meeting &meeting = meetings.at(i);
        const qint64 startMs = meeting.startTime.toMSecsSinceEpoch();
        m_entries.push_back({startMs, i});
        // A start at 600000 ms with a 60 s lead gives entries at 600000 and 540000, both with the
        // same index. A zero lead would only repeat the start.
        if (const qint64 lead = leadMs(meeting.reminderRule); lead != 0)
            m_entries.push_back({startMs - lead, i});
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) { return a.ms < b.ms; });
    m_data = meetings.constData();
    m_size = meetings.size();
}

bool TriggerIndex::describes(const QList<Meeting> &meetings) const
{
    return m_data == meetings.constData() && m_size == meetings.size();
}

QList<Meeting> TriggerIndex::meetingsBetween(const QList<Meeting> &meetings, qint64 fromMs, qint64 toMs) const
{
    const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), fromMs,
                                        [](const Entry &e, qint64 ms) { return e.ms < ms; });
    std::vector<qsizetype> found;
    for (auto it = first; it != m_entries.end() && it->ms <= toMs; ++it)
        found.push_back(it->meeting);
    // Entries come in time order, and a meeting with both triggers in range appears twice: 2, 0, 2
    // becomes 0, 2.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    QList<Meeting> near;
    near.reserve(qsizetype(found.size()));
    for (qsizetype index : found)
        near.append(meetings.at(index));
    return near;
}

std::optional<qint64> TriggerIndex::firstAfter(qint64 afterMs) const
{
    // Strictly later: an entry at exactly afterMs is skipped.
    const auto it = std::upper_bound(m_entries.begin(), m_entries.end(), afterMs,
                                     [](qint64 ms, const Entry &e) { return ms < e.ms; });
    if (it == m_entries.end())
        return std::nullopt;
    return it->ms;
}

} // namespace velmo
