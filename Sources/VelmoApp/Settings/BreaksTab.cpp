/*
 * Builds the settings page for recurring breaks and keeps it in step with the stored settings. The
 * constructor puts the cards together and ends with refresh, which carries the settings, the first
 * scheduled break and the clock's time into the controls. An edit by the user goes the other way,
 * through change, which alters a fresh copy of the settings and hands it whole to the coordinator.
 * The page keeps no break settings of its own, so the store stays the one source for both
 * directions.
 */
#include "Settings/BreaksTab.h"

#include "Services/CalendarSyncCoordinator.h"
#include "Services/MeetingStore.h"
#include "Services/SettingsStore.h"
#include "Settings/CharacterThemeTile.h"
#include "Settings/MinuteInputStepper.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace velmo {

namespace {

// setChecked emits toggled though not clicked; the blocker holds toggled back as well, so a
// refresh does not pass for a choice by the user.
void showChecked(SwitchControl *control, bool checked)
{
    if (control->isChecked() != checked) {
        const QSignalBlocker blocker(control);
        control->setChecked(checked);
    }
}

} // namespace

// Both moments become local before their dates are compared, so "today" follows the user's
// calendar and not UTC. It is the date that counts, not the distance: at 23:50, a break ten
// minutes away already gets the date in front.
QString breakTimeText(const QDateTime &moment, const QDateTime &now)
{
    const QDateTime local = moment.toLocalTime();
    const QLocale locale;
    const QString time = locale.toString(local.time(), SettingsStyle::shortTimeFormat());
    if (local.date() == now.toLocalTime().date())
        return time;
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
}

QString breakStatusSubtitle(const BreakSettings &breaks, const std::optional<Meeting> &nextBreak,
                            const QDateTime &now)
{
    // Tested first, so a next break that is still passed in is not named while breaks are off.
    if (!breaks.enabled)
        return QStringLiteral("Schedule recurring short & long breaks throughout your day");
    if (!nextBreak)
        return QStringLiteral("Enable Short or Long Break below to schedule reminders");
    return QStringLiteral("Next: ") + nextBreak->title + QStringLiteral(" at ") +
           breakTimeText(nextBreak->startTime, now);
}

BreaksTab::BreaksTab(CalendarSyncCoordinator &coordinator, SettingsPreviews previews,
                     std::shared_ptr<const Clock> clock, QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator), m_previews(std::move(previews)), m_clock(std::move(clock))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(buildSwitchCard());
    m_schedule = buildSchedule();
    layout->addWidget(m_schedule);
    // Without a breakPreview callback the section is not built, and m_preview, its row and its two
    // buttons stay null.
    if (m_previews.breakPreview) {
        m_preview = buildPreview();
        layout->addWidget(m_preview);
    }
    // Has to come last, as it uses the controls that the build methods create.
    refresh();
}

BreakSettings BreaksTab::breaks() const
{
    return m_coordinator.settingsStore()->settings().breakSettings;
}

// Starts from the settings as stored now, so fields that edit leaves alone keep their current
// values. The edit runs before this returns, which is why callers may capture their locals by
// reference.
void BreaksTab::change(const std::function<void(BreakSettings &)> &edit)
{
    BreakSettings copy = breaks();
    edit(copy);
    m_coordinator.updateBreakSettings(copy);
}

QWidget *BreaksTab::buildSwitchCard()
{
    auto *card = new SettingsCard;
    m_enabled = new SwitchControl;
    connect(m_enabled, &QAbstractButton::clicked, this,
            [this](bool on) { change([&](BreakSettings &b) { b.enabled = on; }); });
    m_statusRow = new SettingsRow(QStringLiteral("Take Breaks"), QString(), SettingsStyle::secondary(), m_enabled);
    card->addWidget(m_statusRow);

    m_startTimeBlock = new QWidget(card);
    auto *blockLayout = new QVBoxLayout(m_startTimeBlock);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    blockLayout->setSpacing(0);
    blockLayout->addWidget(new CardDivider(m_startTimeBlock));
    m_startTime = new QTimeEdit;
    m_startTime->setDisplayFormat(SettingsStyle::shortTimeFormat());
    m_startTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_startTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_startTime->setFont(SettingsStyle::font(12.5));
    m_startTime->setFixedWidth(84);
    // Only the hour and the minute count; the date and seconds are dropped.
    connect(m_startTime, &QTimeEdit::timeChanged, this, [this](QTime time) {
        // An invalid time counts as 9:00.
        const qint64 hour = time.isValid() ? time.hour() : 9;
        const qint64 minute = time.isValid() ? time.minute() : 0;
        const BreakSettings current = breaks();
        // timeChanged also comes when only the seconds differ, and the stored hour and minute may
        // already match; stopping here spares the coordinator an update that changes nothing.
        if (current.initialStartHour == hour && current.initialStartMinute == minute)
            return;
        change([&](BreakSettings &b) {
            b.initialStartHour = hour;
            b.initialStartMinute = minute;
        });
    });
    blockLayout->addWidget(new SettingsRow(QStringLiteral("Initial Start Time"),
                                           QStringLiteral("Daily anchor when your break cycle begins"),
                                           SettingsStyle::secondary(), m_startTime, m_startTimeBlock));
    card->addWidget(m_startTimeBlock);
    return card;
}

