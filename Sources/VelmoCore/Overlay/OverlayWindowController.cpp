#include "Overlay/OverlayWindowController.h"

#include "Overlay/OverlayPanel.h"
#include "Overlay/ReminderOverlayView.h"
#include "Platform/DelayScheduler.h"
#include "Platform/GlobalEscapeMonitor.h"
#include "Platform/UrlOpener.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <malloc.h>

namespace velmo {

namespace {

QWidget *defaultContent(OverlayPresentationState *state, std::function<void()> onDismiss,
                        std::function<void(double)> onSnooze, std::function<void(const QUrl &)> onJoin)
{
    return new ReminderOverlayView(state, std::move(onDismiss), std::move(onSnooze), std::move(onJoin));
}

// A window that appears is mapped on top of the stack; one that is already up
// (a replaced overlay, or one that was hiding) is raised again.
void bringToFront(QWidget *panel)
{
    if (panel->isVisible())
        panel->raise();
    else
        panel->show();
}

bool isEscape(const QEvent *event)
{
    return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

} // namespace

OverlayWindowController::OverlayWindowController(const OverlayConfiguration &configuration, QObject *parent)
    : OverlayWindowController(configuration, Services{}, parent)
{
}

OverlayWindowController::OverlayWindowController(const OverlayConfiguration &configuration, Services services,
                                                 QObject *parent)
    : QObject(parent)
    , m_state(new OverlayPresentationState(configuration, this))
    , m_services(std::move(services))
{
    if (!m_services.urlOpener)
        m_services.urlOpener = std::make_shared<DesktopUrlOpener>();
    if (!m_services.delays)
        m_services.delays = std::make_shared<SystemDelayScheduler>();
    if (!m_services.globalEscapeMonitor)
        m_services.globalEscapeMonitor = std::make_unique<GlobalEscapeMonitor>();
    if (!m_services.contentFactory)
        m_services.contentFactory = defaultContent;

    connect(m_services.globalEscapeMonitor.get(), &GlobalEscapeMonitor::escapePressed, this,
            &OverlayWindowController::onGlobalEscape);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &OverlayWindowController::onScreenAdded);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &OverlayWindowController::onScreenRemoved);
}

OverlayWindowController::~OverlayWindowController()
{
    removeKeyMonitors();
    m_hideWorkItem.reset();
    m_autoDismissTask.reset();
    // The owner may let go from inside a button's callback.
    removePanels();
}

void OverlayWindowController::updateConfiguration(const OverlayConfiguration &configuration)
{
    m_state->setConfiguration(configuration);
}

OverlayWindowController::Pick OverlayWindowController::pickStyle(const ReminderEvent &event) const
{
    if (const std::optional<OverlayAnimationStyle> fixed = m_state->configuration().overrideStyle)
        return {*fixed, std::nullopt};
    const CharacterTheme theme = m_state->configuration().characterTheme;
    if (theme != CharacterTheme::random)
        return {resolvedAnimationStyle(theme, event), std::nullopt};
    const CharacterTheme character = pickRandomCharacter(m_lastRandomCharacter);
    return {resolvedAnimationStyle(character, event), character};
}

bool OverlayWindowController::fits(const Pick &pick, const ReminderEvent &event) const
{
    const OverlayConfiguration &configuration = m_state->configuration();
    if (configuration.overrideStyle)
        return *configuration.overrideStyle == pick.style;
    if (configuration.characterTheme == CharacterTheme::random && !pick.randomCharacter)
        return false;
    return resolvedAnimationStyle(configuration.characterTheme, event, pick.randomCharacter) == pick.style;
}

bool OverlayWindowController::isPreparedFor(const ReminderEvent &event) const
{
    if (!m_prepared || m_prepared->configuration != m_state->configuration())
        return false;
    if (m_prepared->eventID == event.id())
        return true;
    return m_prepared->forPreview && event.isPreview() && fits(m_prepared->pick, event);
}

void OverlayWindowController::prepare(const ReminderEvent &event, double releaseAfterSeconds)
{
    if (m_showing || m_hideWorkItem)
        return;
    if (m_prepared && m_prepared->eventID == event.id() && m_prepared->configuration == m_state->configuration()
        && panelsMatchScreens())
        return;
    prepareFor(event, pickStyle(event), false, releaseAfterSeconds);
}

void OverlayWindowController::preparePreview(const ReminderEvent &sample, double releaseAfterSeconds)
{
    if (m_showing || m_hideWorkItem)
        return;
    // A reminder about to come due keeps its panels; a preview clicked in
    // the meantime is built at the click, as without any preparation.
    if (m_prepared && !m_prepared->forPreview)
        return;
    if (isPreparedFor(sample) && panelsMatchScreens()) {
        scheduleRelease(releaseAfterSeconds);
        return;
    }
    prepareFor(sample, pickStyle(sample), true, releaseAfterSeconds);
}

