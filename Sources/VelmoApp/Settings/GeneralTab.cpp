/*
 * Builds the page's widgets once and afterwards only adjusts them to the stored settings. Data
 * moves in a circle: a click or menu choice goes to the coordinator or its settings store, and
 * refresh reads the store and sets the tiles, menus and switch to match. The preview pills stand
 * outside this circle, as they just call the callbacks handed in with the previews. Both build
 * methods must have run before refresh, which uses the widgets they create without checking for
 * null.
 */
#include "Settings/GeneralTab.h"

#include "ReminderRulePreset.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/SettingsStore.h"
#include "Settings/CharacterThemeTile.h"
#include "Services/DetachedTask.h"
#include "Settings/PopUpButton.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmo {

const QList<double> &syncIntervalChoices()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order matters: the menu is filled from this list, and refresh uses a
    // position in the list as the menu index.
    static const QList<double> choices{60, 120, 300, 900};
    return choices;
}

QString syncIntervalLabel(double seconds)
{
    // The cast drops any fraction of a minute: 300 gives "5 minutes", while 90 would give "1
    // minute". The listed choices are whole minutes, so they lose nothing.
    const int minutes = int(seconds / 60);
    return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
}

// The coordinator is kept by reference and used by the click handlers and refresh, so it must
// outlive the page. The pictures are just passed on to the tiles.
GeneralTab::GeneralTab(CalendarSyncCoordinator &coordinator, SettingsPreviews previews, AvatarPictures &pictures,
                       QWidget *updatesSection, QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator), m_previews(std::move(previews))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(buildCharacterSection(pictures));
    layout->addWidget(buildRemindersSection());
    // The updates section is optional. When present, adding it to the layout makes it a child of
    // this page, which then deletes it along with the rest.
    if (updatesSection)
        layout->addWidget(updatesSection);
    // Comes last because it needs the tiles, both menus and the switch to exist. It gives them
    // their first values.
    refresh();
}

QWidget *GeneralTab::buildCharacterSection(AvatarPictures &pictures)
{
    auto *card = new SettingsCard;
    card->contentLayout()->setSpacing(14);

    auto *grid = new QWidget(card);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(14, 14, 14, 0);
    gridLayout->setHorizontalSpacing(12);
    gridLayout->setVerticalSpacing(12);
    int index = 0;
    for (CharacterTheme theme : allCharacterThemes()) {
        auto *tile = new CharacterThemeTile(theme, pictures, grid);
        m_tiles.insert(theme, tile);
        // Fills the grid row by row, three tiles wide: the fifth tile has index 4 and lands in row
        // 1, column 1.
        gridLayout->addWidget(tile, index / 3, index % 3);
        // Picking the tile that is already chosen saves the same theme again.
        connect(tile, &QAbstractButton::clicked, this, [this, theme] {
            m_coordinator.settingsStore()->modifySettings([&](AppSettings &s) { s.characterTheme = theme; });
        });
        ++index;
    }
    // Equal stretch shares spare width evenly between the three columns, whatever the tiles ask
    // for.
    for (int column = 0; column < 3; ++column)
        gridLayout->setColumnStretch(column, 1);
    card->addWidget(grid);

    // The whole preview row depends on the overlay callback. The Break pill is created inside this
    // branch, so without an overlay callback it is absent even if a break callback was given.
    if (m_previews.overlay) {
        card->addWidget(new CardDivider(card));
        auto *row = new QWidget(card);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(14, 0, 14, 12);
        rowLayout->setSpacing(6);
        rowLayout->addWidget(SettingsStyle::label(QStringLiteral("Preview"),
                                                  SettingsStyle::font(12, SettingsStyle::Weight::medium),
                                                  SettingsStyle::secondary(), row));
        rowLayout->addStretch(1);
        m_upcoming = previewPillButton(QStringLiteral("Upcoming"), row);
        m_starting = previewPillButton(QStringLiteral("Starting"), row);
        rowLayout->addWidget(m_upcoming);
        rowLayout->addWidget(m_starting);
        connect(m_upcoming, &QAbstractButton::clicked, this, [this] { m_previews.overlay(60); });
        connect(m_starting, &QAbstractButton::clicked, this, [this] { m_previews.overlay(0); });
        // Each intent callback receives the same number as the click of its pill, so the two must
        // be changed together. The callback is copied into the lambda, which therefore does not
        // need this page to reach it.
        if (m_previews.expectOverlay) {
            watchPreviewIntent(m_upcoming, m_previews, [expect = m_previews.expectOverlay] { expect(60); });
            watchPreviewIntent(m_starting, m_previews, [expect = m_previews.expectOverlay] { expect(0); });
        }
        if (m_previews.breakPreview) {
            m_break = previewPillButton(QStringLiteral("Break"), row);
            rowLayout->addWidget(m_break);
            // The length stored at the moment of the click, changed in the Breaks tab or not.
            const auto shortBreakMinutes = [this] {
                return m_coordinator.settingsStore()->settings().breakSettings.shortBreakDurationMinutes;
            };
            connect(m_break, &QAbstractButton::clicked, this,
                    [this, shortBreakMinutes] { m_previews.breakPreview(BreakKind::short_, shortBreakMinutes()); });
            if (m_previews.expectBreak)
                watchPreviewIntent(m_break, m_previews, [this, shortBreakMinutes] {
                    m_previews.expectBreak(BreakKind::short_, shortBreakMinutes());
                });
        }
        card->addWidget(row);
    } else {
        // The grid has no bottom margin of its own, so this thin spacer takes the place of the
        // preview row below the tiles.
        auto *spacer = new QWidget(card);
        spacer->setFixedHeight(2);
        card->addWidget(spacer);
    }
    return new SettingsSection(QStringLiteral("Character"), std::nullopt, card);
}

