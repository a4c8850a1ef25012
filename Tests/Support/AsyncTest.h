#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <stdexcept>

namespace velmo::test {

// QCoro::waitFor never returns when the task throws, so tests wait through
// this: it runs a local event loop until the task ends or the time-out hits,
// and hands back the value or rethrows the task's exception.
template <typename T>
T await(QCoro::Task<T> task, int timeoutMs = 10000)
{
    QEventLoop loop;
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    bool finished = false;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        loop.quit();
    };
    auto running = runner();
    if (!finished) {
        QTimer::singleShot(timeoutMs, &loop, [&] { loop.quit(); });
        loop.exec();
    }
    if (!finished)
        throw std::runtime_error("task did not finish before the time-out");
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Spins the event loop until `done()` holds or the time-out passes.
template <typename Predicate>
bool waitUntil(Predicate done, int timeoutMs = 5000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

// Runs the event loop while `pending()` holds, for `milliseconds` at most,
// and counts the ticks of a 10 ms timer meanwhile: about one per 10 ms when
// nothing holds the loop up. Gives the ticks, or -1 when `pending()` ended.
template <typename Predicate>
int eventLoopTicksWhile(Predicate pending, int milliseconds = 200)
{
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    if (waitUntil([&] { return !pending(); }, milliseconds))
        return -1;
    return ticks;
}

// Lets a settings store's calls to the secret store, which run in the
// background, finish: its first read of the client secret and any write.
template <typename Store>
bool settled(Store &store)
{
    return waitUntil([&] { return !store.isClientSecretPending() && !store.isSecretStoreBusy(); });
}

} // namespace velmo::test
