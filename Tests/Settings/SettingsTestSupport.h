/*
 * Gives the settings tests a fixture that joins a real coordinator, real stores and a real updater
 * to fakes for the system calendar, Google, the clock, links and programs. SetUp() makes the
 * stores, the fakes and the updater, while the coordinator and the view are built on first use, so
 * a test can shape the fakes beforehand. The view is built on the coordinator, the updater and the
 * pictures, and therefore always goes before them. Helpers edit the settings, run a sync, render a
 * tab or send keys.
 */
#pragma once

#include "AsyncTest.h"
#include "FakeGoogleBackend.h"
#include "FakeSystemCalendar.h"
#include "Gate.h"
#include "InMemorySecretStore.h"
#include "ManualClock.h"
#include "ManualDelayScheduler.h"
#include "RecordingProgramLauncher.h"
#include "RecordingUrlOpener.h"

#include "Calendar/GoogleAuthError.h"
#include "Calendar/SystemCalendarProvider.h"
#include "Network/NetworkHttpClient.h"
#include "Platform/Clock.h"
#include "Platform/ProgramLauncher.h"
#include "Platform/SecretStore.h"
#include "Platform/SystemCalendar.h"
#include "Models/UpdateFeedResolver.h"
#include "Services/AppUpdater.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/GoogleSyncBackend.h"
#include "Services/MeetingStore.h"
#include "Services/SettingsStore.h"

#include "Platform/UrlOpener.h"
#include "Settings/CharacterAvatarThumbnail.h"
#include "Settings/SettingsView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <QWidget>

#include <QCoroSignal>
#include <QCoroTimer>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace velmo::test {

// A moment on a fixed date in UTC, so that no result depends on the machine's time zone or today's
// date.
inline QDateTime at(int h, int mi, int day = 5)
{
    return QDateTime(QDate(2026, 1, day), QTime(h, mi), QTimeZone::utc());
}

inline SystemCalendarSource systemCalendar(const QString &identifier, const QString &title, bool isDefault = false,
                                           const QString &color = QStringLiteral("#3584e4"))
{
    return {identifier, title, QStringLiteral("On this computer"), color, isDefault};
}

