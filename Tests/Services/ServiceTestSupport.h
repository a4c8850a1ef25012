/*
 * Builders and file helpers shared by the service tests: UTC moments in January 2026, meetings and
 * breaks with defaults, and whole-file reads and writes.
 */
#pragma once

#include "Models/Meeting.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace velmo::test {

inline QDateTime utc(int h, int mi, int s = 0, int ms = 0, int day = 5)
{
    return QDateTime(QDate(2026, 1, day), QTime(h, mi, s, ms), QTimeZone::utc());
}

// Each call draws a new random id, so two meetings with equal arguments still differ.
inline Meeting meetingAt(const QDateTime &start, ReminderRule rule = ReminderRule::atStart(),
                         std::optional<QDateTime> end = std::nullopt, QString title = QStringLiteral("Standup"))
{
    Meeting m;
    m.id = QUuid::createUuid();
    m.title = std::move(title);
    m.startTime = start;
    m.endTime = std::move(end);
    m.reminderRule = rule;
    return m;
}

// The minutes set both the end and the title: 5 gives an end 300 seconds after the start and the
// suffix " (5m)".
inline Meeting breakAt(const QDateTime &start, qint64 minutes, BreakKind kind = BreakKind::short_)
{
    Meeting m = meetingAt(start, ReminderRule::atStart(), start.addSecs(minutes * 60),
                          displayName(kind) + QStringLiteral(" (%1m)").arg(minutes));
    m.source = MeetingSource::breakReminder(kind);
    m.notes = defaultNote(kind);
    return m;
}

// A file that cannot be opened reads as empty, so check existence where that matters.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The folder must exist. A failed assertion leaves only this helper; the calling test goes on.
inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The files kept aside for an undecodable `fileName` in `dir`.
inline QStringList corruptCopies(const QTemporaryDir &dir, const QString &fileName)
{
    return QDir(dir.path()).entryList({fileName + QStringLiteral(".corrupt-*")}, QDir::Files, QDir::Name);
}

} // namespace velmo::test