SettingsSection *BreaksTab::buildSchedule()
{
    auto *card = new SettingsCard;
    // Builds the block of one break. Pointers to members of BreakSettings say which fields it
    // edits, so the same code serves the short and the long break. The last four parameters are
    // references to the page's own pointers and are filled in here: for the short break,
    // flagControl is m_shortEnabled.
    auto makeBlock = [&](const QString &title, const QString &subtitle, bool BreakSettings::*flag,
                         qint64 BreakSettings::*interval, qint64 everyMax, qint64 everyStep,
                         qint64 BreakSettings::*duration, qint64 forMax, qint64 forStep, SwitchControl *&flagControl,
                         QWidget *&inputs, MinuteInputStepper *&every, MinuteInputStepper *&length) {
        auto *block = new QWidget(card);
        auto *blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(10);
        flagControl = new SwitchControl;
        // The member pointer is captured by value, because the slot runs long after this function
        // and its parameters are gone.
        connect(flagControl, &QAbstractButton::clicked, this,
                [this, flag](bool on) { change([&](BreakSettings &b) { b.*flag = on; }); });
        blockLayout->addWidget(new SettingsRow(title, subtitle, SettingsStyle::secondary(), flagControl, block));
        inputs = new QWidget(block);
        auto *inputsLayout = new QHBoxLayout(inputs);
        inputsLayout->setContentsMargins(14, 0, 14, 12);
        inputsLayout->setSpacing(18);
        every = new MinuteInputStepper(QStringLiteral("Every"), 1, everyMax, everyStep, [this, interval](qint64 v) {
            change([&](BreakSettings &b) { b.*interval = v; });
        }, inputs);
        length = new MinuteInputStepper(QStringLiteral("For"), 1, forMax, forStep, [this, duration](qint64 v) {
            change([&](BreakSettings &b) { b.*duration = v; });
        }, inputs);
        inputsLayout->addWidget(every);
        inputsLayout->addWidget(length);
        inputsLayout->addStretch(1);
        blockLayout->addWidget(inputs);
        return block;
    };
    // In minutes, the interval gets an everyMax of 480 and an everyStep of 5, the duration a
    // forMax of 120 and a forStep of 1.
    card->addWidget(makeBlock(QStringLiteral("Short Break"), QStringLiteral("Quick stretch and eye rest"),
                              &BreakSettings::shortBreakEnabled, &BreakSettings::shortBreakIntervalMinutes, 480, 5,
                              &BreakSettings::shortBreakDurationMinutes, 120, 1, m_shortEnabled, m_shortInputs,
                              m_shortEvery, m_shortFor));
    card->addWidget(new CardDivider(card));
    // Here the duration also has a step of 5, unlike that of the short break.
    card->addWidget(makeBlock(QStringLiteral("Long Break"), QStringLiteral("Step away from your desk to recharge"),
                              &BreakSettings::longBreakEnabled, &BreakSettings::longBreakIntervalMinutes, 720, 5,
                              &BreakSettings::longBreakDurationMinutes, 180, 5, m_longEnabled, m_longInputs,
                              m_longEvery, m_longFor));
    return new SettingsSection(
        QStringLiteral("Schedule"),
        QStringLiteral("Breaks repeat from Initial Start Time each day. When both coincide, Long Break takes priority."),
        card);
}

