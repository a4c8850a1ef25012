/*
 * Pins down how an OAuth token bundle names its account, judges its expiry and turns into JSON,
 * and how token stores keep a list of bundles. The store built on a secret store holds the list as
 * one item, so saving one account reads, changes and rewrites that item; the tests inspect its raw
 * bytes in memory. Unreadable contents surface as DecodingError, a failing or not yet read secret
 * store as TokenStoreError. With a background reader in between, load() has to finish before the
 * synchronous calls can answer.
 */
#include "Services/SecretServiceTokenStore.h"

#include "InMemorySecretStore.h"
#include "InMemoryTokenStore.h"

#include "Models/DecodingError.h"
#include "Models/JsonCoding.h"

#include "AsyncTest.h"
#include "BlockingSecretStore.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Shared expiry, a fixed UTC moment so that the encoded numbers below do not depend on the
// machine's time zone.
const QDateTime newYear(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());

// The aggregate's order is access, refresh, expiry, email, which differs from the parameter order
// here; refresh comes last only so that it can be left out.
OAuthTokenBundle bundle(const QString &access, std::optional<QString> email, std::optional<QString> refresh = std::nullopt)
{
    return {access, std::move(refresh), newYear, std::move(email)};
}

QJsonObject object(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

class SecretServiceTokenStoreTest : public ::testing::Test {
protected:
    // Reads the raw item past the store under test. It is nullopt when no item exists, so
    // dereference it only where one is expected.
    std::optional<QByteArray> item() { return secrets->read(service, QStringLiteral("default")); }

    // Members are initialised in the order they are declared, so service and secrets have to stay
    // above the store that is built from them.
    const QString service = QString::fromLatin1(SecretServiceTokenStore::defaultService);
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    SecretServiceTokenStore store{secrets, service, QStringLiteral("default")};
};

} // namespace

TEST(OAuthTokenBundle, DerivesItsAccountFromTheEmailAddress)
{
    // The identifier is trimmed and lowercased, whereas the displayed address is only trimmed and
    // keeps its capitals.
    EXPECT_EQ(bundle("t", QStringLiteral(" \n Alice.Smith@Example.COM\t")).accountID(), QStringLiteral("alice.smith@example.com"));
    EXPECT_EQ(bundle("t", QStringLiteral(" \n Alice.Smith@Example.COM\t")).displayEmail(), QStringLiteral("Alice.Smith@Example.COM"));
    // Lowercasing has to cover letters beyond ASCII as well.
    EXPECT_EQ(bundle("t", QStringLiteral("ÄNNE@example.com")).accountID(), QStringLiteral("änne@example.com"));
    // A missing address and one made of white space both fall back to the same identifier, so such
    // bundles count as one account.
    for (const auto &email : {std::optional<QString>(), std::optional<QString>(QStringLiteral(" \n"))}) {
        EXPECT_EQ(bundle("t", email).accountID(), QStringLiteral("default"));
        EXPECT_EQ(bundle("t", email).displayEmail(), QStringLiteral("Google Account"));
    }
}

TEST(OAuthTokenBundle, IsExpiringSoonFromTheLeewayOn)
{
    const auto b = bundle("t", std::nullopt);
    // The boundary is inclusive: 60 s before expiry with a leeway of 60 s counts as soon, 61 s
    // does not. A moment after the expiry counts even with no leeway.
    EXPECT_TRUE(b.isExpiringSoon(newYear.addSecs(-60), 60));
    EXPECT_FALSE(b.isExpiringSoon(newYear.addSecs(-61), 60));
    EXPECT_TRUE(b.isExpiringSoon(newYear.addSecs(5), 0));
}

