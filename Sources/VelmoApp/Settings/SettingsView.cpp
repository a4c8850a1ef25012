/*
 * Builds the settings window's content, a sidebar beside a scrolling detail pane, and keeps it in
 * step with the stores, the sync coordinator and the updater. Their change signals lead to one
 * full `refresh`, which reads the current values again instead of relying on what a signal
 * carries. The three tab pages exist from the start and share one scroll area; choosing a tab only
 * changes which is visible. The view state is shared with the sidebar and some of the cards, so it
 * has to be changed before a refresh. A timer that runs only while the view is shown keeps the
 * elapsed sync time current.
 */
#include "Settings/SettingsView.h"

#include "Models/AppSettings.h"
#include "Platform/UrlOpener.h"
#include "Services/AppUpdater.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/MeetingStore.h"
#include "Services/SettingsStore.h"
#include "Settings/BreaksTab.h"
#include "Settings/CalendarsTab.h"
#include "Settings/CharacterAvatarThumbnail.h"
#include "Services/DetachedTask.h"
#include "Settings/ErrorBanner.h"
#include "Settings/GeneralTab.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsSidebar.h"
#include "Settings/SettingsStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmo {

namespace {

class VerticalRule : public QWidget {
public:
    explicit VerticalRule(QWidget *parent) : QWidget(parent) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), SettingsStyle::ink(0.08));
    }
};

// The detail pane's background.
class DetailPane : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), SettingsStyle::detailBackground());
    }
};

// The name is used as given; a caller that needs a plural picks it, as the days do below.
QString unit(qint64 n, const char *name)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(name));
}

} // namespace

// Shows at most two neighbouring units and cuts off the rest without rounding: 90 gives "1 min, 30
// sec", 3725 gives "1 hr, 2 min" and 90000 gives "1 day, 1 hr". A second unit of zero is left out,
// so 7200 gives "2 hr".
QString relativeElapsedText(qint64 seconds)
{
    // A sync date ahead of the clock, for instance after the clock was set back, would give a
    // negative span; it shows as "0 sec".
    seconds = std::max<qint64>(0, seconds);
    if (seconds < 60)
        return unit(seconds, "sec");
    if (seconds < 3600) {
        const qint64 s = seconds % 60;
        return s == 0 ? unit(seconds / 60, "min") : unit(seconds / 60, "min") + QStringLiteral(", ") + unit(s, "sec");
    }
    if (seconds < 86400) {
        const qint64 m = (seconds % 3600) / 60;
        return m == 0 ? unit(seconds / 3600, "hr") : unit(seconds / 3600, "hr") + QStringLiteral(", ") + unit(m, "min");
    }
    const qint64 days = seconds / 86400;
    const qint64 h = (seconds % 86400) / 3600;
    const QString dayText = unit(days, days == 1 ? "day" : "days");
    return h == 0 ? dayText : dayText + QStringLiteral(", ") + unit(h, "hr");
}

SettingsView::SettingsView(CalendarSyncCoordinator &coordinator, AppUpdater &updater, SettingsPreviews previews,
                           Environment environment, QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator), m_updater(updater), m_previews(std::move(previews)),
      m_environment(std::move(environment))
{
    // The defaults must be in place before `buildDetailPane`, which dereferences the URL opener
    // and the pictures and hands on the clock.
    if (!m_environment.clock)
        m_environment.clock = std::make_shared<SystemClock>();
    if (!m_environment.urlOpener)
        m_environment.urlOpener = std::make_shared<DesktopUrlOpener>();
    if (!m_environment.pictures)
        m_environment.pictures = &AvatarPictures::shared();

    // A click on empty space moves the focus here, out of the field being edited, while the Tab
    // key passes over the view itself.
    setFocusPolicy(Qt::ClickFocus);
    setPalette(SettingsStyle::palette());
    setStyleSheet(SettingsStyle::styleSheet());
    setMinimumSize(660, 460);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_sidebar = new SettingsSidebar(m_state, this);
    layout->addWidget(m_sidebar);
    layout->addWidget(new VerticalRule(this));
    layout->addWidget(buildDetailPane(), 1);

    // The style sheet gives fields the application's palette back; they take
    // the window's, placeholder colour included.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->setPalette(SettingsStyle::palette());

    connect(m_sidebar, &SettingsSidebar::tabClicked, this, &SettingsView::selectTab);

    SettingsStore *store = m_coordinator.settingsStore().get();
    connect(store, &SettingsStore::settingsChanged, this, &SettingsView::refresh);
    connect(store, &SettingsStore::saveErrorChanged, this, &SettingsView::refresh);
    connect(m_coordinator.meetingStore().get(), &MeetingStore::scheduledBreaksChanged, this, &SettingsView::refresh);
    connect(m_coordinator.meetingStore().get(), &MeetingStore::saveErrorChanged, this, &SettingsView::refresh);
    // One loop can connect them all because these signals share a single member function type; a
    // signal with other parameters needs its own `connect`.
    for (auto signal : {&CalendarSyncCoordinator::isSyncingChanged, &CalendarSyncCoordinator::isSigningInGoogleChanged,
                        &CalendarSyncCoordinator::lastSyncDateChanged, &CalendarSyncCoordinator::lastErrorChanged,
                        &CalendarSyncCoordinator::systemCalendarsChanged,
                        &CalendarSyncCoordinator::googleCalendarsChanged,
                        &CalendarSyncCoordinator::googleAccountsChanged,
                        &CalendarSyncCoordinator::systemCalendarAccessChanged,
                        &CalendarSyncCoordinator::isGoogleConnectedChanged})
        connect(&m_coordinator, signal, this, &SettingsView::refresh);
    connect(&m_updater, &AppUpdater::statusChanged, this, &SettingsView::refresh);

    // Only the interval is set here; `showEvent` starts the timer. Each tick renews just the
    // status text, which ages every second, and spares the pages a full refresh.
    m_statusTicker.setInterval(1000);
    connect(&m_statusTicker, &QTimer::timeout, this, &SettingsView::refreshSyncStatus);
    // Comes last because it touches the sidebar, the header, the banner and every page, all of
    // which must exist by then.
    refresh();
}

