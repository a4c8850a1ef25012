#pragma once

#include "Platform/DelayScheduler.h"

#include <memory>
#include <vector>

namespace velmo {

// Runs nothing until told to advance; for tests.
class ManualDelayScheduler final : public DelayScheduler {
public:
    std::unique_ptr<PendingDelay> schedule(double seconds, std::function<void()> action) override;

    // Moves time on by `seconds`, running every action that falls due, in
    // order of their due times (actions scheduled meanwhile included).
    void advance(double seconds);
    // Actions neither run nor cancelled.
    int pendingCount() const;
    double elapsed() const { return m_now; }

private:
    struct Entry {
        double due;
        unsigned long sequence;
        std::function<void()> action;
        bool cancelled = false;
        bool done = false;
    };
    class Handle;

    double m_now = 0;
    unsigned long m_nextSequence = 0;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

} // namespace velmo