QWidget *GeneralTab::buildRemindersSection()
{
    auto *card = new SettingsCard;

    m_reminder = new PopUpButton;
    m_reminder->setFixedWidth(185);
    // Each item carries its preset as an integer, so the handler and refresh find presets by value
    // and do not depend on the menu order.
    for (ReminderRulePreset preset : allReminderRulePresets())
        m_reminder->addItem(rawValue(preset), int(preset));
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so refresh
    // cannot trigger a save through this connection.
    connect(m_reminder, &QComboBox::activated, this, [this](int index) {
        const auto preset = ReminderRulePreset(m_reminder->itemData(index).toInt());
        startDetached(m_coordinator.updateDefaultReminderRule(rule(preset)));
    });

    m_interval = new PopUpButton;
    m_interval->setFixedWidth(130);
    // The seconds travel with the item as its data, so the handler never has to parse the label.
    for (double seconds : syncIntervalChoices())
        m_interval->addItem(syncIntervalLabel(seconds), seconds);
    connect(m_interval, &QComboBox::activated, this,
            [this](int index) { m_coordinator.updateSyncInterval(m_interval->itemData(index).toDouble()); });

    m_skipAllDay = new SwitchControl;
    // The clicked signal carries the state after the toggle and is not emitted by setChecked, so
    // skip is the value the user has just chosen.
    connect(m_skipAllDay, &QAbstractButton::clicked, this,
            [this](bool skip) { startDetached(m_coordinator.updateSkipAllDay(skip)); });

    const QColor secondary = SettingsStyle::secondary();
    card->addWidget(new SettingsRow(QStringLiteral("Default Reminder"),
                                    QStringLiteral("When alerts appear for calendar meetings"), secondary, m_reminder));
    card->addWidget(new CardDivider);
    card->addWidget(new SettingsRow(QStringLiteral("Refresh Every"),
                                    QStringLiteral("How often Velmo checks for calendar changes"), secondary,
                                    m_interval));
    card->addWidget(new CardDivider);
    card->addWidget(new SettingsRow(QStringLiteral("Skip All-Day Events"),
                                    QStringLiteral("Ignore full-day holidays and out-of-office entries"), secondary,
                                    m_skipAllDay));
    return new SettingsSection(QStringLiteral("Reminders & Sync"), std::nullopt, card);
}

void GeneralTab::refresh()
{
    const AppSettings &settings = m_coordinator.settingsStore()->settings();
    // Goes over all the tiles, so the one that was chosen before is cleared in the same pass that
    // marks the new one.
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        it.value()->setSelected(it.key() == settings.characterTheme);

    // findData returns -1 if no item carries this preset, and setting that index leaves the menu
    // without a selection.
    const int preset = m_reminder->findData(int(reminderRulePresetFrom(settings.defaultCalendarReminderRule)));
    // The index is set only when it differs, and with signals blocked, so listeners do not take
    // the display of a stored value for a change.
    if (m_reminder->currentIndex() != preset) {
        const QSignalBlocker blocker(m_reminder);
        m_reminder->setCurrentIndex(preset);
    }
    // A stored interval that is none of the choices leaves the menu without a
    // selection; it stays in force until the user picks one.
    const int interval = int(syncIntervalChoices().indexOf(settings.syncIntervalSeconds));
    // List positions equal menu positions: a stored 300 gives index 2, while 600 is not in the
    // list and gives -1.
    if (m_interval->currentIndex() != interval) {
        const QSignalBlocker blocker(m_interval);
        m_interval->setCurrentIndex(interval);
    }
    if (m_skipAllDay->isChecked() != settings.skipAllDayEvents) {
        const QSignalBlocker blocker(m_skipAllDay);
        m_skipAllDay->setChecked(settings.skipAllDayEvents);
    }
}

} // namespace velmo
