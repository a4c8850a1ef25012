#pragma once

#include <QLatin1String>
#include <QWidget>

class QLabel;

namespace velmo {

class CalendarChecklist;
class CalendarSyncCoordinator;
class SettingsButton;
class SettingsRow;
class SwitchControl;

// The words of the system calendar section on this desktop.
inline constexpr QLatin1String systemCalendarSectionTitle{"System Calendar"};
inline constexpr QLatin1String systemCalendarRowTitle{"System Calendar"};
inline constexpr QLatin1String noSystemCalendarsText{"No system calendars found. Check Settings -> Online Accounts."};
inline constexpr QLatin1String systemCalendarAccountsLine{"Sync Nextcloud, Exchange, or Google accounts via the desktop"};

// The desktop's calendar store as a source: its access state, the switch or
// the button that fits it, its calendars, and a way to the desktop's accounts.
class SystemCalendarSection : public QWidget {
    Q_OBJECT
public:
    explicit SystemCalendarSection(CalendarSyncCoordinator &coordinator, QWidget *parent = nullptr);
    void refresh();

    SettingsRow *statusRow() const { return m_statusRow; }
    SwitchControl *enabledSwitch() const { return m_enabled; }
    SettingsButton *privacyButton() const { return m_privacy; }
    SettingsButton *grantButton() const { return m_grant; }
    // With its divider; shown while access is granted and the source is on.
    QWidget *calendarsBlock() const { return m_calendarsBlock; }
    CalendarChecklist *checklist() const { return m_checklist; }
    // Absent from view when the desktop has no accounts panel.
    SettingsButton *onlineAccountsLink() const { return m_onlineAccounts; }

private:
    CalendarSyncCoordinator &m_coordinator;
    SettingsRow *m_statusRow = nullptr;
    SwitchControl *m_enabled = nullptr;
    SettingsButton *m_privacy = nullptr;
    SettingsButton *m_grant = nullptr;
    QWidget *m_calendarsBlock = nullptr;
    CalendarChecklist *m_checklist = nullptr;
    SettingsButton *m_onlineAccounts = nullptr;
};

} // namespace velmo
