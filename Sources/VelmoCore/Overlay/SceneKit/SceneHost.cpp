#include "Overlay/SceneKit/SceneHost.h"

#include "Models/WholeSeconds.h"
#include "Overlay/SceneKit/PaintThread.h"
#include "Platform/DisplayFence.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmo {

namespace {

// A scene at rest moves only slowly (breathing, bobbing, drifting by a few
// points a second), which 30 frames a second show as smoothly as 60.
constexpr int kRestingFrameIntervalMs = 33;

// Frames further apart than this repaint the whole host (see tick()).
constexpr double kLongestFramePause = 0.25;

// Qt splits a blend of 96 rows or more across its thread pool; strips of
// fewer rows are copied on the calling thread.
constexpr int kStripDeviceRows = 64;

void blitInStrips(QPainter &painter, const QImage &frame, const QRegion &region)
{
    const qreal dpr = frame.devicePixelRatio();
    const int stripRows = std::max(1, int(kStripDeviceRows / dpr));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); y += stripRows) {
            const QRect strip(rect.left(), y, rect.width(), std::min(stripRows, rect.bottom() + 1 - y));
            painter.drawImage(strip, frame, QRectF(QPointF(strip.topLeft()) * dpr, QSizeF(strip.size()) * dpr));
        }
    }
}

} // namespace

SceneHost::SceneHost(const SceneClock &clock, QWidget *parent) : QWidget(parent), m_clock(clock)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setInterval(m_refreshIntervalMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &SceneHost::tick);
    m_wakeTimer.setSingleShot(true);
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, &SceneHost::tick);
}

SceneHost::~SceneHost()
{
    if (m_scene)
        m_scene->disappear();
}

void SceneHost::setScene(std::unique_ptr<Scene> scene)
{
    if (m_scene) {
        m_scene->disappear();
        m_scene->disconnect(this);
    }
    m_hits.clear();
    m_pressedId.clear();
    setHovered({});
    m_scene = std::move(scene);
    m_wholeDirty = true;
    if (m_scene) {
        m_scene->setSize(size());
        connect(m_scene.get(), &Scene::changed, this, [this] {
            m_wholeDirty = true;
            tick();
        });
        m_scene->appear();
    }
    tick();
}

void SceneHost::tick()
{
    const double now = m_clock.monotonicSeconds();
    if (m_scene)
        m_scene->advance(now);
    if (!isShown()) {
        m_lastUpdate = QRegion();
        m_wholeDirty = true;
        schedule();
        return;
    }
    // What moved lies inside this frame's motion bounds or inside the last
    // painted frame's (where it was drawn before). Bounds follow motion from
    // one frame to the next: after a long pause (a busy desktop, a
    // suspended machine) things may have moved past both.
    const std::optional<QRegion> motion = currentMotion(now);
    // Asked on every frame, so that a scene moves its steps on before a
    // frame painted whole as well.
    const QRegion stepped = m_scene ? regionOf(m_scene->steppedBounds(now)) : QRegion();
    const bool longPause =
        m_frameTimer.isActive() && m_lastTickAt && now - *m_lastTickAt > kLongestFramePause;
    if (m_wholeDirty || longPause || !motion || !m_lastMotion)
        m_lastUpdate = QRegion(rect());
    else
        m_lastUpdate = *motion | *m_lastMotion | stepped;
    m_lastMotion = motion;
    m_lastTickAt = now;
    m_wholeDirty = false;
    if (!queueDirectFrame(m_lastUpdate))
        update(m_lastUpdate);
    schedule();
}

namespace {

// The frames hosts put straight onto the screen in one turn of the event
// loop: painted in one hand-off to the paint thread and flushed together,
// so that the hosts of several screens wake no more threads than one.
struct DirectFrames {
    std::unique_ptr<DisplayFence> fence;
    bool fenceTried = false;
    QList<QPointer<SceneHost>> hosts;
    bool posted = false;
};

DirectFrames &directFrames()
{
    static DirectFrames frames;
    return frames;
}

} // namespace

