#pragma once

#include <optional>

namespace velmo {

// A cubic Bézier easing from (0,0) to (1,1) through two control points, solved
// for y at a given x (the fraction of the duration that has passed).
class UnitBezier {
public:
    UnitBezier(double c1x, double c1y, double c2x, double c2y);
    double solve(double x) const;

private:
    double sampleX(double t) const { return ((m_ax * t + m_bx) * t + m_cx) * t; }
    double sampleY(double t) const { return ((m_ay * t + m_by) * t + m_cy) * t; }
    double sampleDerivativeX(double t) const { return (3.0 * m_ax * t + 2.0 * m_bx) * t + m_cx; }
    double m_ax, m_bx, m_cx, m_ay, m_by, m_cy;
};

// How an animated value travels to its new target: a timed curve (linear or a
// cubic Bézier easing) or a spring of (response, damping fraction); each with
// an optional delay and, for timed curves, repetition.
class Curve {
public:
    enum class Kind { linear, bezier, spring };

    static Curve linear(double duration);
    static Curve easeIn(double duration) { return timing(0.42, 0, 1, 1, duration); }
    static Curve easeOut(double duration) { return timing(0, 0, 0.58, 1, duration); }
    static Curve easeInOut(double duration) { return timing(0.42, 0, 0.58, 1, duration); }
    static Curve timing(double c1x, double c1y, double c2x, double c2y, double duration);
    // response: the period of the undamped oscillation in seconds;
    // dampingFraction: 1 is critically damped, below it overshoots.
    static Curve spring(double response, double dampingFraction);

    Curve delayed(double seconds) const;
    Curve repeatForever(bool autoreverses) const;
    Curve repeatCount(int count, bool autoreverses) const;

    Kind kind() const { return m_kind; }
    double duration() const { return m_duration; }
    double delay() const { return m_delay; }
    bool repeatsForever() const { return m_repeatCount < 0; }
    double response() const { return m_response; }
    double dampingFraction() const { return m_damping; }

    // Timed curves: the eased fraction of the way (0 to 1, with repeats and
    // reversals applied) `elapsed` seconds after the animation began, the
    // delay included.
    double progress(double elapsed) const;
    // Seconds from the start (delay included) until the value stops changing;
    // none while it repeats forever. For springs see springSettleTime.
    std::optional<double> totalDuration() const;

    // Springs: displacement from the target `tau` seconds after the spring
    // took over is a(tau) * x0 + b(tau) * v0 for the initial displacement x0
    // and velocity v0.
    void springCoefficients(double tau, double &a, double &b) const;
    // Seconds until a spring starting with the given displacement and
    // velocity magnitudes is within `epsilon` of its target for good.
    double springSettleTime(double displacement, double velocity, double epsilon) const;

private:
    Curve() = default;
    Kind m_kind = Kind::linear;
    double m_duration = 0;
    double m_delay = 0;
    double m_c1x = 0, m_c1y = 0, m_c2x = 1, m_c2y = 1;
    int m_repeatCount = 1; // cycles; -1 forever
    bool m_autoreverses = false;
    double m_response = 0.5;
    double m_damping = 1;
};

} // namespace velmo
