#pragma once

#include "Platform/SecretStore.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace velmo {

// Runs a secret store's calls one after another on a thread of its own, so a
// keyring that waits on its password prompt never holds up the event loop:
// the tray icon shows and signals are handled while it asks. Each call's
// outcome comes back through the event loop of the main thread, in the order
// the calls were made; a failure is the store's SecretStoreError.
class BackgroundSecretStore {
public:
    explicit BackgroundSecretStore(std::shared_ptr<SecretStore> store);
    // Does not wait for a call in progress (it may be waiting on a prompt);
    // whatever comes back after this is dropped.
    ~BackgroundSecretStore();

    BackgroundSecretStore(const BackgroundSecretStore &) = delete;
    BackgroundSecretStore &operator=(const BackgroundSecretStore &) = delete;

    QCoro::Task<std::optional<QByteArray>> read(QString service, QString account);
    QCoro::Task<void> write(QString service, QString account, QByteArray data);
    QCoro::Task<void> remove(QString service, QString account);

    // Runs `call` on the store's thread; for work that takes several calls
    // in a row, such as reading, changing and writing one item.
    template <typename Result>
    QCoro::Task<Result> run(std::function<Result(SecretStore &)> call)
    {
        auto outcome = std::make_shared<Outcome<Result>>();
        // A named awaiter: g++ 12 destroys the members of a braced temporary
        // in a co_await expression twice.
        Completion completion{this, [call = std::move(call), outcome](SecretStore &store) {
                                  try {
                                      if constexpr (std::is_void_v<Result>)
                                          call(store);
                                      else
                                          outcome->value = call(store);
                                  } catch (...) {
                                      outcome->failure = std::current_exception();
                                  }
                              }};
        co_await completion;
        if (outcome->failure)
            std::rethrow_exception(outcome->failure);
        if constexpr (!std::is_void_v<Result>)
            co_return std::move(*outcome->value);
    }

private:
    template <typename Result>
    struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> value;
        std::exception_ptr failure;
    };

    // Suspends until the job has run on the store's thread.
    struct Completion {
        BackgroundSecretStore *owner;
        std::function<void(SecretStore &)> job;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { owner->enqueue(std::move(job), waiter); }
        void await_resume() const noexcept {}
    };

    void enqueue(std::function<void(SecretStore &)> job, std::coroutine_handle<> waiter);

    struct Queue;
    std::shared_ptr<Queue> m_queue;
};

} // namespace velmo