SettingsView::~SettingsView() = default;

// Creates the header with the sync button above one scroll area that holds the banner and all
// three pages. It sets the member pointers that `refresh` and `selectTab` use without a null
// check, so it has to run before either.
QWidget *SettingsView::buildDetailPane()
{
    auto *pane = new DetailPane(this);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(pane);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(24, 16, 24, 12);
    headerLayout->setSpacing(12);
    m_headerTitle = SettingsStyle::label({}, SettingsStyle::font(16, SettingsStyle::Weight::semibold),
                                         SettingsStyle::primary(), header);
    headerLayout->addWidget(m_headerTitle);
    headerLayout->addStretch(1);
    m_syncNow = new SettingsButton(QStringLiteral("Sync Now"), SettingsButton::Kind::bordered,
                                   SettingsButton::Size::small, header);
    m_syncNow->setSymbol(SettingsSymbol::arrowTriangle2Circlepath, 11.5);
    headerLayout->addWidget(m_syncNow);
    // `refreshHeader` disables the button while the coordinator reports a sync, so a click can't
    // start another one during that time.
    connect(m_syncNow, &QAbstractButton::clicked, this, [this] { startDetached(m_coordinator.syncNow()); });
    layout->addWidget(header);

    m_scroll = new QScrollArea(pane);
    // The content follows the width of the viewport. With the horizontal scroll bar switched off,
    // anything wider could not be reached.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the controls inside; the pane itself shows no focus.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has no parent yet; `setWidget` below makes the scroll area its owner. The layout is
    // installed before that call, as `QScrollArea` expects.
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(24, 4, 24, 26);
    contentLayout->setSpacing(20);
    m_banner = new ErrorBanner(content);
    contentLayout->addWidget(m_banner);
    // Created ahead of the general page because that page receives it. The view keeps its own
    // pointer so that `refresh` can update the card directly.
    m_updates = new UpdatesCard(m_updater, *m_coordinator.settingsStore(), m_state,
                                m_environment.clock);
    m_general = new GeneralTab(m_coordinator, m_previews, *m_environment.pictures, m_updates, content);
    m_calendars = new CalendarsTab(m_coordinator, m_state, *m_environment.urlOpener, content);
    m_breaks = new BreaksTab(m_coordinator, m_previews, m_environment.clock, content);
    contentLayout->addWidget(m_general);
    contentLayout->addWidget(m_calendars);
    contentLayout->addWidget(m_breaks);
    contentLayout->addStretch(1);
    m_scroll->setWidget(content);
    // setWidget turns the content's background filling on: the pane's own
    // colour shows through instead of the palette's window colour.
    content->setAutoFillBackground(false);
    layout->addWidget(m_scroll, 1);
    return pane;
}

// Choosing the tab already shown does nothing, so its scroll position is kept.
void SettingsView::selectTab(SettingsTab tab)
{
    if (m_state.selectedTab == tab)
        return;
    m_state.selectedTab = tab;
    refresh();
    // All pages share the scroll area, so a new page would otherwise open at the offset of the
    // last one.
    m_scroll->verticalScrollBar()->setValue(0);
}

