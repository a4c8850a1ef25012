#pragma once

#include <QList>

#include <functional>
#include <optional>

namespace velmo {

// The staged part of a scene's entrance: steps that each wait a delay after
// the previous one and then apply (a stage change, new animations). A new run
// or a cancel bumps the generation, so a step of an earlier run never applies
// after the scene restarted, exited or was removed.
//
// Nothing sleeps: the host calls advance() with the monotonic time and each
// due step is applied with the exact moment it fell due, so its animations
// start on time however late the frame that noticed it.
class StageTimeline {
public:
    using Apply = std::function<void(double at)>;
    struct Step {
        double delay;
        Apply apply;
    };

    void run(double now, QList<Step> steps);
    void cancel();
    bool isRunning() const { return m_next < m_steps.size(); }
    quint64 generation() const { return m_generation; }

    // Applies, in order, every step due at `now`.
    void advance(double now);
    // The moment the next step falls due.
    std::optional<double> nextDueTime() const;

private:
    QList<Step> m_steps;
    QList<double> m_dueTimes;
    qsizetype m_next = 0;
    quint64 m_generation = 0;
};

} // namespace velmo
