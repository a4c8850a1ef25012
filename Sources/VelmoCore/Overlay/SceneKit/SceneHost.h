#pragma once

#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneClock.h"

#include <QImage>
#include <QPointer>
#include <QThread>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace velmo {

// The widget that shows one scene on one screen. It repaints at the screen's
// refresh (up to 60 frames a second) only while the scene says something
// moves, at 30 while only the scene's resting motion plays, wakes once for
// the scene's next discrete change otherwise, and does nothing at all while
// nothing will change, while it is hidden or while its window waits beside
// the screens. Where the scene tells it the bounds of what moves, only those
// are repainted from frame to frame, the rest of the screen staying as it
// was. On X11 its frames go straight into the window's shared image and
// onto the screen, without a paint event. Clicks go to the button painted
// under the pointer, mapped through the transform it was painted with.
class SceneHost : public QWidget {
    Q_OBJECT
public:
    explicit SceneHost(const SceneClock &clock, QWidget *parent = nullptr);
    ~SceneHost() override;

    // Takes the scene out that was shown (disappear) and puts this one in (appear).
    void setScene(std::unique_ptr<Scene> scene);
    Scene *scene() const { return m_scene.get(); }
    const SceneClock &sceneClock() const { return m_clock; }

    // Paints the current scene at the clock's present moment into an image of
    // the host's size (or `size`), without touching the screen.
    QImage renderImage(QSize size = {}, qreal devicePixelRatio = 1.0);
    // Paints the current scene with any painter, as one frame of `size`,
    // replacing whatever the painter's device held there. `repainted` (in the
    // host's logical pixels) must cover the painter's clip: scenes may leave
    // out what lies outside it.
    void paintFrame(QPainter &painter, const QSizeF &size, const std::optional<QRegion> &repainted = std::nullopt);

    // The buttons of the last painted (or rendered) frame.
    const HitRegions &hitRegions() const { return m_hits; }
    // Presses and releases the button under a host point, as a click would.
    bool clickAt(const QPointF &point);

    // Moves the scene on to the clock's present moment and plans the next
    // frame. The timers call it; tests on a fake clock call it after moving it.
    void tick();
    // The part of the host the last tick asked to repaint: all of it, or
    // only where the scene moves (its motion bounds) while nothing else
    // changed; empty while hidden. The rectangle is the box around it.
    QRegion lastUpdateRegion() const { return m_lastUpdate; }
    QRect lastUpdateRect() const { return m_lastUpdate.boundingRect(); }
    bool isFrameTimerActive() const { return m_frameTimer.isActive(); }
    int frameIntervalMs() const { return m_frameTimer.interval(); }
    bool isWakeTimerActive() const { return m_wakeTimer.isActive(); }
    int paintCount() const { return m_paintCount; }
    // The thread that painted the last shown frame.
    QThread *lastPaintThread() const { return m_lastPaintThread; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Draws the region of the frame into `target`, the host's origin at
    // `offset`, on the paint thread: on the GUI thread Qt would split every
    // large fill and blend across its pool, which at full-screen sizes costs
    // thousands of thread wake-ups a second.
    void renderRegion(QImage &target, const QPointF &offset, const QRegion &region);
    void schedule();
    // Queues the region to be painted straight into the window's image and
    // put on the screen later in this turn of the event loop, without a
    // paint event; false where that cannot be done (not on X11's shared
    // images, nothing on screen yet).
    bool queueDirectFrame(const QRegion &region);
    static void presentDirectFrames();
    // The window's image when the host may paint into it directly.
    QImage *directTarget() const;
    // renderRegion()'s work, on the calling thread.
    void paintRegion(QImage &target, const QPointF &offset, const QRegion &region);
    // Visible, and on a screen rather than waiting beside them.
    bool isShown() const;
    void repaintAll();
    std::optional<QRegion> currentMotion(double t) const;
    QRegion regionOf(const QList<QRectF> &parts) const;
    void setHovered(const QString &id);

    const SceneClock &m_clock;
    std::unique_ptr<Scene> m_scene;
    HitRegions m_hits;
    QTimer m_frameTimer;
    // The screen's refresh once shown; 60 frames a second until then.
    int m_refreshIntervalMs = 16;
    // The frame as last painted where the host cannot paint into the
    // device itself (see paintEvent); never made for a shown window.
    QImage m_frame;
    QThread *m_lastPaintThread = nullptr;
    QTimer m_wakeTimer;
    QString m_pressedId;
    QString m_hoveredId;
    int m_paintCount = 0;
    // Set by what the scene's motion bounds do not cover (a change the scene
    // reports, a new scene, a resize or a show): the next tick repaints the
    // whole host.
    bool m_wholeDirty = true;
    std::optional<QRegion> m_lastMotion;
    std::optional<double> m_lastTickAt;
    QRegion m_lastUpdate;
    // What waits for the turn's direct frames (see queueDirectFrame()).
    QRegion m_directRegion;
    bool m_directQueued = false;
    // The window the host sits in, watched for moves onto and off the screens.
    QPointer<QWidget> m_watchedWindow;
};

} // namespace velmo
