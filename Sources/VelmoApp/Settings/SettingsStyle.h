#pragma once

#include "Overlay/SceneKit/SceneFonts.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace velmo {

// The settings window's one look: a light and a dark colour set that follow
// the desktop, its text styles and the faces of the system font at the sizes
// the window uses. Every text colour keeps 4.5:1 against the surface it sits
// on (window, sidebar, card or field) in both sets.
namespace SettingsStyle {

using Weight = SceneFonts::Weight;

bool isDark();

// The ink of the set (black on light, white on dark) at `opacity`: hairlines,
// tracks, veils and pressed states.
QColor ink(double opacity);

// Text styles: the label colour and its quieter levels.
QColor primary(double opacity = 1.0);
QColor secondary();
QColor tertiary();
// The accent for fills (switches, check boxes, rings), `link` for text in
// it, `prominent` behind white text.
QColor accent();
QColor link();
QColor prominent();
QColor green();
QColor orange();
QColor red();
// Behind cards and fields.
QColor controlBackground();
QColor windowBackground();
// The detail pane beside the sidebar, and the sidebar's gradient.
QColor detailBackground();
QColor sidebarTop();
QColor sidebarBottom();
// The error banner's pale tint.
QColor warningBackground();

QFont font(double pixelSize, Weight weight = Weight::regular);

// A label in `font` and `color` that wraps when `wrap` is set.
QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr,
              bool wrap = false);
void setTextColor(QLabel *label, const QColor &color);

// The locale's short time format without seconds ("HH:mm", "h:mm AP").
QString shortTimeFormat();

// The ring a control wears while it holds the keyboard focus, just inside
// `bounds`.
void paintFocusRing(QPainter &painter, const QRectF &bounds, double radius);

// The window's palette in the current set, for what Qt draws itself
// (placeholders, check box texts, menus).
QPalette palette();

// Fields, pop-up menus, check boxes and scroll bars inside the settings window.
QString styleSheet();

} // namespace SettingsStyle

} // namespace velmo
