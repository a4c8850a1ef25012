/*
 * Checks where the Google client identifier and secret are taken from, and how the bundled
 * app-info file that can supply them is read. The resolver gets settings, app-info and environment
 * as arguments, so each case is a plain table row, while the file reader is tried on temporary
 * files and on the one the build produced. Both treat unusable input as absent and do not throw.
 */
#include "Calendar/GoogleOAuthCredentialsResolver.h"

#include "Platform/AppBundle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Starts from an empty environment and not the process's own, so variables set on the machine
// running the tests cannot change a result.
QProcessEnvironment environment(std::initializer_list<std::pair<const char *, const char *>> values)
{
    QProcessEnvironment env;
    for (const auto &[key, value] : values)
        env.insert(QLatin1String(key), QLatin1String(value));
    return env;
}

} // namespace

// Settings come first, then app-info, then the environment, and the first source with a usable
// identifier wins. Its secret is used even if empty, since a secret from elsewhere would belong to
// another client. With bundled-id and no bundled secret, env-secret must therefore not appear.
TEST(GoogleOAuthCredentialsResolver, TheIdentifierPicksTheSourceAndTheSecretComesFromItToo)
{
    const QJsonObject bundled{{"GoogleOAuthClientID", " bundled-id "}, {"GoogleOAuthClientSecret", " bundled-secret\n"}};
    const QJsonObject bundledWithoutSecret{{"GoogleOAuthClientID", "bundled-id"}};
    const auto env = environment({{"GOOGLE_OAUTH_CLIENT_ID", " env-id "}, {"GOOGLE_OAUTH_CLIENT_SECRET", " env-secret "}});
    const auto envSecretOnly = environment({{"GOOGLE_OAUTH_CLIENT_SECRET", "env-secret"}});

    struct Case {
        const char *name;
        QString settingsID, settingsSecret;
        std::optional<QJsonObject> info;
        QProcessEnvironment env;
        // The last member is false when the settings supplied the identifier and true for the
        // other two sources; an empty value means that nothing was found.
        ResolvedGoogleOAuthCredentials expected;
    };
    const QList<Case> cases = {
        {"settings win", QStringLiteral(" mine "), QStringLiteral(" my-secret "), bundled, env,
         {QStringLiteral("mine"), QStringLiteral("my-secret"), false}},
        {"blank settings identifier", QStringLiteral(" \n"), QStringLiteral("my-secret"), bundled, env,
         {QStringLiteral("bundled-id"), QStringLiteral("bundled-secret"), true}},
        {"app-info identifier keeps its own empty secret", QString(), QString(), bundledWithoutSecret, env,
         {QStringLiteral("bundled-id"), QString(), true}},
        {"a number is not an identifier", QString(), QString(), QJsonObject{{"GoogleOAuthClientID", 42}}, env,
         {QStringLiteral("env-id"), QStringLiteral("env-secret"), true}},
        {"the empty value the build writes", QString(), QString(), QJsonObject{{"GoogleOAuthClientID", ""}}, env,
         {QStringLiteral("env-id"), QStringLiteral("env-secret"), true}},
        {"no app-info", QString(), QString(), std::nullopt, env, {QStringLiteral("env-id"), QStringLiteral("env-secret"), true}},
        {"a secret alone counts for nothing", QString(), QStringLiteral("my-secret"), QJsonObject{}, envSecretOnly, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings settings;
        settings.googleClientID = c.settingsID;
        settings.googleClientSecret = c.settingsSecret;
        const auto resolved = GoogleOAuthCredentialsResolver::resolve(settings, c.info, c.env);
        EXPECT_EQ(resolved, c.expected);
        // Being configured depends on the identifier alone: the row with a bundled identifier and
        // no secret still counts.
        EXPECT_EQ(resolved.isConfigured(), !c.expected.clientID.isEmpty());
    }
}

TEST(AppBundle, ReadsTheInfoDictionaryOnlyWhenItIsAJsonObject)
{
    QTemporaryDir dir;
    // Returns the path for the loader. The file object is destroyed on return, which closes it and
    // flushes the content before the loader opens it.
    const auto write = [&](const char *name, const QByteArray &content) {
        QFile file(dir.filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    };
    const auto info = AppBundle::loadInfoDictionary(write("good.json", R"({"GoogleOAuthClientID":"abc"})"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->value(QLatin1String(GoogleOAuthCredentialsResolver::infoPlistClientIDKey)).toString(), QStringLiteral("abc"));
    // Valid JSON is not enough: an array at the top level is rejected just like broken text and a
    // file that does not exist.
    EXPECT_FALSE(AppBundle::loadInfoDictionary(write("array.json", "[1]")));
    EXPECT_FALSE(AppBundle::loadInfoDictionary(write("broken.json", "{")));
    EXPECT_FALSE(AppBundle::loadInfoDictionary(dir.filePath(QStringLiteral("missing.json"))));
    // What the build generates carries no client secret.
    const auto built = AppBundle::loadInfoDictionary(QStringLiteral(VELMO_BINARY_DIR "/Velmo.app/app-info.json"));
    // Needs the built app-info file in the build directory, so the app bundle has to be generated
    // before this test runs.
    ASSERT_TRUE(built);
    // Passes for a missing key as well as an empty string, as both convert to an empty text.
    EXPECT_TRUE(built->value(QLatin1String(GoogleOAuthCredentialsResolver::infoPlistClientSecretKey)).toString().isEmpty());
}