void OverlayWindowController::releasePreparedPreview(double afterSeconds)
{
    if (isPreviewPrepared())
        scheduleRelease(afterSeconds);
}

void OverlayWindowController::prepareFor(const ReminderEvent &event, const Pick &pick, bool forPreview,
                                         double releaseAfterSeconds)
{
    m_prepared = Prepared{event.id(), pick, m_state->configuration(), forPreview};
    // The views build the scene for the event in its hidden pose, and the
    // panels are mapped aside with it: at the moment, showing is one move.
    m_state->setPresented(false);
    m_state->setActiveStyle(pick.style);
    m_state->setEvent(event);
    if (!panelsMatchScreens())
        rebuildPanels();
    for (OverlayPanel *panel : std::as_const(m_panels)) {
        panel->placeOn(panel->targetScreen());
        // The native window and its backing store now, so that showing is
        // only mapping it.
        panel->winId();
        if (QBackingStore *store = panel->backingStore())
            store->resize(panel->size());
        // One frame drawn offscreen fills the scene's caches (layouts, fonts,
        // still layers) ahead of the moment.
        if (QWidget *content = panel->content()) {
            QImage frame(panel->size() * panel->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(panel->devicePixelRatioF());
            frame.fill(Qt::transparent);
            QPainter painter(&frame);
            content->render(&painter);
        }
        panel->mapAside();
    }
    scheduleRelease(releaseAfterSeconds);
}

void OverlayWindowController::scheduleRelease(double afterSeconds)
{
    QPointer<OverlayWindowController> self(this);
    m_preparedRelease = m_services.delays->schedule(afterSeconds, [self] {
        if (!self || self->m_showing || self->m_hideWorkItem)
            return;
        self->m_prepared.reset();
        self->m_state->setEvent(std::nullopt);
        self->m_state->setActiveStyle(std::nullopt);
        self->releasePanels();
    });
}

std::optional<QString> OverlayWindowController::preparedEventID() const
{
    if (!m_prepared)
        return std::nullopt;
    return m_prepared->eventID;
}

void OverlayWindowController::show(const ReminderEvent &event)
{
    // An open popup (the tray popover, a menu) takes the next click only to
    // close itself: it goes first, so the first click reaches the overlay.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        if (!popup->close())
            break;
    }
    m_hideWorkItem.reset();
    m_autoDismissTask.reset();

    // What was prepared for this very event (or for a preview like it)
    // keeps its pick, unless the configuration changed since.
    const bool prepared = isPreparedFor(event);
    const Pick pick = prepared ? m_prepared->pick : pickStyle(event);
    const OverlayAnimationStyle style = pick.style;
    if (pick.randomCharacter)
        m_lastRandomCharacter = pick.randomCharacter;
    m_prepared.reset();
    m_preparedRelease.reset();
    // The style goes in before the event: with no active style yet, the root
    // views would otherwise build a scene for a style of their own choosing
    // (under `random` a random one) only to replace it a moment later.
    m_state->setActiveStyle(style);
    m_state->setEvent(event);

    if (!panelsMatchScreens())
        rebuildPanels();
    for (OverlayPanel *panel : std::as_const(m_panels))
        panel->placeOn(panel->targetScreen());
    for (OverlayPanel *panel : std::as_const(m_panels))
        bringToFront(panel);
    m_showing = true;
    installKeyMonitors();

    // The views see the panels appear in their hidden pose and animate in on
    // the next turn, also when one overlay replaces another.
    m_state->setPresented(false);
    const quint64 generation = ++m_showingGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_showingGeneration)
                m_state->setPresented(true);
        },
        Qt::QueuedConnection);

    const std::optional<double> autoDismiss = m_state->configuration().autoDismissSeconds;
    if (autoDismiss && *autoDismiss > 0) {
        QPointer<OverlayWindowController> self(this);
        m_autoDismissTask = m_services.delays->schedule(*autoDismiss, [self] {
            if (self)
                self->requestDismiss();
        });
    }
}

void OverlayWindowController::hide()
{
    m_autoDismissTask.reset();
    removeKeyMonitors();
    m_showing = false;
    // A show() earlier in this turn must not present after all.
    ++m_showingGeneration;

    if (m_panels.isEmpty()) {
        m_hideWorkItem.reset();
        m_state->setPresented(false);
        m_state->setEvent(std::nullopt);
        m_state->setActiveStyle(std::nullopt);
        return;
    }

    m_state->setPresented(false);
    const double delay = exitDelay(m_state->resolvedActiveStyle());
    QPointer<OverlayWindowController> self(this);
    m_hideWorkItem = m_services.delays->schedule(delay, [self] {
        if (!self)
            return;
        // Nothing is kept between showings: the next one is prepared shortly
        // before its moment.
        self->m_state->setEvent(std::nullopt);
        self->m_state->setActiveStyle(std::nullopt);
        self->releasePanels();
        self->m_hideWorkItem.reset();
    });
}

