#pragma once

#include "Platform/Clock.h"
#include "Services/AppUpdater.h"
#include "Settings/SettingsTab.h"

#include <QDateTime>
#include <QWidget>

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

// "just now" under 45 seconds (a date ahead included), else "5 minutes ago" and the like.
QString relativeCheckedText(const QDateTime &date, const QDateTime &now);

// The Updates section of the General page: what the updater is doing, the
// action that fits, the notes of a new release, automatic checks and the
// user's own feed address.
class UpdatesCard : public QWidget {
    Q_OBJECT
public:
    UpdatesCard(AppUpdater &updater, SettingsStore &settingsStore, SettingsViewState &state,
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
    void refreshHeader(const ResolvedUpdateFeed &feed);
    void refreshFeed(const ResolvedUpdateFeed &feed);

    AppUpdater &m_updater;
    SettingsStore &m_settingsStore;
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
