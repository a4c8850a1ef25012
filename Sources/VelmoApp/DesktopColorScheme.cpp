#include "DesktopColorScheme.h"

#include <QGuiApplication>
#include <QPalette>

namespace velmo {

ColorScheme desktopColorScheme()
{
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5 ? ColorScheme::dark
                                                                                  : ColorScheme::light;
}

} // namespace velmo
