/*
 * Builds the popover's page and connects its controls to the meeting store, the scheduler, the
 * sync control and the caller's callbacks. Between header and footer either the upcoming list or
 * the composer is visible, and setComposerExpanded() swaps them. Changes that may alter the height
 * are passed on as contentSizeChanged, which TrayPopup answers by fitting its window. Actions that
 * leave the popover go through close(), which calls the dismiss function TrayPopup installs, and
 * TrayPopup runs appear() before it shows the page.
 */
#include "TrayPopupView.h"

#include "ManualReminderComposer.h"
#include "PreviewIntent.h"
#include "SaveFailureLine.h"
#include "TrayPopupStyle.h"
#include "Services/AppUpdater.h"
#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"
#include "SyncControl.h"
#include "UpcomingSection.h"
#include "UpdateBanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

namespace velmo {

using namespace TrayPopupStyle;

namespace {

QPixmap bundleAppIcon()
{
    const QImage image = QImageReader(TrayPopupView::appIconPath()).read();
    if (image.isNull())
        return {};
    // 80 pixels at a ratio of 2 fill the 40x40 label in makeHeader() and stay sharp on a scaled
    // screen. The proportions are kept: a 512x256 picture becomes 80x40 pixels, or 40x20 logical
    // ones, and the label centres it.
    QImage scaled = image.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(2);
    return QPixmap::fromImage(scaled);
}

} // namespace

// The store, the sync control and the updater may each be null; the connections and click handlers
// test for that. A null clock is replaced by the system clock, and the list and the composer share
// that one clock with this view, so a test clock governs all three.
TrayPopupView::TrayPopupView(MeetingStore *store, ReminderScheduler *scheduler, SyncControl *syncCoordinator,
                                       AppUpdater *appUpdater, std::function<void()> onOpenSettings,
                                       std::function<void()> onQuit, std::shared_ptr<const Clock> clock,
                                       QWidget *parent)
    : QWidget(parent), m_store(store), m_scheduler(scheduler), m_sync(syncCoordinator), m_updater(appUpdater),
      m_onOpenSettings(std::move(onOpenSettings)), m_onQuit(std::move(onQuit)),
      m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
    setFixedWidth(width);
    setStyleSheet(TrayPopupStyle::styleSheet());
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(14);

    body->addWidget(makeHeader());
    body->addWidget(new Divider(0.45, this));
    m_banner = new UpdateBanner(appUpdater, [this] {
        close();
        if (m_onOpenSettings)
            m_onOpenSettings();
    }, this);
    body->addWidget(m_banner);
    m_saveFailure = new SaveFailureLine(store, syncCoordinator ? syncCoordinator->settingsStore() : nullptr, this);
    body->addWidget(m_saveFailure);
    connect(m_saveFailure, &SaveFailureLine::changed, this, &TrayPopupView::contentSizeChanged);

    m_upcoming = new UpcomingSection(store, scheduler, syncCoordinator ? syncCoordinator->settingsStore() : nullptr,
                                     m_clock, this);
    m_upcoming->onDismissPopover = [this] { close(); };
    m_composer = new ManualReminderComposer(store, m_clock, this);
    // The list is the page shown first. Both pages stay in the layout, where a hidden widget takes
    // up no room.
    m_composer->hide();
    body->addWidget(m_upcoming);
    body->addWidget(m_composer);

    body->addWidget(new Divider(0.45, this));
    body->addWidget(makeFooter());

    // Each page only asks for the switch; the swap itself is made here, so the flag, the
    // visibility and the size signal stay in step.
    connect(m_upcoming, &UpcomingSection::composerRequested, this, [this] { setComposerExpanded(true); });
    connect(m_composer, &ManualReminderComposer::closeRequested, this, [this] { setComposerExpanded(false); });
    if (store)
        connect(store, &MeetingStore::meetingsChanged, this, &TrayPopupView::contentSizeChanged);
    if (appUpdater)
        connect(appUpdater, &AppUpdater::statusChanged, this, &TrayPopupView::contentSizeChanged);
}