double OverlayWindowController::exitDelay(OverlayAnimationStyle style)
{
    switch (style) {
    case OverlayAnimationStyle::auroraPulse:
        return 0.35;
    case OverlayAnimationStyle::mirraKeyboardMeeting:
        return 1.06;
    default:
        return 0.56;
    }
}

OverlayPanel *OverlayWindowController::makePanel(QScreen *screen)
{
    auto *panel = new OverlayPanel(screen);
    QPointer<OverlayWindowController> self(this);
    auto onDismiss = [self] {
        if (self)
            self->requestDismiss();
    };
    auto onSnooze = [self](double seconds) {
        if (self)
            self->requestSnooze(seconds);
    };
    // The link is opened even when the controller is gone; only the
    // dismissal needs it. Only a link of a scheme that joins a meeting is
    // handed to the desktop.
    auto onJoin = [self, opener = m_services.urlOpener](const QUrl &url) {
        if (url.isValid() && isJoinableScheme(url.scheme()))
            opener->open(url);
        if (self)
            self->requestDismiss();
    };
    panel->setContent(m_services.contentFactory(m_state, onDismiss, onSnooze, onJoin));
    return panel;
}

bool OverlayWindowController::panelsMatchScreens() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (m_panels.isEmpty() || m_panels.size() != screens.size())
        return false;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (m_panels.at(i)->targetScreen() != screens.at(i))
            return false;
    }
    return true;
}

void OverlayWindowController::rebuildPanels()
{
    removePanels();
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        m_panels.append(makePanel(screen));
}

void OverlayWindowController::releasePanels()
{
    removePanels();
    // Once the panels' deferred deletion has run, the heap gives the pages of
    // the backing stores and the scene's layers back; and again once the
    // paint thread has gone with its caches.
    QTimer::singleShot(200, this, [] { malloc_trim(0); });
    QTimer::singleShot(4500, this, [] { malloc_trim(0); });
}

void OverlayWindowController::removePanels()
{
    // A view may be on the stack (a button's callback led here): let it
    // return before its panel goes.
    for (OverlayPanel *panel : std::as_const(m_panels)) {
        panel->hide();
        panel->deleteLater();
    }
    m_panels.clear();
}

void OverlayWindowController::onScreenAdded(QScreen *screen)
{
    // Idle panels are matched against the screen list at the next showing.
    if (!m_showing)
        return;
    OverlayPanel *panel = makePanel(screen);
    const qsizetype index = QGuiApplication::screens().indexOf(screen);
    m_panels.insert(index < 0 ? m_panels.size() : std::min(index, m_panels.size()), panel);
    bringToFront(panel);
}

void OverlayWindowController::onScreenRemoved(QScreen *screen)
{
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        OverlayPanel *panel = m_panels.at(i);
        if (panel->targetScreen() == screen || !panel->targetScreen()) {
            m_panels.removeAt(i--);
            panel->hide();
            panel->deleteLater();
        }
    }
}

void OverlayWindowController::installKeyMonitors()
{
    removeKeyMonitors();
    QCoreApplication::instance()->installEventFilter(this);
    m_services.globalEscapeMonitor->start();
    m_keyMonitorsInstalled = true;
}

void OverlayWindowController::removeKeyMonitors()
{
    if (!m_keyMonitorsInstalled)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    m_services.globalEscapeMonitor->stop();
    m_keyMonitorsInstalled = false;
}

bool OverlayWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_keyMonitorsInstalled)
        return QObject::eventFilter(watched, event);
    // Escape goes to the overlay whichever Velmo window has the keyboard:
    // claim it before a shortcut does, then swallow the press itself.
    if (event->type() == QEvent::ShortcutOverride && isEscape(event)) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && isEscape(event)) {
        // Swallowing the press at its first receiver (the window) keeps it from
        // reaching the focus widget, so one press is one request; a held key
        // counts once.
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            requestDismiss();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void OverlayWindowController::onGlobalEscape()
{
    // Handled on a later turn, like any key press that reaches Velmo.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_keyMonitorsInstalled)
                return;
            // When a window of Velmo's own has the keyboard, the application
            // filter sees this very press; count it once.
            QWindow *focus = QGuiApplication::focusWindow();
            if (focus) {
                bool isPanel = false;
                for (OverlayPanel *panel : std::as_const(m_panels))
                    isPanel = isPanel || panel->windowHandle() == focus;
                if (!isPanel)
                    return;
            }
            requestDismiss();
        },
        Qt::QueuedConnection);
}

void OverlayWindowController::requestDismiss()
{
    if (auto callback = onDismissRequested)
        callback();
}

void OverlayWindowController::requestSnooze(double seconds)
{
    if (auto callback = onSnoozeRequested)
        callback(seconds);
}

} // namespace velmo