// A settings view over a real coordinator with fresh stores in a temporary
// folder, a scripted calendar store and Google, a standing clock, a recording
// link opener and no avatar pictures; the previews are recorded.
class SettingsFixture : public ::testing::Test {
protected:
    // The order counts: the clock is made before the stores that take it, and both the clock and
    // the opener before useUpdater(), which passes them on. A test may call this again after
    // TearDown(); the new stores then use the same file paths, because the folder lasts as long as
    // the fixture.
    void SetUp() override
    {
        // When an ASSERT fails in SetUp(), GoogleTest skips the test body, which would otherwise
        // work on null pointers.
        ASSERT_TRUE(dir.isValid());
        clock = std::make_shared<ManualClock>(at(10, 0));
        settings = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.json")),
                                                   std::make_shared<InMemorySecretStore>(), clock);
        ASSERT_TRUE(settled(*settings));
        meetings = std::make_shared<MeetingStore>(dir.filePath(QStringLiteral("meetings.json")), clock);
        system = std::make_shared<FakeSystemCalendar>();
        google = std::make_shared<FakeGoogleBackend>();
        launcher = std::make_shared<RecordingProgramLauncher>();
        opener = std::make_shared<RecordingUrlOpener>();
        pictures = std::make_unique<AvatarPictures>(dir.filePath(QStringLiteral("no-avatars")));
        useUpdater(std::nullopt);
    }

    // The view goes first because it was built on the other two. The recorded previews are not
    // cleared, so they carry over when a test calls SetUp() again.
    void TearDown() override
    {
        m_view.reset();
        m_coordinator.reset();
        updater.reset();
    }

    // Built on the first call from the members as they are then. Later calls return the same
    // object, so a fake must be replaced before that call, while its contents may change at any
    // time because it is shared.
    CalendarSyncCoordinator &coordinator()
    {
        if (!m_coordinator) {
            CalendarSyncCoordinator::Options options;
            options.clock = clock;
            options.timeZone = QTimeZone::utc();
            // The lambda reads the member at each call, so a bundleClient() made after the
            // coordinator exists still counts at the next lookup. The empty environment keeps the
            // machine's own variables out.
            options.credentials = GoogleCredentialsSource{settings, [this] { return infoDictionary; },
                                                          QProcessEnvironment()};
            options.launcher = launcher;
            m_coordinator = std::make_unique<CalendarSyncCoordinator>(
                settings, meetings, std::make_shared<SystemCalendarProvider>(system), google, options);
        }
        return *m_coordinator;
    }

    // A real updater at 1.4.2 (57) over the loopback feed server, with
    // `bundled` as its app-info.json; made before the view is.
    // Two system calendars, a Google account, breaks, an update on offer and
    // an update feed: every kind of row the tabs have.
    void fillEveryKindOfRow()
    {
        system->sources = {systemCalendar(QStringLiteral("work"), QStringLiteral("Work"), true),
                           systemCalendar(QStringLiteral("home"), QStringLiteral("Family"), false, QStringLiteral("#e66100"))};
        google->addAccount(QStringLiteral("ada@example.com"), {QStringLiteral("ada@example.com"), QStringLiteral("Team")},
                           QStringLiteral("ada@example.com"));
        change([](AppSettings &s) {
            s.systemCalendarEnabled = true;
            s.googleEnabled = true;
            s.googleClientID = QStringLiteral("12345-abc.apps.googleusercontent.com");
            s.breakSettings.enabled = true;
            s.characterTheme = CharacterTheme::quillet;
        });
        launcher->installed = {QStringLiteral("gnome-control-center")};
        // References from an earlier view() are dead after this, and the status below has to go to
        // the new updater.
        useUpdater(QJsonObject{{QLatin1String(UpdateFeedResolver::infoPlistFeedURLKey),
                                QStringLiteral("https://updates.example.invalid/velmo/latest.json")}});
        AppUpdateRelease release;
        release.version = QStringLiteral("1.5.0");
        release.releaseNotes = QStringLiteral("Quieter reminders on busy days and a new pigeon pose.");
        release.downloadURL = QUrl(QStringLiteral("https://updates.example.invalid/velmo-1.5.0.zip"));
        updater->setStatus(AppUpdateStatus::available(release));
        // Accounts added to the fake are unknown to the coordinator until it rereads them, so this
        // comes before the pass.
        coordinator().refreshConnectionMetadata();
        sync();
        coordinator().updateBreakSettings(settings->settings().breakSettings);
    }

    // The old view was built on the old updater, so it is destroyed before the updater is
    // replaced, and the next view() builds another. Passing std::nullopt stands for no bundled
    // app-info.json.
    void useUpdater(std::optional<QJsonObject> bundled)
    {
        m_view.reset();
        AppUpdater::Options options;
        options.clock = clock;
        options.delays = delays;
        options.infoDictionary = std::move(bundled);
        options.environment = QProcessEnvironment();
        options.urlOpener = opener;
        options.allowLoopbackHttp = true;
        // The updater gets a bare pointer to the settings store, so the store must outlive it.
        // TearDown() resets the updater before a second SetUp() replaces the store.
        updater = std::make_unique<AppUpdater>(settings.get(), std::make_shared<NetworkHttpClient>(),
                                               AppVersion(QStringLiteral("1.4.2"), 57), 21600, std::move(options));
    }

    // Edits go through the store, so an open view hears of them as it does of its own.
    void change(const std::function<void(AppSettings &)> &edit) { settings->modifySettings(edit); }
    // Returns when the pass is over, so its results can be checked on the next line.
    void sync() { await(coordinator().syncNow()); }
    // The application's own OAuth client, as app-info.json would carry it.
    void bundleClient(const QString &clientID)
    {
        infoDictionary = QJsonObject{{QStringLiteral("GoogleOAuthClientID"), clientID},
                                     {QStringLiteral("GoogleOAuthClientSecret"), QStringLiteral("bundled-secret")}};
    }

    // The callbacks are matched by position: show an overlay, show a break, foresee an overlay,
    // foresee a break, and the end of foreseeing. They hold `this`, so no view that has them may
    // outlive the fixture.
    SettingsPreviews recordingPreviews()
    {
        return {[this](double seconds) { overlayPreviews.append(seconds); },
                [this](BreakKind kind, qint64 minutes) { breakPreviews.append({kind, minutes}); },
                [this](double seconds) { expectations.append(QStringLiteral("overlay %1").arg(seconds)); },
                [this](BreakKind kind, qint64 minutes) {
                    // A short break of 7 minutes is noted as "short break 7", an overlay at 60
                    // seconds as "overlay 60".
                    expectations.append(QStringLiteral("%1 break %2").arg(rawValue(kind)).arg(minutes));
                },
                [this] { expectations.append(QStringLiteral("over")); }};
    }

    // `previews` counts only on the call that builds the view and is ignored after that; without
    // it the recording callbacks are used. The updater must exist by then, which SetUp() sees to.
    SettingsView &view(std::optional<SettingsPreviews> previews = std::nullopt)
    {
        if (!m_view) {
            SettingsView::Environment environment{clock, opener, pictures.get()};
            m_view = std::make_unique<SettingsView>(coordinator(), *updater, previews.value_or(recordingPreviews()),
                                                    environment);
            m_view->resize(740, 610);
        }
        return *m_view;
    }

    // Laid out and painted as on screen.
    QImage render(SettingsTab tab, int height = 610)
    {
        // The view must be shown and its events handled before grab(), or the picture could miss
        // the final layout. The second round takes care of what the first one queued. The view
        // stays visible, on this tab and at this size.
        SettingsView &v = view();
        v.selectTab(tab);
        v.resize(740, height);
        v.show();
        QApplication::processEvents();
        QApplication::processEvents();
        return v.grab().toImage();
    }

    // The widget as the user sees it: shown inside the view.
    static bool shown(const QWidget *widget, const QWidget *within) { return widget && widget->isVisibleTo(within); }

    // Types `text` into the field key by key, as the user would.
    static void typeInto(QLineEdit *field, const QString &text)
    {
        // The key code can be 0 because a line edit takes the character from the event's text.
        field->setFocus(Qt::OtherFocusReason);
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    }
    // The event carries no text, so this suits keys known by their code, such as Return or Escape;
    // characters go through typeInto().
    static void pressKey(QWidget *widget, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    // Shown and active, so that fields can take the focus.
    void showActive()
    {
        // setActiveWindow() makes Qt treat the view as active even where the platform does not act
        // on activateWindow().
        SettingsView &v = view();
        v.show();
        v.activateWindow();
        QApplication::setActiveWindow(&v);
        QApplication::processEvents();
    }

    // Written under the build folder for a person to look at.
    static void keep(const QImage &image, const QString &name)
    {
        // A later picture of the same name replaces the earlier one. The result of saving is not
        // checked, so a folder that cannot be written does not fail a test.
        const QString folder = QStringLiteral(VELMO_BINARY_DIR "/settings-screenshots");
        QDir().mkpath(folder);
        image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Declared first and so destroyed last: the folder is removed only after the stores that write
    // into it are gone.
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<MeetingStore> meetings;
    std::shared_ptr<FakeSystemCalendar> system;
    std::shared_ptr<FakeGoogleBackend> google;
    std::shared_ptr<RecordingProgramLauncher> launcher;
    std::optional<QJsonObject> infoDictionary;
    std::shared_ptr<RecordingUrlOpener> opener;
    std::unique_ptr<AvatarPictures> pictures;
    std::shared_ptr<ManualDelayScheduler> delays = std::make_shared<ManualDelayScheduler>();
    std::unique_ptr<AppUpdater> updater;
    QList<double> overlayPreviews;
    QList<std::pair<BreakKind, qint64>> breakPreviews;
    // What the pointer on a preview's button foresaw, and its leaving ("over").
    QStringList expectations;

private:
    // Declared last, so that even without TearDown() these two go before the members they use, the
    // view before the coordinator.
    std::unique_ptr<CalendarSyncCoordinator> m_coordinator;
    std::unique_ptr<SettingsView> m_view;
};

} // namespace velmo::test
