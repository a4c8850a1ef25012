#pragma once

#include "Platform/Clock.h"
#include "Services/AppUpdater.h"
#include "Settings/SettingsTab.h"

#include <QDateTime>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;

namespace velmo {

class BusySpinner;
class DisclosureGroup;
class SettingsButton;
class SettingsRow;
class SettingsStore;
class SwitchControl;
class UrlOpener;

// The release feed the updater would read, and where its address came from.
struct UpdateFeedInfo {
    std::optional<QUrl> url;
    // From app-info.json, not the user's settings or the environment.
    bool isBundled = false;
    bool isConfigured() const { return url.has_value(); }
};

// What the Updates card reads of the updater beside its status and version,
// and the updater's operations behind its controls. Built in one place from
// the updater (forUpdater), so that the card follows it as it grows.
struct UpdaterLink {
    std::function<std::optional<QDateTime>()> lastCheckedDate;
    std::function<UpdateFeedInfo()> resolvedFeed;
    // A check the user asked for.
    std::function<void()> checkForUpdates;
    std::function<void(const AppUpdateRelease &)> downloadAndInstall;
    std::function<void(const AppUpdateRelease &)> openDownloadPage;
    std::function<void(bool)> setAutomaticChecksEnabled;

    static UpdaterLink forUpdater(AppUpdater &updater, SettingsStore &settingsStore, UrlOpener &urlOpener);
};

// The address that the manual download opens: the disk image's when the
// feed gives one, else the archive's; none unless it is an https page.
std::optional<QUrl> manualDownloadURL(const AppUpdateRelease &release);

// "just now" under 45 seconds (a date ahead included), else "5 minutes ago" and the like.
QString relativeCheckedText(const QDateTime &date, const QDateTime &now);

// The Updates section of the General page: what the updater is doing, the
// action that fits, the notes of a new release, automatic checks and the
// user's own feed address.
class UpdatesCard : public QWidget {
    Q_OBJECT
public:
    UpdatesCard(AppUpdater &updater, SettingsStore &settingsStore, UpdaterLink link, SettingsViewState &state,
                std::shared_ptr<const Clock> clock, QWidget *parent = nullptr);

    void refresh();

    QString primaryTitle() const;
    QString subtitle() const;
    QColor subtitleColor() const;
    // None with the idle and checking states.
    std::optional<SettingsSymbol> badgeSymbol() const { return m_badge; }
    SettingsButton *checkNowButton() const { return m_checkNow; }
    SettingsButton *updateButton() const { return m_update; }
    BusySpinner *spinner() const { return m_spinner; }
    QProgressBar *progressBar() const { return m_progress; }
    QWidget *notesBlock() const { return m_notesBlock; }
    QLabel *notesLabel() const { return m_notes; }
    SettingsButton *manualDownloadButton() const { return m_manualDownload; }
    SwitchControl *automaticSwitch() const { return m_automatic; }
    DisclosureGroup *feedGroup() const { return m_feedGroup; }
    QLineEdit *feedField() const { return m_feedField; }
    QLabel *feedHint() const { return m_feedHint; }

private:
    void refreshHeader(const UpdateFeedInfo &feed);
    void refreshFeed(const UpdateFeedInfo &feed);

    AppUpdater &m_updater;
    SettingsStore &m_settingsStore;
    UpdaterLink m_link;
    SettingsViewState &m_state;
    std::shared_ptr<const Clock> m_clock;
    std::optional<SettingsSymbol> m_badge;
    QColor m_badgeColor;
    class IconWithBadge *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    SettingsButton *m_checkNow = nullptr;
    SettingsButton *m_update = nullptr;
    BusySpinner *m_spinner = nullptr;
    QWidget *m_progressBlock = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_notesBlock = nullptr;
    QLabel *m_notes = nullptr;
    SettingsButton *m_manualDownload = nullptr;
    SwitchControl *m_automatic = nullptr;
    DisclosureGroup *m_feedGroup = nullptr;
    QLineEdit *m_feedField = nullptr;
    QLabel *m_feedHint = nullptr;
};

} // namespace velmo
