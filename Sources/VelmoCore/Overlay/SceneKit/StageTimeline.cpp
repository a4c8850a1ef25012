/*
 * Turns the delays between steps into absolute due times when a run starts, then applies the steps
 * in order as advance() passes those times.
 */
#include "Overlay/SceneKit/StageTimeline.h"

namespace velmo {

void StageTimeline::run(double now, QList<Step> steps)
{
    ++m_generation;
    m_steps = std::move(steps);
    m_dueTimes.clear();
    double due = now;
    for (const Step &step : m_steps) {
        // Delays of 0.5 and 0.2 from 10 fall due at 10.5 and 10.7. A negative delay counts as
        // zero.
        due += std::max(0.0, step.delay);
        m_dueTimes.append(due);
    }
    m_next = 0;
}

void StageTimeline::cancel()
{
    ++m_generation;
    m_steps.clear();
    m_dueTimes.clear();
    m_next = 0;
}

void StageTimeline::advance(double now)
{
    const quint64 generation = m_generation;
    while (m_generation == generation && m_next < m_steps.size() && m_dueTimes[m_next] <= now) {
        // A step may restart or cancel this timeline: keep our own copy.
        const Apply apply = m_steps[m_next].apply;
        const double due = m_dueTimes[m_next];
        // Moved on before the call, so an advance() from inside the step does not apply it again.
        ++m_next;
        if (apply)
            apply(due);
    }
}

std::optional<double> StageTimeline::nextDueTime() const
{
    if (!isRunning())
        return std::nullopt;
    return m_dueTimes[m_next];
}

} // namespace velmo