QWidget *TrayPopupView::makeHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    m_appIcon = new QLabel(header);
    m_appIcon->setFixedSize(40, 40);
    m_appIcon->setAlignment(Qt::AlignCenter);
    const QPixmap icon = bundleAppIcon();
    // An icon file that is missing or unreadable gives a null pixmap, and the bell symbol takes
    // its place. The object name records which of the two is in use.
    if (!icon.isNull()) {
        m_appIcon->setPixmap(icon);
        m_appIcon->setObjectName(QStringLiteral("AppIcon"));
    } else {
        m_appIcon->setPixmap(appSymbolIcon(AppSymbol::bellBadgeFill, accent(), 24).pixmap(24, 24));
        m_appIcon->setObjectName(QStringLiteral("bell.badge.fill"));
    }
    row->addWidget(m_appIcon);
    row->addWidget(plainLabel(QStringLiteral("Velmo"), roundedFont(16, Weight::bold), primary(), header));
    row->addStretch(1);

    m_previewButton = textButton(QStringLiteral("Preview"), ButtonLook::bordered, 11.5, header);
    m_testButton = textButton(QStringLiteral("Test in 5s"), ButtonLook::prominent, 11.5, header);
    QToolButton *settings =
        symbolButton(AppSymbol::gearshape, 15, secondary(), QStringLiteral("Calendar & Sync Settings"), header);
    m_settingsButton = settings;
    row->addWidget(m_previewButton);
    row->addWidget(m_testButton);
    row->addWidget(settings);

    // The popover is dismissed first, so that it does not stand open together with the sample
    // overlay.
    connect(m_previewButton, &QPushButton::clicked, this, [this] {
        close();
        if (m_scheduler)
            m_scheduler->triggerSampleOverlay(60);
    });
    // These callbacks announce and withdraw a preview before any click. The 60 must match the
    // value the click passes to triggerSampleOverlay(), or the scheduler would expect a different
    // sample from the one requested.
    PreviewIntent::watch(
        m_previewButton,
        [scheduler = m_scheduler] {
            if (scheduler)
                scheduler->expectSampleOverlay(60);
        },
        [scheduler = m_scheduler] {
            if (scheduler)
                scheduler->stopExpectingPreview();
        });
    connect(m_testButton, &QPushButton::clicked, this, &TrayPopupView::scheduleQuickFiveSecondTest);
    connect(settings, &QToolButton::clicked, this, [this] {
        close();
        if (m_onOpenSettings)
            m_onOpenSettings();
    });
    return header;
}

QWidget *TrayPopupView::makeFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_clearPastButton = textButton(QStringLiteral("Clear Past"), ButtonLook::borderless, 12, footer);
    m_syncButton = textButton(QStringLiteral("Sync"), ButtonLook::borderless, 12, footer);
    m_syncButton->setIcon(appSymbolIcon(AppSymbol::arrowTriangle2Circlepath, secondary(), 12));
    m_syncButton->setIconSize(QSize(12, 12));
    m_quitButton = textButton(QStringLiteral("Quit"), ButtonLook::borderless, 12, footer);
    row->addWidget(m_clearPastButton);
    row->addWidget(m_syncButton);
    row->addStretch(1);
    row->addWidget(m_quitButton);

    connect(m_clearPastButton, &QPushButton::clicked, this, [this] {
        // The time handed to the store lies five minutes back: at 10:00 it is 9:55.
        if (m_store)
            m_store->clearPast(m_clock->now().addSecs(-300));
    });
    connect(m_syncButton, &QPushButton::clicked, this, [this] {
        // Tested again at the click, because the button is disabled only once isSyncingChanged has
        // arrived.
        if (m_sync && !m_sync->isSyncing())
            m_sync->syncNow();
    });
    connect(m_quitButton, &QPushButton::clicked, this, [this] {
        if (m_onQuit)
            m_onQuit();
    });
    if (m_sync)
        connect(m_sync, &SyncControl::isSyncingChanged, this, &TrayPopupView::refreshSyncButton);
    // The signal reports changes only, so this call sets the first state, in case a sync is
    // already running. It needs m_syncButton to exist.
    refreshSyncButton();
    return footer;
}