QImage *SceneHost::directTarget() const
{
    QWidget *top = window();
    QWindow *handle = top->windowHandle();
    QBackingStore *store = top->backingStore();
    if (!handle || !handle->isExposed() || !store || !store->paintDevice()
        || store->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(store->paintDevice());
    const QRect logical(QPoint(0, 0), (QSizeF(image->size()) / image->devicePixelRatio()).toSize());
    if (image->paintingActive() || !logical.contains(QRect(mapTo(top, QPoint(0, 0)), size())))
        return nullptr;
    return image;
}

bool SceneHost::queueDirectFrame(const QRegion &region)
{
    DirectFrames &frames = directFrames();
    if (!frames.fenceTried) {
        frames.fenceTried = true;
        frames.fence = DisplayFence::create();
    }
    if (!frames.fence || region.isEmpty() || !m_scene || !directTarget())
        return false;
    m_directRegion |= region;
    if (!m_directQueued) {
        m_directQueued = true;
        frames.hosts.append(this);
    }
    if (!frames.posted) {
        frames.posted = true;
        QMetaObject::invokeMethod(qApp, [] { presentDirectFrames(); }, Qt::QueuedConnection);
    }
    return true;
}

void SceneHost::presentDirectFrames()
{
    DirectFrames &frames = directFrames();
    frames.posted = false;
    const QList<QPointer<SceneHost>> hosts = std::exchange(frames.hosts, {});
    // Qt would first wait for the server to have read the last frames out of
    // the images; it is enough to know it is not behind. When it is, the
    // frames take Qt's way, which waits.
    const bool caughtUp = frames.fence->isPassed();
    struct Frame {
        SceneHost *host;
        QImage *image;
        QPoint inWindow;
        QRegion region;
    };
    QList<Frame> ready;
    for (SceneHost *host : hosts) {
        if (!host)
            continue;
        host->m_directQueued = false;
        const QRegion region = std::exchange(host->m_directRegion, QRegion());
        QImage *image = caughtUp && host->isShown() && host->m_scene ? host->directTarget() : nullptr;
        if (!image) {
            host->update(region);
            continue;
        }
        ready.append({host, image, host->mapTo(host->window(), QPoint(0, 0)), region});
    }
    if (ready.isEmpty())
        return;
    PaintThread::run([&ready] {
        for (const Frame &frame : std::as_const(ready))
            frame.host->paintRegion(*frame.image, QPointF(frame.inWindow), frame.region);
    });
    for (const Frame &frame : std::as_const(ready)) {
        ++frame.host->m_paintCount;
        QWidget *top = frame.host->window();
        top->backingStore()->flush(frame.region.translated(frame.inWindow), top->windowHandle());
    }
    frames.fence->arm();
}

std::optional<QRegion> SceneHost::currentMotion(double t) const
{
    if (!m_scene)
        return std::nullopt;
    const std::optional<QList<QRectF>> bounds = m_scene->motionBounds(t);
    if (!bounds)
        return std::nullopt;
    return regionOf(*bounds);
}

QRegion SceneHost::regionOf(const QList<QRectF> &parts) const
{
    // Antialiased edges reach into the pixel beyond.
    QList<QRegion> regions;
    regions.reserve(parts.size());
    for (const QRectF &part : parts)
        regions.append(part.toAlignedRect().adjusted(-1, -1, 1, 1) & rect());
    // Joined in pairs, then pairs of pairs: a region grown a rectangle at a
    // time costs more with every rectangle.
    while (regions.size() > 1) {
        for (qsizetype i = 0; i + 1 < regions.size(); ++i) {
            regions[i] |= regions[i + 1];
            regions.removeAt(i + 1);
        }
    }
    return regions.isEmpty() ? QRegion() : regions.front();
}

void SceneHost::repaintAll()
{
    m_lastUpdate = QRegion(rect());
    m_lastMotion = currentMotion(m_clock.monotonicSeconds());
    update();
}

bool SceneHost::isShown() const
{
    if (!isVisible())
        return false;
    // A window waiting beside the screens for its moment shows nothing.
    const QRect global(mapToGlobal(QPoint(0, 0)), size());
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.isEmpty() || std::any_of(screens.begin(), screens.end(), [&](const QScreen *screen) {
               return screen->geometry().intersects(global);
           });
}

bool SceneHost::eventFilter(QObject *watched, QEvent *event)
{
    // Moved onto a screen (or off it), the host starts or stops its frames.
    if (watched == m_watchedWindow && event->type() == QEvent::Move && isVisible()) {
        m_wholeDirty = true;
        tick();
    }
    return QWidget::eventFilter(watched, event);
}

void SceneHost::schedule()
{
    const double now = m_clock.monotonicSeconds();
    if (!m_scene || !isShown()) {
        m_frameTimer.stop();
        m_wakeTimer.stop();
        return;
    }
    if (m_scene->isAnimating(now)) {
        m_wakeTimer.stop();
        const int interval = m_lastMotion ? std::max(m_refreshIntervalMs, kRestingFrameIntervalMs) : m_refreshIntervalMs;
        if (m_frameTimer.interval() != interval)
            m_frameTimer.setInterval(interval);
        if (!m_frameTimer.isActive())
            m_frameTimer.start();
        return;
    }
    m_frameTimer.stop();
    if (const std::optional<double> wake = m_scene->nextWake(now)) {
        m_wakeTimer.start(timerMilliseconds(*wake - now));
    } else {
        m_wakeTimer.stop();
    }
}

void SceneHost::paintFrame(QPainter &painter, const QSizeF &size, const std::optional<QRegion> &repainted)
{
    m_hits.clear();
    if (!m_scene)
        return;
    SceneFrame frame;
    frame.t = m_clock.monotonicSeconds();
    frame.now = m_clock.wallTime();
    frame.referenceT = SceneClock::referenceSeconds(frame.now);
    frame.size = size;
    frame.pressedId = m_pressedId;
    frame.hoveredId = m_hoveredId;
    frame.repainted = repainted;
    m_scene->setSize(size);
    m_scene->advance(frame.t);
    // Whatever lay there before goes: the frame starts from the scene's background.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRectF(QPointF(0, 0), size), m_scene->background(frame.t));
    painter.restore();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_scene->paint(painter, frame, m_hits);
}

void SceneHost::renderRegion(QImage &target, const QPointF &offset, const QRegion &region)
{
    PaintThread::run([&] { paintRegion(target, offset, region); });
}

void SceneHost::paintRegion(QImage &target, const QPointF &offset, const QRegion &region)
{
    QPainter painter(&target);
    painter.translate(offset);
    painter.setClipRegion(region);
    if (!m_scene) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
    }
    paintFrame(painter, size(), region);
    m_lastPaintThread = QThread::currentThread();
}

