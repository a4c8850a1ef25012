/*
 * Builds the form once in the constructor, then adjusts its times from the clock at each appear(),
 * quick offset and successful add. The picker works in local time, while startTime() hands out UTC
 * and setStartTime() converts what it is given. The picker's range changes only through
 * setMinSelectableDate(). The Add button and Return in the title field both lead to addMeeting(),
 * which asks to close only after the store has taken the meeting.
 */
#include "ManualReminderComposer.h"

#include "Models/JsonCoding.h"
#include "TrayPopupStyle.h"
#include "Services/MeetingStore.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace velmo {

using namespace TrayPopupStyle;

namespace {

constexpr double defaultLeadSeconds = 300;
constexpr double reminderLengthSeconds = 1800;
// Counted back from now, not forward: at 10:00 the picker goes down to 09:59.
constexpr double earliestStartSeconds = 60;

QDateTime plusSeconds(const QDateTime &moment, double seconds)
{
    // Whole milliseconds only; the cast cuts off any smaller fraction.
    return moment.addMSecs(qint64(seconds * 1000.0));
}

// The latest start, in whole seconds, whose reminder, end included, the
// meetings file can hold and which the picker can show in local time.
QDateTime latestSelectableStart()
{
    const QDateTime pickerLimit(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::LocalTime);
    // The end comes 1800 seconds after the start, so the start has to stay that far below the
    // file's limit. QDateTime compares moments, whatever time spec each side has.
    const QDateTime latest = std::min(plusSeconds(json::latestEncodableDate(), -reminderLengthSeconds), pickerLimit);
    // Cuts to the whole second: 23:59:59.999 becomes 23:59:59.000.
    return latest.addMSecs(-latest.time().msec());
}

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    return plainLabel(text, systemFont(12), primary(), parent);
}

} // namespace

ManualReminderComposer::ManualReminderComposer(MeetingStore *store, std::shared_ptr<const Clock> clock,
                                               QWidget *parent)
    : QWidget(parent), m_store(store), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(plainLabel(QStringLiteral("New Manual Reminder"), systemFont(13, Weight::semibold), primary(), this));
    header->addStretch(1);
    m_closeButton =
        circleSymbolButton(AppSymbol::xmark, 10, secondary(), QStringLiteral("Back to Upcoming Meetings"), this);
    header->addWidget(m_closeButton);
    page->addLayout(header);

    auto *card = new RoundedCard(this, 10);
    auto *form = new QVBoxLayout(card);
    form->setContentsMargins(12, 12, 12, 12);
    form->setSpacing(10);

    m_titleField = new QLineEdit(card);
    m_titleField->setPlaceholderText(QStringLiteral("Meeting title (e.g. Architecture Review)"));
    m_titleField->setFont(systemFont(13));
    form->addWidget(m_titleField);

    auto *quick = new QHBoxLayout;
    quick->setSpacing(6);
    // Each label has to match its seconds by hand: +15m is 15 × 60 = 900.
    const std::pair<const char *, double> offsets[] = {{"+1m", 60}, {"+5m", 300}, {"+15m", 900}, {"+30m", 1800}};
    for (const auto &[label, seconds] : offsets) {
        QPushButton *button = makeQuickOffsetButton(QString::fromLatin1(label), seconds);
        m_quickButtons.append(button);
        quick->addWidget(button);
    }
    quick->addStretch(1);
    form->addLayout(quick);

    auto *fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(10);
    fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_startPicker = new QDateTimeEdit(card);
    m_startPicker->setCalendarPopup(true);
    m_startPicker->setTimeSpec(Qt::LocalTime);
    m_startPicker->setFont(systemFont(12));
    const QLocale locale;
    m_startPicker->setDisplayFormat(mediumDateFormat(locale) + QStringLiteral(", ") + shortTimeFormat(locale));
    fields->addRow(fieldLabel(QStringLiteral("Start"), card), m_startPicker);

    m_rulePicker = new QComboBox(card);
    m_rulePicker->setFont(systemFont(12));
    // The preset's number travels as item data, so reading and setting the choice depend neither
    // on the order of the entries nor on their text.
    for (ReminderRulePreset preset : allReminderRulePresets())
        m_rulePicker->addItem(rawValue(preset), QVariant::fromValue(int(preset)));
    fields->addRow(fieldLabel(QStringLiteral("Notify"), card), m_rulePicker);
    form->addLayout(fields);

    m_linkField = new QLineEdit(card);
    m_linkField->setPlaceholderText(QStringLiteral("Optional meeting URL or room"));
    m_linkField->setFont(systemFont(12));
    form->addWidget(m_linkField);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancelButton = textButton(QStringLiteral("Cancel"), ButtonLook::bordered, 12, card);
    m_addButton = textButton(QStringLiteral("Add Reminder"), ButtonLook::prominent, 12, card);
    m_addButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_addButton);
    form->addLayout(buttons);
    page->addWidget(card);

    connect(m_closeButton, &QToolButton::clicked, this, &ManualReminderComposer::closeRequested);
    connect(m_cancelButton, &QPushButton::clicked, this, &ManualReminderComposer::closeRequested);
    connect(m_addButton, &QPushButton::clicked, this, &ManualReminderComposer::addMeeting);
    connect(m_titleField, &QLineEdit::textChanged, this, &ManualReminderComposer::updateAddButton);
    // Return does not pass through the button, so it arrives even while the button is disabled;
    // addMeeting() checks the title itself.
    connect(m_titleField, &QLineEdit::returnPressed, this, &ManualReminderComposer::addMeeting);

    // One reading of the clock serves both the earliest start and the proposed one, which keeps
    // them exactly 360 seconds apart unless a limit cuts in.
    const QDateTime now = m_clock->now();
    setMinSelectableDate(plusSeconds(now, -earliestStartSeconds));
    setStartTime(plusSeconds(now, defaultLeadSeconds));
    setSelectedPreset(ReminderRulePreset::beforeAndAt1m);
    updateAddButton();
}