TEST(OAuthTokenBundle, CodesExpiryInSecondsSinceTwoThousandOne)
{
    const auto full = bundle(QStringLiteral("ya29"), QStringLiteral("a@b.c"), QStringLiteral("1//r"));
    // From 2001-01-01 to 2026-01-01 UTC are 9131 days, and 9131 * 86400 = 788918400. QJsonObject
    // keeps its keys sorted, which fixes the order in the text.
    EXPECT_EQ(QJsonDocument(full.toJson()).toJson(QJsonDocument::Compact),
              R"({"accessToken":"ya29","expiresAt":788918400,"refreshToken":"1//r","userEmail":"a@b.c"})");
    auto fractional = bundle(QStringLiteral("t"), std::nullopt);
    fractional.expiresAt = newYear.addMSecs(250);
    // 250 ms become the fraction .25, and the absent refresh token and email are left out instead
    // of being written as null.
    EXPECT_EQ(QJsonDocument(fractional.toJson()).toJson(QJsonDocument::Compact), R"({"accessToken":"t","expiresAt":788918400.25})");

    // A null refresh token reads as an absent one, and an unknown key is ignored.
    EXPECT_EQ(OAuthTokenBundle::fromJson(object(R"({"accessToken":"t","expiresAt":788918400.25,"refreshToken":null,"other":1})")),
              fractional);
    EXPECT_EQ(OAuthTokenBundle::fromJson(full.toJson()), full);
    // Token and expiry are both required, and the expiry has to be a number.
    EXPECT_THROW(OAuthTokenBundle::fromJson(object(R"({"expiresAt":1})")), DecodingError);
    EXPECT_THROW(OAuthTokenBundle::fromJson(object(R"({"accessToken":"t"})")), DecodingError);
    EXPECT_THROW(OAuthTokenBundle::fromJson(object(R"({"accessToken":"t","expiresAt":"soon"})")), DecodingError);
    // A damaged item's absurd expiry is held at the ends of the years 1 to
    // 9999 instead of overflowing, and reads back as it is saved.
    const struct {
        // The first number still fits 64 bits as milliseconds, but no longer once the 978307200 s
        // between 1970 and 2001 are added. 1e300 fits no integer at all, and 4444444444444.40
        // converts without overflow yet lands some 140,000 years ahead, so a check for overflow
        // alone would miss it.
        const char *text;
        QDateTime expected;
    } absurd[] = {{R"({"accessToken":"t","expiresAt":9223372036000000})", json::latestEncodableDate()},
                  {R"({"accessToken":"t","expiresAt":1e300})", json::latestEncodableDate()},
                  {R"({"accessToken":"t","expiresAt":4444444444444.40})", json::latestEncodableDate()},
                  {R"({"accessToken":"t","expiresAt":-1e300})", json::earliestEncodableDate()}};
    for (const auto &[text, expected] : absurd) {
        const OAuthTokenBundle far = OAuthTokenBundle::fromJson(object(text));
        EXPECT_EQ(far.expiresAt, expected) << text;
        EXPECT_EQ(OAuthTokenBundle::fromJson(far.toJson()), far) << text;
    }
}

TEST(InMemoryTokenStore, StartsFromOneBundleOrAList)
{
    EXPECT_TRUE(InMemoryTokenStore().loadAllTokens().isEmpty());
    EXPECT_EQ(InMemoryTokenStore(bundle("a", std::nullopt)).loadAllTokens().size(), 1);
    InMemoryTokenStore store(QList<OAuthTokenBundle>{bundle("a", QStringLiteral("a@x")), bundle("b", QStringLiteral("b@x"))});
    // Without an account identifier the first bundle of the list is returned.
    EXPECT_EQ(store.loadTokens()->accessToken, QStringLiteral("a"));
    store.clearTokens();
    EXPECT_FALSE(store.loadTokens());
}

TEST_F(SecretServiceTokenStoreTest, KeepsEveryAccountInOneItemAsACompactArray)
{
    // Items are looked up by this name, so changing it would leave tokens stored under the old one
    // unread.
    EXPECT_EQ(service, QStringLiteral("app.velmo.Velmo.google-oauth"));
    EXPECT_TRUE(store.loadAllTokens().isEmpty());
    // Loading from an empty store must not create the item as a side effect.
    EXPECT_FALSE(item());

    store.saveTokens(bundle(QStringLiteral("a"), QStringLiteral("alice@example.com")));
    store.saveTokens(bundle(QStringLiteral("b"), QStringLiteral("bob@example.com"), QStringLiteral("1//b")));
    // Comparing the bytes fixes the stored format: accounts in the order they were first saved, no
    // spaces, absent fields omitted.
    EXPECT_EQ(*item(), R"([{"accessToken":"a","expiresAt":788918400,"userEmail":"alice@example.com"},)"
                       R"({"accessToken":"b","expiresAt":788918400,"refreshToken":"1//b","userEmail":"bob@example.com"}])");
    EXPECT_EQ(secrets->itemCount(), 1);

    // Same account despite capitals and spaces: replaced in place.
    store.saveTokens(bundle(QStringLiteral("a2"), QStringLiteral("  Alice@Example.com ")));
    const auto stored = store.loadAllTokens();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].accessToken, QStringLiteral("a2"));
    EXPECT_EQ(stored[0].displayEmail(), QStringLiteral("Alice@Example.com"));
    EXPECT_EQ(stored[1].accessToken, QStringLiteral("b"));

    // A second store over the same item sees the same list.
    SecretServiceTokenStore other(secrets, service, QStringLiteral("default"));
    EXPECT_EQ(other.loadAllTokens(), stored);
}