QString TrayPopupView::appIconPath()
{
    // The path starts from the program's own directory, not the working directory, so it holds
    // however Velmo is started.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../Resources/AppIcon.png"));
}

void TrayPopupView::refreshSyncButton()
{
    // Without a sync control this is false, and the button keeps its idle text.
    const bool syncing = m_sync && m_sync->isSyncing();
    m_syncButton->setText(syncing ? QStringLiteral("Syncing...") : QStringLiteral("Sync"));
    m_syncButton->setEnabled(!syncing);
}

void TrayPopupView::appear()
{
    // The composer is refreshed even while hidden, because setComposerExpanded() shows it without
    // calling appear().
    m_composer->appear();
    // A page behind the composer takes in its changes when it comes back.
    if (!m_composerExpanded)
        m_upcoming->appear();
}

void TrayPopupView::setComposerExpanded(bool expanded)
{
    // A repeated request ends here; otherwise it would start the fade again and resize the window
    // for nothing.
    if (expanded == m_composerExpanded)
        return;
    m_composerExpanded = expanded;
    // The list is hidden or shown before the composer changes, and the size signal waits until
    // both are settled, so the host measures the page that stays.
    m_upcoming->setVisible(!expanded);
    m_composer->setVisible(expanded);
    fadeIn(expanded ? static_cast<QWidget *>(m_composer) : m_upcoming);
    // The focus is set after setVisible(), since a hidden field cannot take it at once.
    if (expanded)
        m_composer->titleField()->setFocus();
    Q_EMIT contentSizeChanged();
}

void TrayPopupView::fadeIn(QWidget *page)
{
    // The page that comes fades in; the effect goes once it is opaque, so
    // the page draws directly again.
    auto *effect = new QGraphicsOpacityEffect(page);
    // Starts transparent, so the page cannot flash at full strength before the first step of the
    // animation.
    effect->setOpacity(0);
    // The page takes ownership of the effect and deletes the one it had. The animation is a child
    // of its effect, so a new fade on the same page also ends the old one.
    page->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(pageFadeMilliseconds);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QPropertyAnimation::finished, page, [page, effect] {
        // Only the effect this fade installed is removed; one that has replaced it stays.
        if (page->graphicsEffect() == effect)
            page->setGraphicsEffect(nullptr);
    });
    animation->start();
}

// Adds a real meeting to the store instead of calling the overlay directly, so the test takes the
// way of any stored meeting. Pressed at 10:00:00, it starts at 10:00:05 and ends at 10:30:05, as
// 1805 seconds are 30 minutes and 5 seconds. Each press makes a new id, so repeated tests do not
// share one.
void TrayPopupView::scheduleQuickFiveSecondTest()
{
    if (m_store) {
        Meeting meeting;
        meeting.id = QUuid::createUuid();
        meeting.title = QStringLiteral("Fullscreen Overlay Test");
        meeting.startTime = m_clock->now().addSecs(5);
        meeting.endTime = m_clock->now().addSecs(1805);
        meeting.locationOrLink = QStringLiteral("https://meet.google.com");
        meeting.notes = QStringLiteral("Switch to any fullscreen app — this overlay appears on top.");
        meeting.reminderRule = ReminderRule::atStart();
        meeting.source = MeetingSource::manual();
        m_store->add(meeting);
    }
    close();
}

// Hides QWidget::close(), so a plain close() in this class asks the host to dismiss the popover
// and does not close this child widget alone. Until a host sets dismiss, it does nothing; calling
// an empty std::function would throw.
void TrayPopupView::close()
{
    if (dismiss)
        dismiss();
}

} // namespace velmo
