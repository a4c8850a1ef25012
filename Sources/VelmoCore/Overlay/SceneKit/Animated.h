#pragma once

#include "Overlay/SceneKit/Curve.h"

#include <QPointF>
#include <QSizeF>

#include <cmath>
#include <optional>

namespace velmo {

// What an animated value needs: the vector arithmetic of a spring and a size
// to tell when it has come to rest. Given for doubles, points and sizes.
template <typename T>
struct AnimatableTraits;

template <>
struct AnimatableTraits<double> {
    static double magnitude(double v) { return std::abs(v); }
};
template <>
struct AnimatableTraits<QPointF> {
    static double magnitude(const QPointF &v) { return std::abs(v.x()) + std::abs(v.y()); }
};
template <>
struct AnimatableTraits<QSizeF> {
    static double magnitude(const QSizeF &v) { return std::abs(v.width()) + std::abs(v.height()); }
};

// A value a scene draws from: its target plus the animation in flight.
// Times are the scene clock's monotonic seconds. A new animation starts from
// the value on screen at that moment; a spring also keeps its velocity, so
// retargeting mid-flight never jumps.
template <typename T>
class Animated {
public:
    // `restEpsilon`: how close to its target a spring must be to count as
    // at rest, in the value's own unit. The default suits opacities and
    // scales; an offset in points can stop a hundredth of a point short
    // (kPointsAtRest), where its last stretch no longer shows.
    Animated(T initial = T{}, double restEpsilon = kRestEpsilon)
        : m_from(initial), m_target(initial), m_restEpsilon(restEpsilon)
    {
    }

    static constexpr double kPointsAtRest = 0.01;

    // Jumps to the value: no animation, nothing in flight.
    void set(T value)
    {
        m_from = value;
        m_target = value;
        m_curve.reset();
        m_velocity = T{};
    }

    void animate(T target, const Curve &curve, double now)
    {
        // Both read the animation in flight before it is replaced.
        const T onScreen = value(now);
        const T speed = velocity(now);
        m_from = onScreen;
        m_velocity = speed;
        m_target = target;
        m_start = now;
        m_curve = curve;
        if (curve.kind() == Curve::Kind::spring) {
            const double displacement = AnimatableTraits<T>::magnitude(m_from - m_target);
            const double speed = AnimatableTraits<T>::magnitude(m_velocity);
            m_springSettle = curve.springSettleTime(displacement, speed, m_restEpsilon);
        }
    }

    const T &target() const { return m_target; }

    T value(double t) const
    {
        if (!m_curve)
            return m_target;
        const double elapsed = t - m_start;
        if (m_curve->kind() == Curve::Kind::spring) {
            const double tau = elapsed - m_curve->delay();
            if (tau <= 0)
                return m_from;
            if (tau >= m_springSettle)
                return m_target;
            double a = 0, b = 0;
            m_curve->springCoefficients(tau, a, b);
            return m_target + (m_from - m_target) * a + m_velocity * b;
        }
        return m_from + (m_target - m_from) * m_curve->progress(elapsed);
    }

    T velocity(double t) const
    {
        if (!isAnimating(t))
            return T{};
        constexpr double h = 1e-4;
        return (value(t + h) - value(t)) * (1.0 / h);
    }

    // True while the value still changes at or after `t`.
    bool isAnimating(double t) const
    {
        const std::optional<double> end = endTime();
        if (!m_curve)
            return false;
        return !end || t < *end;
    }

    // When the animation in flight comes to rest; none while it repeats forever.
    std::optional<double> endTime() const
    {
        if (!m_curve)
            return m_start;
        if (m_curve->kind() == Curve::Kind::spring)
            return m_start + m_curve->delay() + m_springSettle;
        const std::optional<double> total = m_curve->totalDuration();
        if (!total)
            return std::nullopt;
        return m_start + *total;
    }

private:
    static constexpr double kRestEpsilon = 1e-3;
    T m_from;
    T m_target;
    T m_velocity{};
    double m_start = 0;
    double m_springSettle = 0;
    double m_restEpsilon = kRestEpsilon;
    std::optional<Curve> m_curve;
};

} // namespace velmo
