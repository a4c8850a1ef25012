/*
 * Builds the page with its header, empty hint and list, and fills it from the stores. A store
 * signal marks the page stale; it is read again at once if visible, otherwise when it is next
 * shown. Reading passes the meetings to the model and then sets the count, the breaks chip and
 * which of hint or list is visible. Clicks do not edit the rows here: they go to the stores or the
 * scheduler, and the rows follow when a store signals a change.
 */
#include "UpcomingSection.h"

#include "TrayPopupStyle.h"
#include "UpcomingListModel.h"
#include "UpcomingListView.h"
#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"
#include "Services/SettingsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmo {

using namespace TrayPopupStyle;

namespace {

// Divides by the primary colour's own alpha before handing the value to withAlpha(): at an alpha
// of 0.8, a wanted 0.08 is passed as 0.1. The primary colour must not be fully transparent, or
// this divides by zero.
QColor opacityOfPrimary(double opacity)
{
    return withAlpha(primary(), opacity / primary().alphaF());
}

} // namespace

// Without a clock the system's is used. The stores and the scheduler may be null or be destroyed
// earlier than the page: they are held in QPointers, which then turn null, and each use checks
// them first.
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

    m_model = new UpcomingListModel(this);
    m_list = new UpcomingListView(m_model, m_clock, scrollHeight, this);
    // Starts hidden with the empty hint in its place, until the first reload() knows the count.
    m_list->hide();
    page->addWidget(m_list);

    connect(m_breaksChip, &QPushButton::clicked, this, &UpcomingSection::toggleBreaks);
    connect(m_addButton, &QToolButton::clicked, this, &UpcomingSection::composerRequested);
    connect(m_list, &UpcomingListView::previewRequested, this, &UpcomingSection::preview);
    connect(m_list, &UpcomingListView::previewLikely, this, [this](const Meeting &meeting) {
        if (m_scheduler)
            m_scheduler->expectPreview(meeting);
    });
    connect(m_list, &UpcomingListView::previewNoLongerLikely, this, [this] {
        if (m_scheduler)
            m_scheduler->stopExpectingPreview();
    });
    // The id belongs to the copy that the list's trigger() holds, so it stays valid even if the
    // removal resets the model before this returns.
    connect(m_list, &UpcomingListView::deleteRequested, this, [this](const QUuid &id) {
        if (m_store)
            m_store->remove(id);
    });
    if (store)
        connect(store, &MeetingStore::meetingsChanged, this, &UpcomingSection::storesChanged);
    if (settingsStore)
        connect(settingsStore, &SettingsStore::settingsChanged, this, &UpcomingSection::storesChanged);
    // Nothing is read before the page first shows.
    styleBreaksChip();
}

// isVisible() is also false while the window around the page is hidden. Ten changes in that time
// set the flag ten times but cost one read.
void UpcomingSection::storesChanged()
{
    m_stale = true;
    if (isVisible())
        reload();
}

void UpcomingSection::appear()
{
    if (m_stale)
        reload();
    else
        m_list->viewport()->update();
}

// Covers the page coming back without appear() being called. Whichever of the two runs first
// clears the flag, so the other does not read the list again.
void UpcomingSection::showEvent(QShowEvent *event)
{
    if (m_stale)
        reload();
    QWidget::showEvent(event);
}

int UpcomingSection::rowCount() const
{
    return m_model->rowCount();
}

// The row must exist. The reference holds until the next reload().
const Meeting &UpcomingSection::rowMeeting(int row) const
{
    return m_model->meeting(row);
}

MeetingRowLook UpcomingSection::rowLook(int row) const
{
    return MeetingRowLook::of(m_model->meeting(row), m_clock->now());
}

// Reads the store directly and not the model, so while the page is stale this can differ from
// rowCount() and the rows on screen.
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

// Both moments are turned into local time before their days are compared. At UTC+2, 22:30 UTC on
// the 1st and 05:00 UTC on the 2nd are both on the 2nd, so the time stands alone although the UTC
// dates differ.
QString UpcomingSection::meetingDateTimeText(const QDateTime &date, const QDateTime &now)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    const QString time = locale.toString(local.time(), shortTimeFormat(locale));
    if (local.date() == now.toLocalTime().date())
        return time;
    return locale.toString(local.date(), mediumDateFormat(locale)) + QStringLiteral(", ") + time;
}

// A missing store gives an empty list, and missing settings hide the breaks. Three entries with
// one hidden break give a count of 2. The count is taken after the model is filled, and exactly
// one of hint and list ends up shown.
void UpcomingSection::reload()
{
    m_stale = false;
    const bool showBreaks = m_settingsStore && m_settingsStore->settings().showBreaksInUpcomingList;
    m_model->setMeetings(m_store ? m_store->meetings() : QList<Meeting>(), showBreaks);
    const int count = m_model->rowCount();
    styleBreaksChip();
    m_count->setVisible(count > 0);
    m_count->setText(QString::number(count));
    m_empty->setVisible(count == 0);
    m_list->setVisible(count > 0);
}

// Reads the setting anew on each call, so the chip keeps no state of its own that could drift from
// the store.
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

// Changes only the stored setting. The chip and the rows follow through settingsChanged and
// storesChanged().
void UpcomingSection::toggleBreaks()
{
    if (!m_settingsStore)
        return;
    m_settingsStore->modifySettings(
        [](AppSettings &settings) { settings.showBreaksInUpcomingList = !settings.showBreaksInUpcomingList; });
}

// The order matters: if dismissing hides the list at once, its hideEvent() reports the preview as
// no longer likely, and that has to reach the scheduler before the real preview is triggered. The
// meeting is trigger()'s copy, so it outlives a reset in between.
void UpcomingSection::preview(const Meeting &meeting)
{
    if (onDismissPopover)
        onDismissPopover();
    if (m_scheduler)
        m_scheduler->triggerPreview(meeting);
}

} // namespace velmo
