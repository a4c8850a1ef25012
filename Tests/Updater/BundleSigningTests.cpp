/*
 * Checks what a signed bundle promises and when a new one is refused. The fixture signs a running
 * 1.0.0 (1) and a fresh 2.0.0 (2), and verdict() turns the verifier's exception into a prefixed
 * text, so a test can tell a broken signature from a wrong identity. Damage is done at three
 * levels: to the manifest file under its signature, to the manifest's text when it is decoded, and
 * to the bundle's files after signing.
 */
#include "Services/BundleManifest.h"
#include "Services/BundleSignature.h"
#include "Services/UpdateBundleVerifier.h"
#include "Models/AppUpdateError.h"
#include "UpdaterTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace velmo;
using namespace velmo::test;

namespace {

struct SignedBundles : ::testing::Test {
    QTemporaryDir folder;
    QString running;
    // Read back from the signed bundle on disk, so a new bundle is measured against what was
    // really signed and not against constants in the test.
    BundleManifest runningManifest;
    QString fresh;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        running = makeSignedBundle(folder.filePath(QStringLiteral("installed/Velmo.app")));
        // The optional is empty for an unsigned bundle; it can be dereferenced here because the
        // bundle was signed on the line before.
        runningManifest = *BundleSignature::readOwn(running);
        fresh = makeSignedBundle(folder.filePath(QStringLiteral("new/Velmo.app")), {QStringLiteral("2.0.0"), 2});
    }

    // The message of what verify() threw; empty when it passed.
    QString verdict(const QString &bundle, const AppVersion &offered = AppVersion(QStringLiteral("2.0.0"), 2))
    {
        // Only AppUpdateError becomes a text. Another kind of exception leaves this method and
        // fails the test.
        try {
            UpdateBundleVerifier::verify(bundle, runningManifest, offered, AppVersion(QStringLiteral("1.0.0"), 1));
        } catch (const AppUpdateError &error) {
            // The prefix keeps the kind of error in the comparison: an extra file gives
            // "signature: bin/helper is not part of the signed bundle", and the same words under
            // another kind would not match.
            const char *kind = error.kind() == AppUpdateError::Kind::invalidSignature ? "signature: "
                               : error.kind() == AppUpdateError::Kind::bundleMismatch ? "identity: "
                                                                                       : "other: ";
            return QString::fromLatin1(kind) + error.detail();
        }
        return QString();
    }
};

} // namespace

TEST_F(SignedBundles, ASignedBundleCarriesItsIdentityAndEveryFile)
{
    EXPECT_EQ(runningManifest.bundleIdentifier, QStringLiteral("app.velmo.Velmo"));
    EXPECT_EQ(runningManifest.version, QStringLiteral("1.0.0"));
    EXPECT_EQ(runningManifest.build, 1);
    EXPECT_EQ(runningManifest.publicKey, BundleSigner::publicKeyOf(releaseKey()));
    // The team is derived from the public key, which is why a manifest with only its team edited
    // is refused further down.
    EXPECT_EQ(runningManifest.team, BundleManifest::keyIdentifier(runningManifest.publicKey));
    QStringList paths;
    for (const BundleManifestEntry &entry : runningManifest.entries)
        paths.append(entry.path);
    // The order is part of the check: a capital R sorts before a small a, and a folder comes
    // before what it holds. The manifest and its signature are not listed among the files they
    // cover.
    EXPECT_EQ(paths, QStringList({"Resources", "Resources/AppIcon.png", "app-info.json", "bin", "bin/velmo"}));
    // The last entry is bin/velmo, whose mode is octal and includes the execute bits.
    EXPECT_EQ(runningManifest.entries.last().mode, 0755);
    EXPECT_EQ(BundleManifest::decode(runningManifest.encoded()), runningManifest);
    EXPECT_EQ(verdict(fresh), QString());
}

TEST_F(SignedBundles, AnUnsignedBundleHasNoManifestAndADamagedOneIsRefused)
{
    const QString unsignedBundle = makeBundle(folder.filePath(QStringLiteral("unsigned/Velmo.app")));
    EXPECT_FALSE(BundleSignature::readOwn(unsignedBundle).has_value());

    // The manifest remains readable JSON with another version in it, so nothing but the signature
    // can give the change away.
    QByteArray manifest = readBytes(running + QStringLiteral("/manifest.json"));
    manifest.replace("1.0.0", "9.0.0");
    writeBytes(running + QStringLiteral("/manifest.json"), manifest);
    try {
        BundleSignature::readOwn(running);
        FAIL() << "a changed manifest was accepted";
    } catch (const BundleManifestError &error) {
        EXPECT_EQ(error.description(), QStringLiteral("the bundle's signature does not match its manifest"));
    }
}

