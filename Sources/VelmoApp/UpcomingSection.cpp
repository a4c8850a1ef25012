#include "UpcomingSection.h"

#include "TrayPopupStyle.h"
#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"
#include "Services/SettingsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmo {

using namespace TrayPopupStyle;

namespace {

QColor opacityOfPrimary(double opacity)
{
    return withAlpha(primary(), opacity / primary().alphaF());
}

} // namespace

MeetingRow::MeetingRow(const Meeting &meeting, const QDateTime &now, QWidget *parent)
    : QWidget(parent), m_meeting(meeting)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(this, 10);
    outer->addWidget(card);

    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    titleLine->addWidget(new ElidingLabel(meeting.title, systemFont(13, Weight::medium), primary(), card));
    switch (meeting.source.kind()) {
    case MeetingSource::Kind::breakReminder:
        m_badge = new CapsuleLabel(QStringLiteral("Break"), systemFont(10, Weight::medium), teal(),
                                   withAlpha(teal(), 0.16), card);
        break;
    case MeetingSource::Kind::calendar:
        m_badge = new CapsuleLabel(meeting.source.displayName(), systemFont(10, Weight::medium), secondary(),
                                   withAlpha(secondary(), 0.15 / secondary().alphaF()), card);
        break;
    case MeetingSource::Kind::manual:
        break;
    }
    if (m_badge) {
        m_badge->setMaximumWidth(130);
        titleLine->addWidget(m_badge);
    }
    titleLine->addStretch(1);
    lines->addLayout(titleLine);

    auto *info = new QHBoxLayout;
    info->setSpacing(6);
    const QFont infoFont = systemFont(11);
    m_date = plainLabel(UpcomingSection::meetingDateTimeText(meeting.startTime, now), infoFont, secondary(), card);
    info->addWidget(m_date);
    info->addWidget(plainLabel(QStringLiteral("•"), infoFont, secondary(), card));
    info->addWidget(plainLabel(meeting.reminderRule.displayName(), infoFont, secondary(), card));
    if (meeting.startTime < now) {
        m_past = plainLabel(QStringLiteral("• Past"), infoFont, orange(), card);
        info->addWidget(m_past);
    }
    info->addStretch(1);
    lines->addLayout(info);
    row->addLayout(lines, 1);

    m_preview = symbolButton(AppSymbol::playFill, 11, primary(), QStringLiteral("Preview overlay for this meeting"), card);
    row->addWidget(m_preview);
    connect(m_preview, &QToolButton::clicked, this, [this] { Q_EMIT previewRequested(m_meeting); });
    if (meeting.isManual()) {
        m_delete = symbolButton(AppSymbol::trash, 11, secondary(), QStringLiteral("Delete reminder"), card);
        row->addWidget(m_delete);
        connect(m_delete, &QToolButton::clicked, this, [this] { Q_EMIT deleteRequested(m_meeting.id); });
    }
}

UpcomingSection::UpcomingSection(MeetingStore *store, ReminderScheduler *scheduler, SettingsStore *settingsStore,
                                 std::shared_ptr<const Clock> clock, QWidget *parent)
    : QWidget(parent), m_store(store), m_scheduler(scheduler), m_settingsStore(settingsStore),
      m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(plainLabel(QStringLiteral("Upcoming Meetings"), systemFont(13, Weight::semibold), primary(), this));
    m_count = new CapsuleLabel({}, systemFont(11, Weight::medium), secondary(), opacityOfPrimary(0.08),
                               this);
    header->addWidget(m_count);
    header->addStretch(1);

    m_breaksChip = new QPushButton(QStringLiteral("Breaks"), this);
    m_breaksChip->setFont(systemFont(10.5, Weight::semibold));
    m_breaksChip->setIconSize(QSize(11, 11));
    m_breaksChip->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_breaksChip);
    m_addButton = circleSymbolButton(AppSymbol::plus, 11, primary(), QStringLiteral("New Manual Reminder"), this);
    header->addWidget(m_addButton);
    page->addLayout(header);

    m_empty = new QWidget(this);
    auto *empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(0, 12, 0, 12);
    empty->setSpacing(6);
    QLabel *emptyTitle =
        plainLabel(QStringLiteral("No meetings scheduled"), systemFont(12, Weight::medium), secondary(), m_empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    QLabel *emptyHint =
        plainLabel(upcomingEmptyHint, systemFont(11), secondary(), m_empty);
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyHint->setWordWrap(true);
    empty->addWidget(emptyTitle);
    empty->addWidget(emptyHint);
    page->addWidget(m_empty);

    m_content = new QWidget(this);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(8);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setFixedHeight(scrollHeight);
    page->addWidget(m_scroll);
    page->addWidget(m_content);

    connect(m_breaksChip, &QPushButton::clicked, this, &UpcomingSection::toggleBreaks);
    connect(m_addButton, &QToolButton::clicked, this, &UpcomingSection::composerRequested);
    if (store)
        connect(store, &MeetingStore::meetingsChanged, this, &UpcomingSection::reload);
    if (settingsStore)
        connect(settingsStore, &SettingsStore::settingsChanged, this, &UpcomingSection::reload);
    reload();
}

