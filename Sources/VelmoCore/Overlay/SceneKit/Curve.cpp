/*
 * Turns elapsed time into animation progress, as an eased fraction or as spring coefficients. The
 * factories clamp durations and spring parameters; delayed and the repeat methods return altered
 * copies, so calls chain and leave the original unchanged. progress runs a Bézier curve through a
 * UnitBezier built for that call, while springs use springCoefficients and springSettleTime,
 * neither of which takes the delay into account.
 */
#include "Overlay/SceneKit/Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo {

UnitBezier::UnitBezier(double c1x, double c1y, double c2x, double c2y)
{
    // Each axis becomes ((a*t + b)*t + c)*t, and the fixed end at 1 makes a + b + c equal 1. With
    // c1x = 0.42 and c2x = 1, c is 1.26, b is 0.48 and a is -0.74.
    m_cx = 3.0 * c1x;
    m_bx = 3.0 * (c2x - c1x) - m_cx;
    m_ax = 1.0 - m_cx - m_bx;
    m_cy = 3.0 * c1y;
    m_by = 3.0 * (c2y - c1y) - m_cy;
    m_ay = 1.0 - m_cy - m_by;
}

double UnitBezier::solve(double x) const
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // Newton's method converges in a few steps for ordinary curves; fall back
    // to bisection where the slope is too flat for it.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double error = sampleX(t) - x;
        if (std::abs(error) < 1e-7)
            return sampleY(t);
        const double slope = sampleDerivativeX(t);
        if (std::abs(slope) < 1e-6)
            break;
        t -= error / slope;
    }
    double lo = 0, hi = 1;
    // Starts over from x, since Newton's steps may have carried t outside 0 to 1. The halving
    // keeps the root between lo and hi as long as x(t) rises, which holds when both control x
    // values lie in 0 to 1.
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double value = sampleX(t);
        if (std::abs(value - x) < 1e-7)
            break;
        if (value < x)
            lo = t;
        else
            hi = t;
        t = (lo + hi) / 2;
    }
    return sampleY(t);
}

Curve Curve::linear(double duration)
{
    Curve c;
    c.m_kind = Kind::linear;
    c.m_duration = std::max(0.0, duration);
    return c;
}

Curve Curve::timing(double c1x, double c1y, double c2x, double c2y, double duration)
{
    Curve c;
    c.m_kind = Kind::bezier;
    c.m_duration = std::max(0.0, duration);
    c.m_c1x = c1x;
    c.m_c1y = c1y;
    c.m_c2x = c2x;
    c.m_c2y = c2y;
    return c;
}

Curve Curve::spring(double response, double dampingFraction)
{
    Curve c;
    c.m_kind = Kind::spring;
    c.m_response = std::max(response, 1e-3);
    c.m_damping = std::max(dampingFraction, 0.0);
    return c;
}

Curve Curve::delayed(double seconds) const
{
    Curve c = *this;
    c.m_delay = std::max(0.0, seconds);
    return c;
}

Curve Curve::repeatForever(bool autoreverses) const
{
    Curve c = *this;
    c.m_repeatCount = -1;
    c.m_autoreverses = autoreverses;
    return c;
}

Curve Curve::repeatCount(int count, bool autoreverses) const
{
    Curve c = *this;
    c.m_repeatCount = std::max(1, count);
    c.m_autoreverses = autoreverses;
    return c;
}

double Curve::progress(double elapsed) const
{
    const double local = elapsed - m_delay;
    if (local <= 0)
        return 0;
    if (m_duration <= 0)
        return 1;
    double cycles = local / m_duration;
    if (m_repeatCount > 0 && cycles >= m_repeatCount)
        return 1;
    const double cycle = std::floor(cycles);
    double fraction = cycles - cycle;
    // Reversing before the easing makes the way back retrace the same curve. With delay 0.5,
    // duration 2 and three cycles, 3 seconds give cycles = 1.25: the second cycle runs backwards,
    // so 0.25 becomes 0.75.
    if (m_autoreverses && (long long)(cycle) % 2 == 1)
        fraction = 1 - fraction;
    if (m_kind == Kind::linear)
        return fraction;
    return UnitBezier(m_c1x, m_c1y, m_c2x, m_c2y).solve(fraction);
}

std::optional<double> Curve::totalDuration() const
{
    if (m_repeatCount < 0)
        return std::nullopt;
    // The delay counts once, not per cycle: 0.5 + 2 * 3 = 6.5 seconds.
    return m_delay + m_duration * m_repeatCount;
}

void Curve::springCoefficients(double tau, double &a, double &b) const
{
    const double omega = 2 * std::numbers::pi / m_response;
    const double zeta = m_damping;
    if (tau <= 0) {
        a = 1;
        b = 0;
        return;
    }
    // Critical damping needs its own form: at zeta == 1 both wd and r1 - r2 would be zero, and the
    // other two branches divide by them.
    if (zeta < 1) {
        const double wd = omega * std::sqrt(1 - zeta * zeta);
        const double envelope = std::exp(-zeta * omega * tau);
        a = envelope * (std::cos(wd * tau) + zeta * omega / wd * std::sin(wd * tau));
        b = envelope * std::sin(wd * tau) / wd;
    } else if (zeta == 1) {
        const double envelope = std::exp(-omega * tau);
        a = envelope * (1 + omega * tau);
        b = envelope * tau;
    } else {
        const double root = std::sqrt(zeta * zeta - 1);
        const double r1 = -omega * (zeta - root);
        const double r2 = -omega * (zeta + root);
        const double e1 = std::exp(r1 * tau), e2 = std::exp(r2 * tau);
        a = e2 - r2 * (e1 - e2) / (r1 - r2);
        b = (e1 - e2) / (r1 - r2);
    }
}

double Curve::springSettleTime(double displacement, double velocity, double epsilon) const
{
    const double omega = 2 * std::numbers::pi / m_response;
    const double amplitude = std::abs(displacement) + std::abs(velocity) / omega;
    if (amplitude <= epsilon)
        return 0;
    // The slowest decaying part sets the pace; an undamped spring never rests,
    // so it is held to a generous bound instead.
    double rate = m_damping < 1 ? m_damping * omega
                                : omega * (m_damping - std::sqrt(std::max(0.0, m_damping * m_damping - 1)));
    // The floor also keeps the division below from hitting zero when damping is 0. For response
    // 0.5, damping 1, displacement 100, no velocity and epsilon 0.5, omega is about 12.57 and the
    // result log(100 * 13.57 / 0.5) / 12.57, about 0.63 seconds.
    rate = std::max(rate, 0.05 * omega);
    const double margin = m_damping >= 1 ? 1 + omega : 2.0;
    return std::log(amplitude * margin / epsilon) / rate;
}

} // namespace velmo