QPushButton *ManualReminderComposer::makeQuickOffsetButton(const QString &label, double seconds)
{
    // The button starts as a child of the page and moves to the card when the quick row joins the
    // card's layout.
    QPushButton *button = textButton(label, ButtonLook::bordered, 10.5, this);
    connect(button, &QPushButton::clicked, this, [this, seconds] { applyQuickOffset(seconds); });
    return button;
}

QString ManualReminderComposer::title() const
{
    return m_titleField->text();
}

void ManualReminderComposer::setTitle(const QString &title)
{
    m_titleField->setText(title);
}

QDateTime ManualReminderComposer::startTime() const
{
    return m_startPicker->dateTime().toUTC();
}

void ManualReminderComposer::setStartTime(const QDateTime &start)
{
    m_startPicker->setDateTime(start.toLocalTime());
}

QString ManualReminderComposer::locationOrLink() const
{
    return m_linkField->text();
}

void ManualReminderComposer::setLocationOrLink(const QString &text)
{
    m_linkField->setText(text);
}

ReminderRulePreset ManualReminderComposer::selectedPreset() const
{
    return ReminderRulePreset(m_rulePicker->currentData().toInt());
}

void ManualReminderComposer::setSelectedPreset(ReminderRulePreset preset)
{
    // A preset missing from the list gives index -1, which clears the choice; selectedPreset()
    // would then read 0 from the empty data.
    m_rulePicker->setCurrentIndex(m_rulePicker->findData(int(preset)));
}

void ManualReminderComposer::setMinSelectableDate(const QDateTime &moment)
{
    // The picker keeps any start in between; one outside is refused by it.
    const QDateTime latest = latestSelectableStart();
    // Clamped at both ends, so the minimum never passes the maximum, even with a clock far off.
    m_minSelectableDate = std::min(std::max(moment, json::earliestEncodableDate()), latest);
    m_startPicker->setDateTimeRange(m_minSelectableDate.toLocalTime(), latest.toLocalTime());
}

void ManualReminderComposer::appear()
{
    const QDateTime now = m_clock->now();
    // Read before the range changes, since a new minimum may pull the picker's value up.
    const QDateTime start = startTime();
    setMinSelectableDate(plusSeconds(now, -earliestStartSeconds));
    // Compared with now, not with the minimum, so a start 30 seconds ago moves too although it
    // could be picked. At 10:02, a start of 10:01:30 becomes 10:07, while one of 10:05 stays.
    if (start < now)
        setStartTime(plusSeconds(now, defaultLeadSeconds));
}

void ManualReminderComposer::applyQuickOffset(double seconds)
{
    // Counts from now, not from the picker, so presses do not add up: +5m twice at 10:00 gives
    // 10:05.
    setStartTime(plusSeconds(m_clock->now(), seconds));
}

bool ManualReminderComposer::canAdd() const
{
    return !title().trimmed().isEmpty();
}

void ManualReminderComposer::updateAddButton()
{
    m_addButton->setEnabled(canAdd());
}

void ManualReminderComposer::addMeeting()
{
    // The store is held by a QPointer, which turns null when the store is destroyed; nothing is
    // added then and the form keeps its text.
    const QString trimmedTitle = title().trimmed();
    if (trimmedTitle.isEmpty() || !m_store)
        return;
    const QString trimmedLink = locationOrLink().trimmed();
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = trimmedTitle;
    meeting.startTime = startTime();
    // The form asks for no end, so each reminder lasts half an hour: 10:00 to 10:30.
    meeting.endTime = plusSeconds(meeting.startTime, reminderLengthSeconds);
    if (!trimmedLink.isEmpty())
        meeting.locationOrLink = trimmedLink;
    meeting.reminderRule = rule(selectedPreset());
    meeting.source = MeetingSource::manual();
    // Refused, the form stays as typed; the popover says why.
    if (!m_store->add(meeting))
        return;

    // Emptying the title also disables the Add button, through textChanged. The chosen notify rule
    // is not reset and carries over to the next reminder.
    setTitle({});
    setLocationOrLink({});
    setStartTime(plusSeconds(m_clock->now(), defaultLeadSeconds));
    Q_EMIT closeRequested();
}

} // namespace velmo