void SceneHost::paintEvent(QPaintEvent *event)
{
    ++m_paintCount;
    const QRegion region = event->region() & rect();
    QPainter painter(this);
    // Shown on screen, the painter draws into the window's backing store, an
    // image that keeps what was painted before: the paint thread draws the
    // frame straight into it, with no copy of its own in between.
    const QTransform toDevice = painter.deviceTransform();
    QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image && toDevice.type() <= QTransform::TxScale) {
        auto *target = static_cast<QImage *>(device);
        const qreal dpr = target->devicePixelRatio();
        if (qFuzzyCompare(toDevice.m11(), dpr) && qFuzzyCompare(toDevice.m22(), dpr)) {
            painter.end();
            // A render into a painter of the caller's keeps the image busy.
            if (!target->paintingActive()) {
                renderRegion(*target, QPointF(toDevice.dx(), toDevice.dy()) / dpr, region);
                schedule();
                return;
            }
            painter.begin(this);
        }
    }
    // Any other device (a render into a painter of the caller's) gets the
    // frame painted into an image of the host's own, kept between paints as
    // a backing store is, and the region copied in.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_frame.size() != pixels || m_frame.devicePixelRatio() != dpr) {
        m_frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_frame.setDevicePixelRatio(dpr);
        m_frame.fill(Qt::transparent);
    }
    renderRegion(m_frame, QPointF(), region);
    blitInStrips(painter, m_frame, region);
    painter.end();
    schedule();
}

QImage SceneHost::renderImage(QSize size, qreal devicePixelRatio)
{
    if (size.isEmpty())
        size = this->size();
    QImage image((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintFrame(painter, size);
    painter.end();
    if (m_scene)
        m_scene->setSize(this->size());
    return image;
}

bool SceneHost::clickAt(const QPointF &point)
{
    const HitRegions::Region *region = m_hits.regionAt(point);
    if (!region || !region->action)
        return false;
    // The action may replace the scene, and with it these regions.
    const std::function<void()> action = region->action;
    action();
    return true;
}

void SceneHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_wholeDirty = true;
    if (m_scene)
        m_scene->setSize(size());
}

void SceneHost::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWidget *top = window(); top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        if (top != this)
            top->installEventFilter(this);
    }
    // Frames follow the screen's refresh, at most 120 and at least 30 a second.
    if (const QScreen *shownOn = screen(); shownOn && shownOn->refreshRate() > 1)
        m_refreshIntervalMs = std::clamp(int(std::lround(1000.0 / shownOn->refreshRate())), 8, 33);
    m_wholeDirty = true;
    tick();
}

void SceneHost::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The next showing paints everything again.
    m_frame = QImage();
    m_frameTimer.stop();
    m_wakeTimer.stop();
}

void SceneHost::mousePressEvent(QMouseEvent *event)
{
    const HitRegions::Region *region =
        event->button() == Qt::LeftButton ? m_hits.regionAt(event->position()) : nullptr;
    m_pressedId = region ? region->id : QString();
    repaintAll();
}

void SceneHost::mouseReleaseEvent(QMouseEvent *event)
{
    const QString pressed = std::exchange(m_pressedId, QString());
    repaintAll();
    if (event->button() != Qt::LeftButton || pressed.isEmpty())
        return;
    const HitRegions::Region *region = m_hits.regionAt(event->position());
    if (region && region->id == pressed)
        clickAt(event->position());
}

void SceneHost::mouseMoveEvent(QMouseEvent *event)
{
    const HitRegions::Region *region = m_hits.regionAt(event->position());
    setHovered(region ? region->id : QString());
}

void SceneHost::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered({});
}

void SceneHost::setHovered(const QString &id)
{
    if (id == m_hoveredId)
        return;
    m_hoveredId = id;
    if (id.isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    repaintAll();
}

} // namespace velmo
