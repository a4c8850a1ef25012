#include "Services/AppUpdater.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace velmo;

TEST(AppVersion, ReadsTheInformationDictionaryWithDefaults)
{
    EXPECT_EQ(AppVersion::current(std::nullopt), AppVersion(QStringLiteral("0.1.0"), 1));
    EXPECT_EQ(AppVersion::current(QJsonObject{{"CFBundleShortVersionString", "1.4.2"}, {"CFBundleVersion", "57"}}),
              AppVersion(QStringLiteral("1.4.2"), 57));
    EXPECT_EQ(AppVersion::current(QJsonObject{{"CFBundleVersion", "abc"}}), AppVersion(QStringLiteral("0.1.0"), 1));
    EXPECT_EQ(AppVersion::current(QJsonObject{{"CFBundleShortVersionString", 3}, {"CFBundleVersion", 9}}),
              AppVersion(QStringLiteral("0.1.0"), 1))
        << "values that are not texts";
    EXPECT_EQ(AppVersion(QStringLiteral(" v1.10.0-rc1 "), 3).description(), QStringLiteral("1.10.0 (3)"));
    EXPECT_EQ(AppVersion(QStringLiteral("1.beta.3"), 1).shortString(), QStringLiteral("1.3.0"));
    EXPECT_LT(AppVersion(QStringLiteral("1.9.9"), 5), AppVersion(QStringLiteral("1.10.0"), 5));
}

TEST(AppUpdater, StartsIdleAndNotifiesOnlyOnAChange)
{
    AppUpdater updater(nullptr, nullptr, AppVersion(QStringLiteral("0.1.0"), 1), 21600);
    EXPECT_EQ(updater.status(), AppUpdateStatus::idle());
    int changed = 0;
    QObject::connect(&updater, &AppUpdater::statusChanged, [&] { ++changed; });
    updater.start();
    updater.setStatus(AppUpdateStatus::idle());
    EXPECT_EQ(changed, 0);
    AppUpdateRelease release;
    release.version = QStringLiteral("0.2.0");
    updater.setStatus(AppUpdateStatus::downloading(release, 1.0));
    updater.setStatus(AppUpdateStatus::downloading(release, 1.0));
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(updater.status().isBusy());
    EXPECT_EQ(updater.status().availableRelease(), release);
    EXPECT_EQ(AppUpdateStatus::error("x").availableRelease(), std::nullopt);
    updater.stop();
}
