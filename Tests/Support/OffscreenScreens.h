#pragma once

// Plugs offscreen screens in and out at run time. Needs Qt's private GUI
// headers: link the target with Qt6::GuiPrivate.

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <qpa/qplatformnativeinterface.h>

namespace velmo::test {

struct OffscreenScreen {
    QString name;
    // In device pixels; Qt's logical pixels are these divided by `scale`.
    QRect geometry;
    double scale = 1.0;
};

// Replaces the offscreen platform's screens, matched by name: kept ones are
// re-framed, new ones added, missing ones removed. False when Qt does not run
// on the offscreen platform.
inline bool setOffscreenScreens(const QList<OffscreenScreen> &screens)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return false;
    using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    auto *set = reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"));
    if (!set)
        return false;
    QJsonArray list;
    for (const OffscreenScreen &screen : screens) {
        list.append(QJsonObject{{QStringLiteral("name"), screen.name},
                                {QStringLiteral("x"), screen.geometry.x()},
                                {QStringLiteral("y"), screen.geometry.y()},
                                {QStringLiteral("width"), screen.geometry.width()},
                                {QStringLiteral("height"), screen.geometry.height()},
                                {QStringLiteral("logicalDpi"), 96 * screen.scale},
                                {QStringLiteral("logicalBaseDpi"), 96},
                                {QStringLiteral("dpr"), 1}});
    }
    set(QJsonObject{{QStringLiteral("screens"), list}}, native);
    return QGuiApplication::screens().size() == screens.size();
}

// Two side-by-side screens; the first keeps the platform's initial (empty)
// name, so the platform never goes without a screen in between.
inline QList<OffscreenScreen> twoScreens(int width = 1920, int height = 1080)
{
    return {{QString(), QRect(0, 0, width, height)}, {QStringLiteral("RIGHT"), QRect(width, 0, width, height)}};
}

} // namespace velmo::test
