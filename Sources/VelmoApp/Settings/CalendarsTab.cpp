/*
 * Stacks the Google section above the system one and passes each refresh on to both, asking the
 * coordinator for the accounts and credentials every time instead of keeping a copy.
 */
#include "Settings/CalendarsTab.h"

#include "Services/CalendarSyncCoordinator.h"
#include "Settings/GoogleCalendarSection.h"
#include "Settings/SystemCalendarSection.h"

#include <QVBoxLayout>

namespace velmo {

CalendarsTab::CalendarsTab(CalendarSyncCoordinator &coordinator, SettingsViewState &state, UrlOpener &urlOpener,
                           QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    m_google = new GoogleCalendarSection(coordinator, state, urlOpener, this);
    m_system = new SystemCalendarSection(coordinator, this);
    layout->addWidget(m_google);
    layout->addWidget(m_system);
    // Comes last because refresh() uses both section pointers.
    refresh();
}

void CalendarsTab::refresh()
{
    m_google->refresh(m_coordinator.googleAccounts(), m_coordinator.resolvedGoogleCredentials());
    m_system->refresh();
}

} // namespace velmo