TEST_F(SecretServiceTokenStoreTest, MatchesAccountsByTheirNormalisedIdentifier)
{
    store.saveTokens(bundle(QStringLiteral("first"), std::nullopt));
    // No address and a blank one share the identifier "default", so the second save replaces the
    // first.
    store.saveTokens(bundle(QStringLiteral("second"), QStringLiteral(" ")));
    ASSERT_EQ(store.loadAllTokens().size(), 1);
    EXPECT_EQ(store.loadTokens()->accessToken, QStringLiteral("second"));
    // An empty or blank identifier matches nothing when asked for; it does not fall back to
    // "default" as a blank email does. Other identifiers are trimmed and lowercased before
    // comparing.
    EXPECT_FALSE(store.loadTokens(QString()));
    EXPECT_FALSE(store.loadTokens(QStringLiteral("  ")));
    EXPECT_EQ(store.loadTokens(QStringLiteral(" Default\n"))->accessToken, QStringLiteral("second"));

    store.saveTokens(bundle(QStringLiteral("bob"), QStringLiteral("bob@example.com")));
    // Removing an empty identifier likewise leaves both accounts in place.
    store.removeTokens(QStringLiteral(""));
    EXPECT_EQ(store.loadAllTokens().size(), 2);
    store.removeTokens(QStringLiteral("DEFAULT"));
    EXPECT_EQ(store.loadAllTokens().size(), 1);
    // The last account gone: the item is deleted, not left as an empty array.
    store.removeTokens(QStringLiteral("Bob@example.com "));
    EXPECT_FALSE(item());
    // Saving an empty list when there is no item must not create one.
    store.saveAllTokens({});
    EXPECT_FALSE(item());
}

TEST_F(SecretServiceTokenStoreTest, ReadsTheOlderSingleObjectFormAndWritesItBackAsAnArray)
{
    // The text escapes its slashes, which JSON allows, so 1\/\/r has to read back as 1//r.
    secrets->write(service, QStringLiteral("default"),
                   R"({"accessToken":"old","expiresAt":788918400,"userEmail":"a@b.c","refreshToken":"1\/\/r"})");
    const auto stored = store.loadAllTokens();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].refreshToken, QStringLiteral("1//r"));
    store.saveTokens(bundle(QStringLiteral("new"), QStringLiteral("x@y.z")));
    // The bundle from the single object stays first and the new account is appended; the leading
    // bracket shows the change of form.
    EXPECT_TRUE(item()->startsWith(R"([{"accessToken":"old")"));
    EXPECT_EQ(store.loadAllTokens().size(), 2);
}

