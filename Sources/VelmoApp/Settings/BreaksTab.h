/*
 * Declares the page that shows and edits the break settings, and two free functions that word its
 * status from values passed in. The page reads the settings from the coordinator's store whenever
 * it needs them, and change sends edits back through the coordinator. Its controls are created
 * once, in the constructor, and afterwards refresh only updates or hides them.
 */
#pragma once

#include "Models/BreakModels.h"
#include "Models/Meeting.h"
#include "Platform/Clock.h"
#include "Settings/SettingsTab.h"

#include <QWidget>

#include <memory>
#include <optional>

class QTimeEdit;

namespace velmo {

class CalendarSyncCoordinator;
class MinuteInputStepper;
class SettingsButton;
class SettingsRow;
class SettingsSection;
class SwitchControl;

// The "Take Breaks" subtitle.
QString breakStatusSubtitle(const BreakSettings &breaks, const std::optional<Meeting> &nextBreak,
                            const QDateTime &now);
// The short time of `moment`, with a short date when it is not today.
QString breakTimeText(const QDateTime &moment, const QDateTime &now);

// The Breaks page: the daily schedule, its start time, the short and long
// breaks and a preview of each. Every change goes to the coordinator at once.
class BreaksTab : public QWidget {
    Q_OBJECT
public:
    // The coordinator is held by reference and must outlive the page; the clock is shared, so the
    // page keeps it alive itself.
    BreaksTab(CalendarSyncCoordinator &coordinator, SettingsPreviews previews, std::shared_ptr<const Clock> clock,
              QWidget *parent = nullptr);
    void refresh();

    SettingsRow *statusRow() const { return m_statusRow; }
    SwitchControl *enabledSwitch() const { return m_enabled; }
    QWidget *startTimeBlock() const { return m_startTimeBlock; }
    QTimeEdit *startTimeEdit() const { return m_startTime; }
    SettingsSection *scheduleSection() const { return m_schedule; }
    // Null when the page was given no breakPreview callback, and so are previewRow, shortPreview
    // and longPreview; check before use.
    SettingsSection *previewSection() const { return m_preview; }
    SwitchControl *shortSwitch() const { return m_shortEnabled; }
    SwitchControl *longSwitch() const { return m_longEnabled; }
    QWidget *shortInputs() const { return m_shortInputs; }
    QWidget *longInputs() const { return m_longInputs; }
    MinuteInputStepper *shortEvery() const { return m_shortEvery; }
    MinuteInputStepper *shortFor() const { return m_shortFor; }
    MinuteInputStepper *longEvery() const { return m_longEvery; }
    MinuteInputStepper *longFor() const { return m_longFor; }
    SettingsRow *previewRow() const { return m_previewRow; }
    SettingsButton *shortPreview() const { return m_shortPreview; }
    SettingsButton *longPreview() const { return m_longPreview; }

private:
    // Returns a copy, so altering it has no effect until it goes through the coordinator.
    BreakSettings breaks() const;
    // Calls `edit` once, at once, and does not keep it.
    void change(const std::function<void(BreakSettings &)> &edit);
    QWidget *buildSwitchCard();
    SettingsSection *buildSchedule();
    SettingsSection *buildPreview();

    CalendarSyncCoordinator &m_coordinator;
    SettingsPreviews m_previews;
    std::shared_ptr<const Clock> m_clock;
    // The build methods fill these pointers, so refresh must not run before they have.
    SettingsRow *m_statusRow = nullptr;
    SwitchControl *m_enabled = nullptr;
    QWidget *m_startTimeBlock = nullptr;
    QTimeEdit *m_startTime = nullptr;
    SettingsSection *m_schedule = nullptr;
    SettingsSection *m_preview = nullptr;
    SwitchControl *m_shortEnabled = nullptr;
    SwitchControl *m_longEnabled = nullptr;
    QWidget *m_shortInputs = nullptr;
    QWidget *m_longInputs = nullptr;
    MinuteInputStepper *m_shortEvery = nullptr;
    MinuteInputStepper *m_shortFor = nullptr;
    MinuteInputStepper *m_longEvery = nullptr;
    MinuteInputStepper *m_longFor = nullptr;
    // Made together with m_preview, so a set m_preview means that this row and both buttons exist.
    SettingsRow *m_previewRow = nullptr;
    SettingsButton *m_shortPreview = nullptr;
    SettingsButton *m_longPreview = nullptr;
};

} // namespace velmo
