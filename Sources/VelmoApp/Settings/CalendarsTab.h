/*
 * Declares the page that holds the two calendar sections and the coordinator they are refreshed
 * from.
 */
#pragma once

#include "Settings/SettingsTab.h"

#include <QWidget>

namespace velmo {

class CalendarSyncCoordinator;
class GoogleCalendarSection;
class SystemCalendarSection;
class UrlOpener;

// The Calendars page: Google accounts first, then the system calendar store.
class CalendarsTab : public QWidget {
    Q_OBJECT
public:
    CalendarsTab(CalendarSyncCoordinator &coordinator, SettingsViewState &state, UrlOpener &urlOpener,
                 QWidget *parent = nullptr);
    void refresh();

    GoogleCalendarSection *googleSection() const { return m_google; }
    SystemCalendarSection *systemSection() const { return m_system; }

private:
    // Held by reference, so the coordinator has to outlive the tab.
    CalendarSyncCoordinator &m_coordinator;
    // Both sections are child widgets the tab deletes; the getters only lend them out.
    GoogleCalendarSection *m_google = nullptr;
    SystemCalendarSection *m_system = nullptr;
};

} // namespace velmo
