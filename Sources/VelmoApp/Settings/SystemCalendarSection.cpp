/*
 * Shows the desktop calendar source as a card: a status row with its control, a calendar checklist
 * and a line about accounts. The constructor builds the widgets once, and refresh() decides which
 * are visible and what they say. Clicks go to the coordinator and change no setting here; the
 * result appears when refresh() reads the coordinator and its settings store again. The class
 * connects to no change signal, so after construction its owner has to call refresh().
 */
#include "Settings/SystemCalendarSection.h"

#include "Services/CalendarSyncCoordinator.h"
#include "Services/SettingsStore.h"
#include "Settings/CalendarChecklist.h"
#include "Services/DetachedTask.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmo {

SystemCalendarSection::SystemCalendarSection(CalendarSyncCoordinator &coordinator, QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator)
{
    auto *card = new SettingsCard;

    auto *controls = new QWidget;
    auto *controlsLayout = new QHBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->setSpacing(0);
    m_enabled = new SwitchControl(controls);
    m_privacy = new SettingsButton(QStringLiteral("Open Privacy Settings"), SettingsButton::Kind::bordered,
                                   SettingsButton::Size::small, controls);
    m_grant = new SettingsButton(QStringLiteral("Enable & Grant Access"), SettingsButton::Kind::prominent,
                                 SettingsButton::Size::small, controls);
    controlsLayout->addWidget(m_enabled, 0, Qt::AlignVCenter);
    controlsLayout->addWidget(m_privacy);
    controlsLayout->addWidget(m_grant);
    connect(m_grant, &QAbstractButton::clicked, this, [this] { startDetached(m_coordinator.enableSystemCalendar()); });
    // Turning the source on asks for access again; turning it off is immediate.
    connect(m_enabled, &QAbstractButton::clicked, this, [this](bool on) {
        if (on)
            startDetached(m_coordinator.enableSystemCalendar());
        else
            m_coordinator.disableSystemCalendar();
    });
    // The desktop has no privacy pane for calendars: the link leads nowhere.
    connect(m_privacy, &QAbstractButton::clicked, this, [] {});

    m_statusRow = new SettingsRow(systemCalendarRowTitle, QString(), SettingsStyle::secondary(), controls);
    card->addWidget(m_statusRow);

    // The divider lives inside this block, so hiding the block leaves no stray line above the
    // footer.
    m_calendarsBlock = new QWidget(card);
    auto *blockLayout = new QVBoxLayout(m_calendarsBlock);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    blockLayout->setSpacing(0);
    blockLayout->addWidget(new CardDivider(m_calendarsBlock));
    m_checklist = new CalendarChecklist(coordinator, noSystemCalendarsText, true, m_calendarsBlock);
    m_checklist->setContentsMargins(14, 10, 14, 10);
    blockLayout->addWidget(m_checklist);
    card->addWidget(m_calendarsBlock);

    card->addWidget(new CardDivider(card));
    auto *footer = new QWidget(card);
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(14, 9, 14, 9);
    // Wraps rather than widening the card past a narrow window.
    footerLayout->addWidget(SettingsStyle::label(systemCalendarAccountsLine, SettingsStyle::font(11.5),
                                                 SettingsStyle::secondary(), footer, true),
                            1);
    m_onlineAccounts = new SettingsButton(QString(onlineAccountsSettingsName) + QStringLiteral("\u2026"),
                                          SettingsButton::Kind::link, SettingsButton::Size::small, footer);
    m_onlineAccounts->setLabelFont(SettingsStyle::font(11.5));
    footerLayout->addWidget(m_onlineAccounts);
    connect(m_onlineAccounts, &QAbstractButton::clicked, this, [this] { m_coordinator.openOnlineAccountsSettings(); });
    card->addWidget(footer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SettingsSection(systemCalendarSectionTitle, std::nullopt, card));
    // Comes last because refresh() uses the row, the three controls, the checklist and the link
    // without null checks.
    refresh();
}

void SystemCalendarSection::refresh()
{
    const SystemCalendarAccess state = m_coordinator.systemCalendarAccess();
    const bool authorized = state == SystemCalendarAccess::authorized;
    const bool enabled = m_coordinator.settingsStore()->settings().systemCalendarEnabled;
    m_statusRow->setSubtitle(QStringLiteral("Status: ") + displayText(state),
                             authorized ? SettingsStyle::green() : SettingsStyle::secondary());
    // The access state picks the control: authorized shows the switch, denied the privacy button,
    // notDetermined and restricted the grant button. Without access the switch stays hidden even
    // if the stored setting is on.
    m_enabled->setVisible(authorized);
    m_privacy->setVisible(state == SystemCalendarAccess::denied);
    m_grant->setVisible(state == SystemCalendarAccess::notDetermined ||
                        state == SystemCalendarAccess::restricted);
    // The stored setting wins over what the switch shows. The blocker keeps toggled from reporting
    // this correction as a change to outside listeners.
    if (m_enabled->isChecked() != enabled) {
        const QSignalBlocker blocker(m_enabled);
        m_enabled->setChecked(enabled);
    }
    m_calendarsBlock->setVisible(authorized && enabled);
    // Filled even while the block is hidden, so that the list is current when it appears.
    m_checklist->setCalendars(m_coordinator.systemCalendars());
    m_onlineAccounts->setVisible(m_coordinator.canOpenOnlineAccountsSettings());
}

} // namespace velmo
