#pragma once

#include "Models/Meeting.h"
#include "Platform/Clock.h"
#include "Platform/SecretStore.h"
#include "Services/AppUpdater.h"
#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"
#include "Services/SettingsStore.h"
#include "InMemorySecretStore.h"
#include "ManualClock.h"
#include "SyncControl.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace velmo::test {

inline QDateTime at(int h, int mi, int s = 0, int day = 5)
{
    return QDateTime(QDate(2026, 1, day), QTime(h, mi, s), QTimeZone::utc());
}

inline Meeting meeting(const QString &title, const QDateTime &start, MeetingSource source = MeetingSource::manual(),
                       ReminderRule rule = ReminderRule::beforeAndAtStart(60))
{
    Meeting m;
    m.id = QUuid::createUuid();
    m.title = title;
    m.startTime = start;
    m.endTime = start.addSecs(1800);
    m.reminderRule = rule;
    m.source = source;
    return m;
}

// A synchronisation the test drives by hand.
class FakeSync final : public SyncControl {
public:
    explicit FakeSync(SettingsStore *settings) : m_settings(settings) {}
    bool isSyncing() const override { return m_syncing; }
    void syncNow() override { ++syncCalls; }
    SettingsStore *settingsStore() const override { return m_settings; }
    void setSyncing(bool syncing)
    {
        if (syncing == m_syncing)
            return;
        m_syncing = syncing;
        Q_EMIT isSyncingChanged();
    }
    int syncCalls = 0;

private:
    SettingsStore *m_settings;
    bool m_syncing = false;
};

// The stores, the scheduler, a sync and an updater over a temporary folder
// and a clock standing at 09:00 on 5 January 2026.
struct AppFixture {
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(at(9, 0));
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json")), std::make_shared<InMemorySecretStore>(),
                           clock};
    MeetingStore store{dir.filePath(QStringLiteral("meetings.json")), clock};
    ReminderScheduler scheduler{&store, 45, clock};
    FakeSync sync{&settings};
    AppUpdater updater{&settings, nullptr, AppVersion(QStringLiteral("0.1.0"), 1), 21600};

    void setShowBreaks(bool shown)
    {
        settings.modifySettings([&](AppSettings &s) { s.showBreaksInUpcomingList = shown; });
    }
};

// Runs the event loop for `milliseconds` (animations of the views).
inline void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lays the widget out and paints it; kept in the build folder for looking at.
// Written under the build folder for a person to look at.
inline void keepArtifact(const QImage &image, const QString &name)
{
    const QString folder = QStringLiteral(VELMO_BINARY_DIR) + QStringLiteral("/test-artifacts");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline QImage renderToArtifact(QWidget &widget, const QString &name)
{
    widget.ensurePolished();
    widget.adjustSize();
    const QImage image = widget.grab().toImage();
    keepArtifact(image, name);
    return image;
}

} // namespace velmo::test
