#include "Platform/BackgroundSecretStore.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace velmo {

// Shared by the owner and its thread, which may outlive the owner while a
// call waits on the keyring.
struct BackgroundSecretStore::Queue {
    struct Entry {
        std::function<void(SecretStore &)> job;
        std::coroutine_handle<> waiter;
    };

    std::shared_ptr<SecretStore> store;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Entry> entries;
    // Cleared when the owner goes: nothing is handed back any more.
    bool open = true;

    void serve()
    {
        for (;;) {
            Entry entry;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !open || !entries.empty(); });
                if (!open)
                    return;
                entry = std::move(entries.front());
                entries.pop_front();
            }
            entry.job(*store);
            std::lock_guard lock(mutex);
            if (!open)
                return;
            // Queued through the application, which outlives every store.
            if (QCoreApplication *application = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    application, [waiter = entry.waiter] { waiter.resume(); }, Qt::QueuedConnection);
        }
    }
};

BackgroundSecretStore::BackgroundSecretStore(std::shared_ptr<SecretStore> store) : m_queue(std::make_shared<Queue>())
{
    m_queue->store = std::move(store);
    std::thread([queue = m_queue] { queue->serve(); }).detach();
}

BackgroundSecretStore::~BackgroundSecretStore()
{
    std::lock_guard lock(m_queue->mutex);
    m_queue->open = false;
    m_queue->entries.clear();
    m_queue->wake.notify_all();
}

void BackgroundSecretStore::enqueue(std::function<void(SecretStore &)> job, std::coroutine_handle<> waiter)
{
    std::lock_guard lock(m_queue->mutex);
    m_queue->entries.push_back({std::move(job), waiter});
    m_queue->wake.notify_one();
}

// The calls are named before they are awaited: g++ 12 destroys a temporary
// argument inside a co_await expression twice.
QCoro::Task<std::optional<QByteArray>> BackgroundSecretStore::read(QString service, QString account)
{
    std::function<std::optional<QByteArray>(SecretStore &)> call = [service, account](SecretStore &store) {
        return store.read(service, account);
    };
    auto task = run(std::move(call));
    co_return co_await std::move(task);
}

QCoro::Task<void> BackgroundSecretStore::write(QString service, QString account, QByteArray data)
{
    std::function<void(SecretStore &)> call = [service, account, data](SecretStore &store) {
        store.write(service, account, data);
    };
    auto task = run(std::move(call));
    co_await std::move(task);
}

QCoro::Task<void> BackgroundSecretStore::remove(QString service, QString account)
{
    std::function<void(SecretStore &)> call = [service, account](SecretStore &store) { store.remove(service, account); };
    auto task = run(std::move(call));
    co_await std::move(task);
}

} // namespace velmo
