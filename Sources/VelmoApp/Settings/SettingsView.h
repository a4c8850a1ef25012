#pragma once

#include "Platform/Clock.h"
#include "Settings/SettingsTab.h"
#include "Settings/UpdatesCard.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;

namespace velmo {

class AppUpdater;
class AvatarPictures;
class BreaksTab;
class CalendarSyncCoordinator;
class CalendarsTab;
class ErrorBanner;
class GeneralTab;
class SettingsButton;
class SettingsSidebar;
class UpdatesCard;
class UrlOpener;

// "N sec", "N min, N sec", "N hr, N min" or "N days, N hr": how long ago the
// sidebar's last sync was, to the second.
QString relativeElapsedText(qint64 seconds);

// The settings window's content: the sidebar with the tabs and the detail
// pane with the selected tab under its header. It keeps no copy of any
// setting: every control shows the stores and the coordinator and redraws
// when they change.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    struct Environment {
        std::shared_ptr<const Clock> clock;
        std::shared_ptr<UrlOpener> urlOpener;
        // The shared pictures when unset.
        AvatarPictures *pictures = nullptr;
    };

    SettingsView(CalendarSyncCoordinator &coordinator, AppUpdater &updater, SettingsPreviews previews,
                 Environment environment, QWidget *parent = nullptr);
    ~SettingsView() override;

    const SettingsViewState &state() const { return m_state; }
    void selectTab(SettingsTab tab);
    // Takes the tab and the disclosures of another view of the same stores:
    // the window built anew keeps what the user left open.
    void restoreState(const SettingsViewState &state);
    // Everything shown, read again from the coordinator, stores and updater.
    void refresh();

    SettingsSidebar *sidebar() const { return m_sidebar; }
    QLabel *headerTitle() const { return m_headerTitle; }
    SettingsButton *syncNowButton() const { return m_syncNow; }
    ErrorBanner *errorBanner() const { return m_banner; }
    GeneralTab *generalTab() const { return m_general; }
    CalendarsTab *calendarsTab() const { return m_calendars; }
    BreaksTab *breaksTab() const { return m_breaks; }
    UpdatesCard *updatesCard() const { return m_updates; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildDetailPane();
    void refreshSyncStatus();
    void refreshSidebar();
    void refreshHeader();

    CalendarSyncCoordinator &m_coordinator;
    AppUpdater &m_updater;
    SettingsPreviews m_previews;
    Environment m_environment;
    SettingsViewState m_state;
    SettingsSidebar *m_sidebar = nullptr;
    QLabel *m_headerTitle = nullptr;
    SettingsButton *m_syncNow = nullptr;
    ErrorBanner *m_banner = nullptr;
    QScrollArea *m_scroll = nullptr;
    GeneralTab *m_general = nullptr;
    CalendarsTab *m_calendars = nullptr;
    BreaksTab *m_breaks = nullptr;
    UpdatesCard *m_updates = nullptr;
    // Keeps "Synced … ago" counting while the window is open.
    QTimer m_statusTicker;
};

} // namespace velmo
