/*
 * Keeps delayed actions in a list with a virtual time that starts at zero and moves only in
 * advance(). Scheduling hands out a handle whose destruction cancels the action, so the caller
 * must keep it for as long as the action should still run.
 */
#include "ManualDelayScheduler.h"

#include <algorithm>

namespace velmo {

class ManualDelayScheduler::Handle final : public PendingDelay {
public:
    explicit Handle(std::weak_ptr<Entry> entry) : m_entry(std::move(entry)) {}
    ~Handle() override
    {
        // The entry is gone once it has run and been swept out; the weak pointer then gives null
        // and nothing is left to cancel.
        if (auto entry = m_entry.lock())
            entry->cancelled = true;
    }

private:
    std::weak_ptr<Entry> m_entry;
};

std::unique_ptr<PendingDelay> ManualDelayScheduler::schedule(double seconds, std::function<void()> action)
{
    auto entry = std::make_shared<Entry>(Entry{m_now + std::max(0.0, seconds), m_nextSequence++, std::move(action)});
    m_entries.push_back(entry);
    return std::make_unique<Handle>(entry);
}

void ManualDelayScheduler::advance(double seconds)
{
    const double target = m_now + std::max(0.0, seconds);
    // Tolerate the rounding of sums like 0.1 + 0.25.
    constexpr double epsilon = 1e-9;
    for (;;) {
        std::erase_if(m_entries, [](const auto &entry) { return entry->cancelled || entry->done; });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const auto &a, const auto &b) {
            return a->due < b->due || (a->due == b->due && a->sequence < b->sequence);
        });
        if (next == m_entries.end() || (*next)->due > target + epsilon)
            break;
        // The action may schedule more and so reallocate the list, which would invalidate the
        // iterator. Hence the entry is held by its own pointer and marked done before it runs.
        const std::shared_ptr<Entry> entry = *next;
        m_now = std::max(m_now, entry->due);
        entry->done = true;
        auto action = std::move(entry->action);
        action();
    }
    m_now = target;
}

int ManualDelayScheduler::pendingCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const auto &entry) { return !entry->cancelled && !entry->done; }));
}

} // namespace velmo
