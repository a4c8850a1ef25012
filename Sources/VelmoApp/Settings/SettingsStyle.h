#pragma once

#include "Overlay/SceneKit/SceneFonts.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace velmo {

// The settings window's one look: the light desktop palette, its text styles
// and the faces of the system font at the sizes the window uses.
namespace SettingsStyle {

using Weight = SceneFonts::Weight;

// Text styles: the label colour and its quieter levels.
QColor primary(double opacity = 1.0);
QColor secondary();
QColor tertiary();
QColor accent();
QColor green();
QColor orange();
QColor red();
// Behind cards and fields.
QColor controlBackground();
QColor windowBackground();

QFont font(double pixelSize, Weight weight = Weight::regular);

// A label in `font` and `color` that wraps when `wrap` is set.
QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr,
              bool wrap = false);
void setTextColor(QLabel *label, const QColor &color);

// The locale's short time format without seconds ("HH:mm", "h:mm AP").
QString shortTimeFormat();

// Fields, pop-up menus, check boxes and scroll bars inside the settings window.
QString styleSheet();

} // namespace SettingsStyle

} // namespace velmo
