#pragma once

#include "Models/Meeting.h"

#include <QList>

#include <optional>
#include <vector>

namespace velmo {

// The moments at which meetings may come due, as plain milliseconds in
// order, made once per change of the meeting list. A tick then finds the few
// meetings near now by a search instead of converting every meeting's start,
// and the scheduler knows when to wake for the next one.
class TriggerIndex {
public:
    // A meeting's triggers lie at its start and at its start minus this lead,
    // as ReminderRule::triggers computes them.
    static qint64 leadMs(const ReminderRule &rule);

    // Indexes `meetings`, the list that later calls are asked about.
    void rebuild(const QList<Meeting> &meetings);
    // Whether this index was made from `meetings` as it stands (same list
    // storage and length; the store replaces its list on every change).
    bool describes(const QList<Meeting> &meetings) const;

    // The meetings of `meetings` with a possible trigger from `fromMs` to
    // `toMs` (both included), in the list's order.
    QList<Meeting> meetingsBetween(const QList<Meeting> &meetings, qint64 fromMs, qint64 toMs) const;
    // The first possible trigger after `afterMs`.
    std::optional<qint64> firstAfter(qint64 afterMs) const;

private:
    struct Entry {
        qint64 ms;
        qsizetype meeting;
    };
    std::vector<Entry> m_entries;
    const Meeting *m_data = nullptr;
    qsizetype m_size = -1;
};

} // namespace velmo