TEST_F(SignedBundles, ManifestsThatDoNotSayExactlyWhatIsSignedAreRefused)
{
    const QByteArray good = runningManifest.encoded();
    // Each edit breaks one rule: a path that climbs out, an absolute path, a path listed twice, an
    // unknown type, a malformed mode, a build given as text, and a team that does not fit the key.
    // decode() gets no signature here, so it has to notice these by itself.
    const QList<std::pair<QByteArray, QByteArray>> edits = {
        {"\"path\": \"bin/velmo\"", "\"path\": \"../velmo\""},
        {"\"path\": \"bin/velmo\"", "\"path\": \"/bin/velmo\""},
        {"\"path\": \"bin/velmo\"", "\"path\": \"Resources\""},
        {"\"type\": \"directory\"", "\"type\": \"link\""},
        {"\"mode\": \"0755\"", "\"mode\": \"9\""},
        {"\"build\": 1", "\"build\": \"1\""},
        {"\"team\": \"", "\"team\": \"X"},
    };
    for (const auto &[from, to] : edits) {
        QByteArray bytes = good;
        // If the encoding changes and the text is no longer found, the test stops here instead of
        // blaming decode() for accepting an unedited manifest.
        ASSERT_TRUE(bytes.contains(from)) << from.constData();
        // Replaces the first match only; the directory type, for one, occurs in two entries.
        bytes.replace(bytes.indexOf(from), from.size(), to);
        EXPECT_THROW(BundleManifest::decode(bytes), BundleManifestError) << to.constData();
    }
}

TEST_F(SignedBundles, VerificationRefusesAnyBundleThatIsNotExactlyTheSignedOffer)
{
    const BundleRecipe two{QStringLiteral("2.0.0"), 2};
    // The build is higher than the running one, 7 against 1, yet 0.9.0 must still count as older
    // than 1.0.0: the version decides before the build does.
    const BundleRecipe old{QStringLiteral("0.9.0"), 7};
    const AppVersion offerOfTwo(QStringLiteral("2.0.0"), 2);
    struct Case {
        const char *name;
        BundleRecipe recipe;                        // of the new bundle
        const QByteArray *key;                      // signs it; none leaves it unsigned
        std::function<void(const QString &)> edit; // after signing
        QString expected;
        // Usually 2.0.0 (2). The last case offers 0.9.0 (7) itself, so the bundle matches its
        // offer and only the comparison with the running version can refuse it.
        AppVersion offered;
    };
    // The loop calls edit for every case, and an empty std::function would throw there, so cases
    // without an edit need this one that does nothing.
    const auto none = [](const QString &) {};
    // The expected texts also fix the order of the checks: when app-info.json is gone, the answer
    // is the missing identifier and not the missing file.
    const QList<Case> cases = {
        {"tampered file", two, &releaseKey(),
         [](const QString &b) { writeBytes(b + QStringLiteral("/Resources/AppIcon.png"), "another picture"); },
         QStringLiteral("signature: Resources/AppIcon.png was changed"), offerOfTwo},
        {"extra file", two, &releaseKey(), [](const QString &b) { writeBytes(b + QStringLiteral("/bin/helper"), "x"); },
         QStringLiteral("signature: bin/helper is not part of the signed bundle"), offerOfTwo},
        {"missing file", two, &releaseKey(),
         [](const QString &b) { QFile::remove(b + QStringLiteral("/Resources/AppIcon.png")); },
         QStringLiteral("signature: Resources/AppIcon.png is missing"), offerOfTwo},
        {"changed mode", two, &releaseKey(),
         [](const QString &b) {
             // Gives the owner the execute bit and leaves the content alone, so only the recorded
             // mode can reveal the change.
             QFile::setPermissions(b + QStringLiteral("/app-info.json"),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         },
         QStringLiteral("signature: app-info.json has other permissions than were signed"), offerOfTwo},
        {"link in the tree", two, &releaseKey(),
         [](const QString &b) { QFile::link(QStringLiteral("/etc/passwd"), b + QStringLiteral("/Resources/passwd")); },
         QStringLiteral("signature: Resources/passwd is not a plain file or folder"), offerOfTwo},
        {"wrong key", two, &strangerKey(), none,
         QStringLiteral("signature: the bundle is not signed with Velmo's signing key"), offerOfTwo},
        {"unsigned", two, nullptr, none, QStringLiteral("signature: the bundle is not signed"), offerOfTwo},
        {"other identifier", {QStringLiteral("2.0.0"), 2, QStringLiteral("org.example.Other")}, &releaseKey(), none,
         QStringLiteral("identity: Expected app.velmo.Velmo, found org.example.Other"), offerOfTwo},
        {"no identifier", two, &releaseKey(), [](const QString &b) { QFile::remove(b + QStringLiteral("/app-info.json")); },
         QStringLiteral("identity: Expected app.velmo.Velmo, found none"), offerOfTwo},
        {"not the offered version", old, &releaseKey(), none,
         QStringLiteral("identity: Expected version 2.0.0 (2), found 0.9.0 (7)"), offerOfTwo},
        {"downgrade offered as such", old, &releaseKey(), none,
         QStringLiteral("identity: Version 0.9.0 (7) is not newer than the running 1.0.0 (1)"),
         AppVersion(QStringLiteral("0.9.0"), 7)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty path; otherwise the extra file or the link of an earlier
        // case would spoil the later ones.
        QDir(fresh).removeRecursively();
        if (c.key)
            makeSignedBundle(fresh, c.recipe, *c.key);
        else
            makeBundle(fresh, c.recipe);
        c.edit(fresh);
        EXPECT_EQ(verdict(fresh, c.offered), c.expected);
    }
}
