/*
 * Reads the application's palette to decide between light and dark, and formats a colour as rgba()
 * text for style sheets.
 */
#include "DesktopColorScheme.h"

#include <QGuiApplication>
#include <QPalette>

namespace velmo {

ColorScheme desktopColorScheme()
{
    // A lightness of exactly 0.5 counts as light.
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5 ? ColorScheme::dark
                                                                                  : ColorScheme::light;
}

QString styleSheetColor(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'f', 3));
}

} // namespace velmo
