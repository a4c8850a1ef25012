/*
 * Replaces the screens of Qt's offscreen platform with a given layout, so tests can run against
 * several monitors without hardware.
 */
#include "OverlayTestSupport.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <qpa/qplatformnativeinterface.h>

namespace velmo::test {

// Returns false on any other platform, which lets callers skip their test.
bool setOffscreenScreens(const QList<OffscreenScreen> &screens)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return false;
    using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    // The plugin hands out its function as an untyped pointer, so the signature above has to match
    // the plugin's own.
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
                                {QStringLiteral("logicalDpi"), 96},
                                {QStringLiteral("logicalBaseDpi"), 96},
                                {QStringLiteral("dpr"), 1}});
    }
    set(QJsonObject{{QStringLiteral("screens"), list}}, native);
    // Confirms that Qt took over the new list, though only by its length.
    return QGuiApplication::screens().size() == screens.size();
}

QList<OffscreenScreen> twoScreens(int width, int height)
{
    // The second screen starts at x = `width`, so the two touch without a gap or overlap.
    return {{QString(), QRect(0, 0, width, height)}, {QStringLiteral("RIGHT"), QRect(width, 0, width, height)}};
}

} // namespace velmo::test
