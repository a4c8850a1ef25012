/*
 * Checks the libsecret store against a real Secret Service, first directly and then under the
 * token store. The fixture refuses to run outside the private session and gives a test its own
 * service name. Values written in one way are read back through the plain store, so the tests also
 * see what lies in the keyring.
 */
#include "Platform/LibsecretSecretStore.h"

#include "Services/SecretServiceTokenStore.h"

#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// These tests write to a real Secret Service: only ever the private one that
// scripts/test-session starts, never the user's own keyring.
class LibsecretSecretStoreTest : public ::testing::Test {
protected:
    // The bus socket must lie inside the session's directory. With a session of /tmp/a the address
    // has to start with unix:path=/tmp/a/, and the closing slash keeps /tmp/ab from matching. FAIL
    // here keeps the test's body from running.
    void SetUp() override
    {
        const QString session = qEnvironmentVariable("VELMO_TEST_SESSION");
        const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        if (session.isEmpty() || !bus.startsWith(QStringLiteral("unix:path=") + session + QLatin1Char('/')))
            FAIL() << "refusing to touch a keyring outside the private test session: run through scripts/test-session";
    }

    // A service of its own per test, so runs never see each other's items.
    const QString service = QStringLiteral("app.velmo.Velmo.tests.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    LibsecretSecretStore store;
};

} // namespace

TEST_F(LibsecretSecretStoreTest, KeepsAnyByteStringPerServiceAndAccount)
{
    // The length is given because the bytes start with a zero: without it the array would end
    // there and be empty.
    const QByteArray binary("\x00\xff\xfe binary \x01\n\x00", 14);
    EXPECT_FALSE(store.read(service, QStringLiteral("one")));
    store.write(service, QStringLiteral("one"), binary);
    store.write(service, QStringLiteral("two"), "second");
    EXPECT_EQ(store.read(service, QStringLiteral("one")), binary);
    EXPECT_EQ(store.read(service, QStringLiteral("two")), QByteArray("second"));
    // The account exists, but under another service name, so it must not be found.
    EXPECT_FALSE(store.read(service + QStringLiteral(".other"), QStringLiteral("one")));

    // Writing to the same service and account replaces the item.
    store.write(service, QStringLiteral("one"), "replaced");
    EXPECT_EQ(store.read(service, QStringLiteral("one")), QByteArray("replaced"));

    store.remove(service, QStringLiteral("one"));
    EXPECT_FALSE(store.read(service, QStringLiteral("one")));
    // Removing an item that is already gone is not an error.
    EXPECT_NO_THROW(store.remove(service, QStringLiteral("one")));
    EXPECT_EQ(store.read(service, QStringLiteral("two")), QByteArray("second"));
    store.remove(service, QStringLiteral("two"));
}

TEST_F(LibsecretSecretStoreTest, HoldsTheTokenItem)
{
    // The token store gets a LibsecretSecretStore of its own; the fixture's store looks at the
    // same item through the shared service name.
    SecretServiceTokenStore tokens(std::make_shared<LibsecretSecretStore>(), service, QStringLiteral("default"));
    const OAuthTokenBundle bundle{QStringLiteral("ya29.ü"), QStringLiteral("1//r"),
                                  QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()), QStringLiteral("a@b.c")};
    EXPECT_TRUE(tokens.loadAllTokens().isEmpty());
    tokens.saveTokens(bundle);
    EXPECT_EQ(tokens.loadAllTokens(), QList<OAuthTokenBundle>{bundle});
    // The item is a JSON array, and the ü is kept as its two UTF-8 bytes, not as an escape.
    EXPECT_TRUE(store.read(service, QStringLiteral("default"))->startsWith("[{\"accessToken\":\"ya29.\xc3\xbc\""));
    tokens.removeTokens(QStringLiteral("a@b.c"));
    // With its last token removed the whole item goes, so no empty array is left in the keyring.
    EXPECT_FALSE(store.read(service, QStringLiteral("default")));
}
