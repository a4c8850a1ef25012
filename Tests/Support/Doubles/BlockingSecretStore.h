#pragma once

#include "InMemorySecretStore.h"
#include "Platform/SecretStore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmo {

// A secret store whose calls wait until the test lets them through, as the
// keyring's do while its password prompt is open. Calls may come from any
// thread; what they read and write is kept in `items`, behind the store's lock.
class BlockingSecretStore final : public SecretStore {
public:
    explicit BlockingSecretStore(bool open = false) : m_open(open) {}

    std::optional<QByteArray> read(const QString &service, const QString &account) override
    {
        auto lock = pass();
        return items.read(service, account);
    }
    void write(const QString &service, const QString &account, const QByteArray &data) override
    {
        auto lock = pass();
        items.write(service, account, data);
    }
    void remove(const QString &service, const QString &account) override
    {
        auto lock = pass();
        items.remove(service, account);
    }

    // Lets every call through, those waiting and those to come.
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Waits until a call is held at the gate, for at most `timeoutMs`.
    bool waitForCall(int timeoutMs = 5000)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_waiting > 0; });
    }
    int calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    std::thread::id lastCaller()
    {
        std::lock_guard lock(m_mutex);
        return m_lastCaller;
    }
    // Runs `use` on the items with the store's lock held.
    template <typename Use>
    auto withItems(Use use)
    {
        std::lock_guard lock(m_mutex);
        return use(items);
    }

private:
    std::unique_lock<std::mutex> pass()
    {
        std::unique_lock lock(m_mutex);
        ++m_calls;
        m_lastCaller = std::this_thread::get_id();
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        --m_waiting;
        return lock;
    }

    InMemorySecretStore items;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open;
    int m_waiting = 0;
    int m_calls = 0;
    std::thread::id m_lastCaller;
};

} // namespace velmo
