#pragma once

#include <QCoroTask>

namespace velmo {

// Runs a coordinator or updater operation that is started and never
// awaited. Those operations report their failures in their own state; anything
// thrown anyway ends here instead of vanishing with a discarded task.
inline void startDetached(QCoro::Task<void> task)
{
    [](QCoro::Task<void> running) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (...) {
        }
    }(std::move(task));
}

} // namespace velmo