TEST_F(SecretServiceTokenStoreTest, AMalformedItemFailsEveryLoadUntilOverwritten)
{
    // One bad entry beside a good one, text that is not JSON, and a number where a list or an
    // object belongs. The good entry is not salvaged: the whole load fails.
    for (const QByteArray &bad : {QByteArray(R"([{"accessToken":"ok","expiresAt":1},{"accessToken":2,"expiresAt":1}])"),
                                 QByteArray("not json"), QByteArray("42")}) {
        SCOPED_TRACE(bad.toStdString());
        secrets->write(service, QStringLiteral("default"), bad);
        EXPECT_THROW(store.loadAllTokens(), DecodingError);
        // Saving one account has to read the list first, so it fails too and leaves the bytes
        // alone. Otherwise the accounts in a damaged item would be replaced by the single new one.
        EXPECT_THROW(store.saveTokens(bundle(QStringLiteral("x"), std::nullopt)), DecodingError);
        EXPECT_EQ(*item(), bad);
    }
    // Replacing the whole list needs no reading, which makes it the way out of a damaged item.
    store.saveAllTokens({bundle(QStringLiteral("x"), std::nullopt)});
    EXPECT_EQ(store.loadAllTokens().size(), 1);
}

TEST_F(SecretServiceTokenStoreTest, SecretStoreFailuresBecomeTokenStoreErrors)
{
    secrets->failWith = SecretStoreError(-25308, QStringLiteral("User interaction is not allowed."));
    for (const auto &operation : std::initializer_list<std::function<void()>>{
             [&] { store.loadAllTokens(); }, [&] { store.saveAllTokens({bundle("x", std::nullopt)}); },
             [&] { store.clearTokens(); }, [&] { store.removeTokens(QStringLiteral("default")); }}) {
        try {
            operation();
            // Reached only if the operation returns normally; an exception of another type would
            // pass the handler and fail the test as well.
            ADD_FAILURE() << "no failure";
        } catch (const TokenStoreError &error) {
            EXPECT_EQ(error.status(), -25308);
            EXPECT_EQ(error.description(), QStringLiteral("Keychain error (-25308): User interaction is not allowed."));
            EXPECT_EQ(QString::fromUtf8(error.what()), error.description());
        }
    }
    // Without a message, the colon and the text after it are dropped.
    EXPECT_EQ(TokenStoreError::unhandledStatus(3).description(), QStringLiteral("Keychain error (3)"));
}

TEST_F(SecretServiceTokenStoreTest, OverABackgroundStoreItAnswersFromWhatItReadThere)
{
    secrets->write(service, QStringLiteral("default"),
                   OAuthTokenBundle::encodeList({bundle(QStringLiteral("old"), QStringLiteral("a@b.c"))}));
    auto keyring = std::make_shared<BlockingSecretStore>(/*open=*/true);
    // Copies the seeded bytes into the keyring, so both hold the same item before the background
    // store is made.
    keyring->withItems([&](InMemorySecretStore &items) { items.write(service, QStringLiteral("default"), *item()); });
    SecretServiceTokenStore background(keyring, service, QStringLiteral("default"),
                                  std::make_shared<BackgroundSecretStore>(keyring));
    // Before load() has run, a read throws at once instead of making the calling thread wait, and
    // the keyring is not touched.
    EXPECT_THROW(background.loadAllTokens(), TokenStoreError) << "not read yet, and not waited for";
    EXPECT_EQ(keyring->calls(), 0);

    velmo::test::await(background.load());
    // The keyring was last called from a thread other than the test's own.
    EXPECT_NE(keyring->lastCaller(), std::this_thread::get_id());
    ASSERT_EQ(background.loadAllTokens().size(), 1);
    EXPECT_EQ(background.loadAllTokens().first().accessToken, QStringLiteral("old"));
    EXPECT_EQ(keyring->calls(), 1) << "answered from memory";

    // Same address as the stored bundle, so it is replaced, and the next read has to show the
    // change without another load().
    background.saveTokens(bundle(QStringLiteral("new"), QStringLiteral("a@b.c")));
    EXPECT_EQ(background.loadAllTokens().first().accessToken, QStringLiteral("new"));
    background.clearTokens();
    EXPECT_TRUE(background.loadAllTokens().isEmpty());
    // Looks into the keyring itself: clearing has to reach the stored item, not just the list held
    // in memory.
    EXPECT_FALSE(keyring->withItems([&](InMemorySecretStore &items) { return items.read(service, QStringLiteral("default")); }));
}
