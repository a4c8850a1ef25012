#pragma once

#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/SceneClock.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QUrl>

#include <functional>
#include <optional>

namespace velmo {

// The three requests an overlay's buttons raise; scenes never hide themselves.
struct SceneCallbacks {
    std::function<void()> onDismiss;
    std::function<void(double)> onSnooze;
    std::function<void(const QUrl &)> onJoin;
};

// One frame's times and the pointer state of the host.
struct SceneFrame {
    double t = 0;          // monotonic seconds: animations
    QDateTime now;         // wall time: countdowns
    double referenceT = 0; // wall seconds since 2001-01-01 UTC: periodic motion
    QSizeF size;           // the host's size in logical pixels
    QString pressedId;     // the button held down, if any
    QString hoveredId;     // the button under the pointer, if any
    // What the host repaints of the frame, in its logical pixels; the whole
    // of it when unset.
    std::optional<QRegion> repainted;
};

// A painted scene: the host asks it to move on, paint, and say when it next
// needs a frame. Scenes tell the host about changes through changed().
class Scene : public QObject {
    Q_OBJECT
public:
    explicit Scene(const SceneClock &clock, QObject *parent = nullptr) : QObject(parent), m_clock(clock) {}
    ~Scene() override;

    // Put into a host (and, for the first scene, when the host is built) /
    // taken out of it.
    virtual void appear() {}
    virtual void disappear() {}

    // Applies whatever fell due at monotonic time `t` (stage steps).
    virtual void advance(double t) { Q_UNUSED(t); }
    // What the whole frame starts from at `t` (transparent unless the scene
    // has a backdrop of one colour or one gradient over its size()): the
    // host puts it down before paint(), replacing what was there, so a
    // full-screen scrim costs no blending.
    virtual QBrush background(double t) const
    {
        Q_UNUSED(t);
        return Qt::transparent;
    }
    // Paints the frame at `frame.t` over the background (within the
    // painter's clip, which may be only the part of the host being repainted).
    virtual void paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits) = 0;

    // True while something on screen moves at `t`: the host then ticks at up
    // to 60 frames a second.
    virtual bool isAnimating(double t) const = 0;
    // Otherwise, the monotonic moment of the next discrete change (a stage
    // step, the next second of a countdown); none when nothing will change.
    virtual std::optional<double> nextWake(double t) const
    {
        Q_UNUSED(t);
        return std::nullopt;
    }

    // While nothing but the animations in flight changes the scene (no
    // changed() since the last frame), the parts of the host, in its
    // coordinates, outside which the frame at `t` looks exactly as the one
    // before; none when it may be anywhere. The host then repaints only
    // those parts: a still backdrop is not painted again at 60 Hz. Parts far
    // apart (a puff drifting across the sky, a banner) are given one by one
    // rather than as the box around them all. Motion with bounds is a
    // scene's resting motion, slow enough to be painted at 30 frames a second.
    virtual std::optional<QList<QRectF>> motionBounds(double t) const
    {
        Q_UNUSED(t);
        return std::nullopt;
    }
    // Asked after the motion bounds on every frame while the host is shown,
    // for resting motion that moves on in steps (a picture placed on whole
    // pixels, or a slow part held in one pose until it would have moved on
    // by a device pixel): the parts that changed since the last time this
    // was asked, covering where they were as well as where they are, and
    // nothing between two steps. Unlike the motion bounds, the host
    // does not paint them again in the frame after; a frame it paints whole
    // shows the steps as this call left them.
    virtual QList<QRectF> steppedBounds(double t) const
    {
        Q_UNUSED(t);
        return {};
    }

    const SceneClock &clock() const { return m_clock; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size) { m_size = size; }

    // The monotonic moment at which the wall clock reaches `moment`.
    double monotonicAt(const QDateTime &moment) const
    {
        return m_clock.monotonicSeconds() + double(m_clock.wallTime().msecsTo(moment)) / 1000.0;
    }

Q_SIGNALS:
    // Something changed outside the animations already in flight.
    void changed();

private:
    const SceneClock &m_clock;
    QSizeF m_size;
};

} // namespace velmo
