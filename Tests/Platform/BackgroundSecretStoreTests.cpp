/*
 * Checks that a slow keyring is called away from the event loop and that its results come back in
 * order. A blocking fake stands in for the keyring: a call waits inside it until open() lets it go
 * on, so tests can look at the state in between. Coroutines started here run on only while the
 * event loop turns.
 */
#include "Platform/BackgroundSecretStore.h"

#include "AsyncTest.h"
#include "BlockingSecretStore.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Writes through references, so value and done must outlive the suspended coroutine. done is set
// last, so once it is true the value is in place.
QCoro::Task<void> readInto(BackgroundSecretStore &store, std::optional<QByteArray> &value, bool &done)
{
    value = co_await store.read(QStringLiteral("service"), QStringLiteral("account"));
    done = true;
}

} // namespace

TEST(BackgroundSecretStore, AWaitingKeyringLeavesTheEventLoopRunningAndCallsKeepTheirOrder)
{
    auto keyring = std::make_shared<BlockingSecretStore>();
    BackgroundSecretStore store(keyring);

    bool written = false;
    // Named: a coroutine lambda's captures live in the lambda, not in its frame.
    const auto write = [&]() -> QCoro::Task<void> {
        co_await store.write(QStringLiteral("service"), QStringLiteral("account"), "s3cret");
        written = true;
    };
    // The write is started before the read and neither is awaited, so both are queued while the
    // keyring is still shut.
    auto writing = write();
    std::optional<QByteArray> value;
    bool read = false;
    auto reading = readInto(store, value, read);
    ASSERT_TRUE(keyring->waitForCall());

    EXPECT_GE(eventLoopTicksWhile([&] { return !written; }), 5) << "the event loop went on while the keyring waited";
    // The blocked call must have been made on another thread than this one.
    EXPECT_NE(keyring->lastCaller(), std::this_thread::get_id());

    keyring->open();
    // Waiting for the read alone is enough: it was queued second, so the write must be finished by
    // then.
    ASSERT_TRUE(waitUntil([&] { return read; }));
    EXPECT_TRUE(written);
    EXPECT_EQ(value, QByteArray("s3cret")) << "the read came after the write";
}

TEST(BackgroundSecretStore, AFailureComesBackAsTheStoresError)
{
    // Already open, so the call fails at once and does not wait.
    auto keyring = std::make_shared<BlockingSecretStore>(/*open=*/true);
    keyring->withItems([](InMemorySecretStore &items) { items.failWith = SecretStoreError(2, QStringLiteral("Locked")); });
    BackgroundSecretStore store(keyring);
    try {
        await(store.read(QStringLiteral("service"), QStringLiteral("account")));
        // Reached only if the read returned without throwing.
        FAIL() << "no error";
    } catch (const SecretStoreError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Locked"));
    }
}

TEST(BackgroundSecretStore, GoingAwayDoesNotWaitForACallInProgress)
{
    auto keyring = std::make_shared<BlockingSecretStore>();
    std::optional<QByteArray> value;
    bool read = false;
    {
        BackgroundSecretStore store(keyring);
        auto reading = readInto(store, value, read);
        ASSERT_TRUE(keyring->waitForCall());
    }
    // Opened only after the store is gone: a destructor that waited for the call would hang at the
    // brace above.
    keyring->open();
    EXPECT_FALSE(waitUntil([&] { return read; }, 200)) << "nothing is handed back once the owner is gone";
}