// Takes over the selected tab and the opened disclosures but not the hovered tab, which depends on
// where the pointer is now. The flags are written first so that the refresh already sees them.
// That refresh happens on either path: directly if the tab stays the same, else within
// `selectTab`, which also scrolls to the top.
void SettingsView::restoreState(const SettingsViewState &state)
{
    const SettingsTab tab = state.selectedTab;
    m_state.showGoogleSetupGuide = state.showGoogleSetupGuide;
    m_state.showCustomOAuth = state.showCustomOAuth;
    m_state.showCustomUpdateFeed = state.showCustomUpdateFeed;
    if (m_state.selectedTab == tab)
        refresh();
    else
        selectTab(tab);
}

// A running sync takes precedence over the date of the last one, and "Ready" stands for no sync
// date yet. With a date 90 seconds back the text is "Synced 1 min, 30 sec ago".
void SettingsView::refreshSyncStatus()
{
    QString status;
    if (m_coordinator.isSyncing())
        status = QStringLiteral("Syncing\u2026");
    else if (!m_coordinator.lastSyncDate())
        status = QStringLiteral("Ready");
    else
        status = QStringLiteral("Synced ") +
                 relativeElapsedText(m_coordinator.lastSyncDate()->secsTo(m_environment.clock->now())) +
                 QStringLiteral(" ago");
    m_sidebar->setSyncStatus(status);
}

void SettingsView::refreshSidebar()
{
    refreshSyncStatus();
    m_sidebar->refreshRows();
    const AppSettings &settings = m_coordinator.settingsStore()->settings();
    // The system calendar counts as one source however many calendars it holds: two Google
    // accounts with it enabled show 3. At zero the badge disappears instead of showing a 0.
    const qint64 sources = m_coordinator.googleAccounts().size() + (settings.systemCalendarEnabled ? 1 : 0);
    m_sidebar->setBadge(SettingsTab::calendars, sources > 0 ? SidebarBadge::number(sources) : SidebarBadge::none());
    m_sidebar->setVersionText(QStringLiteral("Velmo v") + m_updater.currentVersion().shortString());
    m_sidebar->setBadge(SettingsTab::general, m_updater.status().availableRelease() ? SidebarBadge::accentDot()
                                                                                     : SidebarBadge::none());
    m_sidebar->setBadge(SettingsTab::breaks,
                        settings.breakSettings.enabled ? SidebarBadge::greenDot() : SidebarBadge::none());
}

void SettingsView::refreshHeader()
{
    const SettingsTab tab = m_state.selectedTab;
    m_headerTitle->setText(title(tab));
    m_syncNow->setVisible(tab != SettingsTab::breaks);
    const bool syncing = m_coordinator.isSyncing();
    m_syncNow->setEnabled(!syncing);
    m_syncNow->setBusy(syncing);
    m_syncNow->setTitle(syncing ? QStringLiteral("Syncing\u2026") : QStringLiteral("Sync Now"));
    // A failed save concerns every page; the sync's error the sources' pages.
    QStringList lines;
    // The settings store's failure comes before the meeting store's, and each gets its own line in
    // the banner.
    for (const QString &failure : {m_coordinator.settingsStore()->saveError(), m_coordinator.meetingStore()->saveError()})
        if (!failure.isEmpty())
            lines << failure;
    const std::optional<QString> &error = m_coordinator.lastError();
    if (error && !error->isEmpty() && tab != SettingsTab::breaks)
        lines << *error;
    // The text is replaced only when there is something to show; otherwise the banner is just
    // hidden.
    if (!lines.isEmpty())
        m_banner->setText(lines.join(QLatin1Char('\n')));
    m_banner->setVisible(!lines.isEmpty());
}

// Brings everything up to date from the current state and can be called at any time after
// construction. Hidden pages are refreshed too, so a page is already current when its tab is
// chosen.
void SettingsView::refresh()
{
    refreshSidebar();
    refreshHeader();
    const SettingsTab tab = m_state.selectedTab;
    m_general->setVisible(tab == SettingsTab::general);
    m_calendars->setVisible(tab == SettingsTab::calendars);
    m_breaks->setVisible(tab == SettingsTab::breaks);
    m_general->refresh();
    m_calendars->refresh();
    m_breaks->refresh();
    m_updates->refresh();
}

void SettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window opens with the focus on itself, so that no control wears a
    // focus ring before the keyboard moves there.
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
    // Requested before the refresh so that whatever it changes at once is included; later changes
    // arrive through the coordinator's signals.
    m_coordinator.refreshConnectionMetadata();
    refresh();
    m_statusTicker.start();
}

void SettingsView::hideEvent(QHideEvent *event)
{
    // Nobody sees the elapsed time while the view is hidden, and `showEvent` brings the text up to
    // date before the timer runs again.
    m_statusTicker.stop();
    QWidget::hideEvent(event);
}

} // namespace velmo