QList<Meeting> UpcomingSection::displayedMeetings() const
{
    if (!m_store)
        return {};
    const bool showBreaks = m_settingsStore && m_settingsStore->settings().showBreaksInUpcomingList;
    if (showBreaks)
        return m_store->meetings();
    QList<Meeting> shown;
    for (const Meeting &meeting : m_store->meetings())
        if (!meeting.isBreak())
            shown.append(meeting);
    return shown;
}

QString UpcomingSection::meetingDateTimeText(const QDateTime &date, const QDateTime &now)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    const QString time = locale.toString(local.time(), shortTimeFormat(locale));
    if (local.date() == now.toLocalTime().date())
        return time;
    return locale.toString(local.date(), mediumDateFormat(locale)) + QStringLiteral(", ") + time;
}

void UpcomingSection::reload()
{
    const QList<Meeting> meetings = displayedMeetings();
    const QDateTime now = m_clock->now();
    styleBreaksChip();
    m_count->setVisible(!meetings.isEmpty());
    m_count->setText(QString::number(meetings.size()));
    m_empty->setVisible(meetings.isEmpty());

    // A row may be the sender of the change (its delete button): it goes later.
    for (MeetingRow *row : std::as_const(m_rows)) {
        row->hide();
        m_contentLayout->removeWidget(row);
        row->deleteLater();
    }
    m_rows.clear();

    // Up to four rows sit in the page; from five on they scroll.
    const bool scrolls = meetings.size() >= 5;
    QWidget *rowsHost = m_content;
    if (scrolls) {
        if (m_scroll->widget() != m_content) {
            m_scroll->setWidget(m_content);
        }
        rowsHost = m_content;
    } else if (m_scroll->widget() == m_content) {
        m_scroll->takeWidget();
        m_content->setParent(this);
        static_cast<QVBoxLayout *>(layout())->addWidget(m_content);
    }
    m_scroll->setVisible(scrolls);
    m_content->setVisible(!meetings.isEmpty());
    for (const Meeting &meeting : meetings) {
        auto *row = new MeetingRow(meeting, now, rowsHost);
        connect(row, &MeetingRow::previewRequested, this, &UpcomingSection::preview);
        connect(row, &MeetingRow::deleteRequested, this, [this](const QUuid &id) {
            if (m_store)
                m_store->remove(id);
        });
        m_contentLayout->addWidget(row);
        m_rows.append(row);
    }
}

void UpcomingSection::styleBreaksChip()
{
    const bool shown = m_settingsStore && m_settingsStore->settings().showBreaksInUpcomingList;
    const QColor foreground = shown ? teal() : secondary();
    const QColor fill = shown ? withAlpha(teal(), 0.18) : opacityOfPrimary(0.06);
    const QColor stroke = shown ? withAlpha(teal(), 0.45) : QColor(Qt::transparent);
    auto css = [](const QColor &c) {
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
    };
    m_breaksChip->setIcon(appSymbolIcon(AppSymbol::cupAndSaucerFill, foreground, 11));
    m_breaksChip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                                               " border-radius: 10px; padding: 3px 8px; }")
                                    .arg(css(foreground), css(fill), css(stroke)));
    m_breaksChip->setToolTip(shown ? QStringLiteral("Hide breaks from this list")
                                   : QStringLiteral("Show scheduled breaks in this list"));
}

void UpcomingSection::toggleBreaks()
{
    if (!m_settingsStore)
        return;
    m_settingsStore->modifySettings(
        [](AppSettings &settings) { settings.showBreaksInUpcomingList = !settings.showBreaksInUpcomingList; });
}

void UpcomingSection::preview(const Meeting &meeting)
{
    if (onDismissPopover)
        onDismissPopover();
    if (m_scheduler)
        m_scheduler->triggerPreview(meeting);
}

} // namespace velmo