// To be called only when breakPreview is set, since the click handlers call it without a check.
SettingsSection *BreaksTab::buildPreview()
{
    auto *card = new SettingsCard;
    auto *pills = new QWidget;
    auto *pillsLayout = new QHBoxLayout(pills);
    pillsLayout->setContentsMargins(0, 0, 0, 0);
    pillsLayout->setSpacing(8);
    m_shortPreview = previewPillButton(QStringLiteral("Short Break"), pills);
    m_longPreview = previewPillButton(QStringLiteral("Long Break"), pills);
    pillsLayout->addWidget(m_shortPreview);
    pillsLayout->addWidget(m_longPreview);
    // The duration is read at the click, so the preview follows the latest setting and not the one
    // from when the page was built.
    connect(m_shortPreview, &QAbstractButton::clicked, this,
            [this] { m_previews.breakPreview(BreakKind::short_, breaks().shortBreakDurationMinutes); });
    connect(m_longPreview, &QAbstractButton::clicked, this,
            [this] { m_previews.breakPreview(BreakKind::long_, breaks().longBreakDurationMinutes); });
    // expectBreak is optional on its own; without it the buttons still start their previews.
    if (m_previews.expectBreak) {
        watchPreviewIntent(m_shortPreview, m_previews, [this] {
            m_previews.expectBreak(BreakKind::short_, breaks().shortBreakDurationMinutes);
        });
        watchPreviewIntent(m_longPreview, m_previews, [this] {
            m_previews.expectBreak(BreakKind::long_, breaks().longBreakDurationMinutes);
        });
    }
    m_previewRow = new SettingsRow(QStringLiteral("Test Break Overlay"), QString(), SettingsStyle::secondary(), pills);
    card->addWidget(m_previewRow);
    return new SettingsSection(QStringLiteral("Preview"), std::nullopt, card);
}

// Neither the constructor nor change ties this to a signal, so the page's user calls it when the
// settings or the scheduled breaks change.
void BreaksTab::refresh()
{
    const BreakSettings b = breaks();
    const QList<Meeting> &scheduled = m_coordinator.meetingStore()->scheduledBreaks();
    // The first entry is taken for the next break, so this relies on the store's order. An empty
    // list must be caught before first(), which needs an element.
    const std::optional<Meeting> nextBreak =
        scheduled.isEmpty() ? std::nullopt : std::optional<Meeting>(scheduled.first());
    const QDateTime now = m_clock->now();

    // Green needs both: breaks switched on and a next break to name.
    m_statusRow->setSubtitle(breakStatusSubtitle(b, nextBreak, now), b.enabled && nextBreak
                                                                         ? SettingsStyle::green()
                                                                         : SettingsStyle::secondary());
    showChecked(m_enabled, b.enabled);
    m_startTimeBlock->setVisible(b.enabled);
    // QTime is invalid outside 0 to 23 hours and 0 to 59 minutes, so a stored 25:70 is shown as
    // 23:59. Clamping comes before the cast to int, so a huge value cannot wrap into the valid
    // range.
    const QTime start(int(std::clamp<qint64>(b.initialStartHour, 0, 23)),
                      int(std::clamp<qint64>(b.initialStartMinute, 0, 59)));
    if (m_startTime->time() != start) {
        // Without the blocker, setTime would emit timeChanged, and a clamped 23:59 would be
        // written over the stored 25:70 as if the user had entered it.
        const QSignalBlocker blocker(m_startTime);
        m_startTime->setTime(start);
    }

    m_schedule->setVisible(b.enabled);
    showChecked(m_shortEnabled, b.shortBreakEnabled);
    showChecked(m_longEnabled, b.longBreakEnabled);
    m_shortInputs->setVisible(b.shortBreakEnabled);
    m_longInputs->setVisible(b.longBreakEnabled);
    // Set even while the inputs are hidden, so they hold the right minutes when they are shown
    // again.
    m_shortEvery->setValue(b.shortBreakIntervalMinutes);
    m_shortFor->setValue(b.shortBreakDurationMinutes);
    m_longEvery->setValue(b.longBreakIntervalMinutes);
    m_longFor->setValue(b.longBreakDurationMinutes);

    if (m_preview) {
        m_preview->setVisible(b.enabled);
        // The theme is read anew each time, so the name follows a change of character.
        m_previewRow->setSubtitle(QStringLiteral("Preview using your active character (") +
                                      characterShortName(m_coordinator.settingsStore()->settings().characterTheme) +
                                      QStringLiteral(")"),
                                  SettingsStyle::secondary());
    }
}

} // namespace velmo
