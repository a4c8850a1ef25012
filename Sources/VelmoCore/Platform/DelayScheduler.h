#pragma once

#include <functional>
#include <memory>

namespace velmo {

// A scheduled action; destroying the handle cancels it if it has not run yet.
class PendingDelay {
public:
    virtual ~PendingDelay() = default;
};

// Runs an action once on the main thread after a delay. Injected so tests can
// move time on instead of sleeping.
class DelayScheduler {
public:
    virtual ~DelayScheduler() = default;
    // `action` runs once, `seconds` from now (at once on the next turn of the
    // event loop for 0 or less), unless the returned handle is destroyed first.
    // Destroying the handle from inside the action is allowed.
    [[nodiscard]] virtual std::unique_ptr<PendingDelay> schedule(double seconds, std::function<void()> action) = 0;
};

// Counts on the clock that keeps running while the computer is suspended, so
// a delay that spans a suspend ends on time by the wall clock.
class SystemDelayScheduler final : public DelayScheduler {
public:
    std::unique_ptr<PendingDelay> schedule(double seconds, std::function<void()> action) override;
};

} // namespace velmo
