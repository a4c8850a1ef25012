#pragma once

#include "Platform/Clock.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace velmo {

class AppUpdater;
class ManualReminderComposer;
class MeetingStore;
class ReminderScheduler;
class SaveFailureLine;
class SyncControl;
class UpcomingSection;
class UpdateBanner;

// The content of the tray popover: header with the quick actions, the update
// banner, one page (the upcoming list or the composer) and the footer.
class TrayPopupView : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 390;
    // How long a page takes to fade in when the pages switch.
    static constexpr int pageFadeMilliseconds = 240;

    TrayPopupView(MeetingStore *store, ReminderScheduler *scheduler, SyncControl *syncCoordinator,
                       AppUpdater *appUpdater, std::function<void()> onOpenSettings, std::function<void()> onQuit,
                       std::shared_ptr<const Clock> clock = {}, QWidget *parent = nullptr);

    // Closes the window that holds the popover; set by that window.
    std::function<void()> dismiss;

    // Velmo.app/Resources/AppIcon.png beside the running program.
    static QString appIconPath();

    // Each time the popover is shown.
    void appear();

    bool isComposerExpanded() const { return m_composerExpanded; }
    void setComposerExpanded(bool expanded);

    // "Test in 5s": a manual reminder five seconds ahead, then the window closes.
    void scheduleQuickFiveSecondTest();

    UpcomingSection *upcomingSection() const { return m_upcoming; }
    ManualReminderComposer *composerPage() const { return m_composer; }
    UpdateBanner *updateBanner() const { return m_banner; }
    // Says when the reminders or the settings could not be saved.
    SaveFailureLine *saveFailureLine() const { return m_saveFailure; }
    QPushButton *previewButton() const { return m_previewButton; }
    QPushButton *testButton() const { return m_testButton; }
    QPushButton *clearPastButton() const { return m_clearPastButton; }
    QPushButton *syncButton() const { return m_syncButton; }
    QPushButton *quitButton() const { return m_quitButton; }
    QWidget *settingsButton() const { return m_settingsButton; }
    // Shows the bundle's icon, or the bell when it has none.
    QLabel *appIcon() const { return m_appIcon; }

Q_SIGNALS:
    // The content's height changed: the window follows it.
    void contentSizeChanged();

private:
    QWidget *makeHeader();
    QWidget *makeFooter();
    void close();
    void refreshSyncButton();
    void fadeIn(QWidget *page);

    QPointer<MeetingStore> m_store;
    QPointer<ReminderScheduler> m_scheduler;
    QPointer<SyncControl> m_sync;
    QPointer<AppUpdater> m_updater;
    std::function<void()> m_onOpenSettings;
    std::function<void()> m_onQuit;
    std::shared_ptr<const Clock> m_clock;
    bool m_composerExpanded = false;

    QLabel *m_appIcon = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_testButton = nullptr;
    QWidget *m_settingsButton = nullptr;
    UpdateBanner *m_banner = nullptr;
    SaveFailureLine *m_saveFailure = nullptr;
    UpcomingSection *m_upcoming = nullptr;
    ManualReminderComposer *m_composer = nullptr;
    QPushButton *m_clearPastButton = nullptr;
    QPushButton *m_syncButton = nullptr;
    QPushButton *m_quitButton = nullptr;
};

} // namespace velmo
