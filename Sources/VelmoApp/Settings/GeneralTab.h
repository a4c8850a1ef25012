#pragma once

#include "Models/CharacterTheme.h"
#include "Settings/SettingsTab.h"

#include <QHash>
#include <QWidget>

class QComboBox;

namespace velmo {

class AvatarPictures;
class CalendarSyncCoordinator;
class CharacterThemeTile;
class SettingsButton;
class SettingsRow;
class SwitchControl;

// The "Refresh Every" choices, in seconds.
const QList<double> &syncIntervalChoices();
QString syncIntervalLabel(double seconds);

// The General page: the character grid with its previews, the reminder and
// sync options, and the Updates section handed in by the window.
class GeneralTab : public QWidget {
    Q_OBJECT
public:
    GeneralTab(CalendarSyncCoordinator &coordinator, SettingsPreviews previews, AvatarPictures &pictures,
               QWidget *updatesSection, QWidget *parent = nullptr);

    // Shows the current settings; called whenever they change.
    void refresh();

    CharacterThemeTile *tile(CharacterTheme theme) const { return m_tiles.value(theme); }
    QComboBox *reminderPicker() const { return m_reminder; }
    QComboBox *intervalPicker() const { return m_interval; }
    SwitchControl *skipAllDaySwitch() const { return m_skipAllDay; }
    // Absent without the matching preview callback.
    SettingsButton *upcomingPill() const { return m_upcoming; }
    SettingsButton *startingPill() const { return m_starting; }
    SettingsButton *breakPill() const { return m_break; }

private:
    QWidget *buildCharacterSection(AvatarPictures &pictures);
    QWidget *buildRemindersSection();

    CalendarSyncCoordinator &m_coordinator;
    SettingsPreviews m_previews;
    QHash<CharacterTheme, CharacterThemeTile *> m_tiles;
    QComboBox *m_reminder = nullptr;
    QComboBox *m_interval = nullptr;
    SwitchControl *m_skipAllDay = nullptr;
    SettingsButton *m_upcoming = nullptr;
    SettingsButton *m_starting = nullptr;
    SettingsButton *m_break = nullptr;
};

} // namespace velmo
