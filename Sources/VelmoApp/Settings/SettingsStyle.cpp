/*
 * Chooses the colours, fonts, palette and style sheet of the settings window for the desktop's
 * current light or dark scheme. No colour is stored here: each function asks for the scheme when
 * it is called, so code that calls it while painting gets the set in force at that moment. The
 * palette and the style sheet are built from the same colour functions, which keeps widgets drawn
 * by Qt in step with those painted by hand. A palette or sheet already handed out keeps the
 * colours it was built with.
 */
#include "Settings/SettingsStyle.h"

#include "DesktopColorScheme.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneColor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

namespace velmo::SettingsStyle {

bool isDark()
{
    return desktopColorScheme() == ColorScheme::dark;
}

namespace {

ColorScheme scheme()
{
    return desktopColorScheme();
}

// Both candidates are evaluated before one is chosen, so neither argument may depend on its own
// scheme being active.
QColor pick(const QColor &light, const QColor &dark)
{
    return isDark() ? dark : light;
}

} // namespace

QColor ink(double opacity)
{
    return withOpacity(pick(Qt::black, Qt::white), opacity);
}

QColor primary(double opacity)
{
    // The caller's opacity multiplies the label's own instead of replacing it: `primary(0.5)`
    // gives 0.46 on dark and 0.425 on light.
    return ink((isDark() ? 0.92 : 0.85) * opacity);
}

QColor secondary()
{
    return ink(0.62);
}

QColor tertiary()
{
    return ink(0.57);
}

QColor accent()
{
    return systemColor(SystemColor::blue, scheme());
}

QColor link()
{
    // Text in the accent brightens on dark surfaces, whereas `prominent` stays deep in both sets
    // because white text lies on it. The two must not be swapped.
    return pick(QColor(0, 98, 204), QColor(90, 170, 255));
}

QColor prominent()
{
    return pick(QColor(0, 98, 204), QColor(0, 96, 214));
}

QColor green()
{
    // The dark candidate names `ColorScheme::dark` outright because it is evaluated in light mode
    // too. The light one is a deep fixed green, so that text in it stays readable on pale
    // surfaces; `orange` follows the same pattern.
    return pick(QColor(25, 120, 52), systemColor(SystemColor::green, ColorScheme::dark));
}

QColor orange()
{
    return pick(QColor(178, 80, 0), systemColor(SystemColor::orange, ColorScheme::dark));
}

QColor red()
{
    return pick(QColor(200, 30, 30), QColor(255, 105, 97));
}

QColor controlBackground()
{
    return pick(QColor(255, 255, 255), QColor(44, 44, 46));
}

QColor windowBackground()
{
    return windowBackgroundColor(scheme());
}

QColor detailBackground()
{
    return pick(QColor(238, 238, 238), QColor(30, 30, 32));
}

QColor sidebarTop()
{
    return pick(QColor(233, 234, 238), QColor(42, 42, 46));
}

QColor sidebarBottom()
{
    return pick(QColor(226, 228, 233), QColor(36, 36, 40));
}

QColor warningBackground()
{
    return pick(QColor(255, 244, 228), QColor(66, 48, 24));
}

QFont font(double pixelSize, Weight weight)
{
    return SceneFonts::system(pixelSize, weight);
}

void setTextColor(QLabel *label, const QColor &color)
{
    // Starts from the label's own palette so that its other roles survive. `setColor` without a
    // group writes the active, inactive and disabled colours alike, so a disabled label keeps this
    // colour too.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent, bool wrap)
{
    auto *result = new QLabel(text, parent);
    result->setFont(font);
    // Qt's default format guesses from the content, and a text containing tags would be rendered
    // as rich text. Plain text shows such strings literally.
    result->setTextFormat(Qt::PlainText);
    result->setWordWrap(wrap);
    setTextColor(result, color);
    return result;
}

QString shortTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // Removes the seconds together with the separator before them, so "h:mm:ss AP" becomes "h:mm
    // AP" and "HH.mm.ss" becomes "HH.mm". A format without seconds passes unchanged.
    format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return format;
}

void paintFocusRing(QPainter &painter, const QRectF &bounds, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(accent(), 0.7), 2));
    // The 2-pixel pen is centred on the path, so an inset of 1 puts the ring's outer edge exactly
    // on `bounds`. In a box 100 wide the path runs from 1 to 99 and the left stroke covers 0 to 2;
    // without the inset half of it would fall outside.
    painter.drawPath(continuousRoundedRect(bounds.adjusted(1, 1, -1, -1), radius));
    painter.restore();
}

QPalette palette()
{
    // Roles not set below keep the application's values.
    QPalette result = QGuiApplication::palette();
    // Active and inactive get equal colours, so the window doesn't change its look when it loses
    // activation.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        result.setColor(group, QPalette::Window, detailBackground());
        result.setColor(group, QPalette::WindowText, primary());
        result.setColor(group, QPalette::Base, controlBackground());
        result.setColor(group, QPalette::AlternateBase, controlBackground());
        result.setColor(group, QPalette::Text, primary());
        result.setColor(group, QPalette::PlaceholderText, tertiary());
        result.setColor(group, QPalette::Button, controlBackground());
        result.setColor(group, QPalette::ButtonText, primary());
        result.setColor(group, QPalette::Highlight, accent());
        result.setColor(group, QPalette::HighlightedText, Qt::white);
        result.setColor(group, QPalette::ToolTipBase, controlBackground());
        result.setColor(group, QPalette::ToolTipText, primary());
    }
    // Only the three text roles are dimmed for disabled widgets; their backgrounds stay as the
    // application's palette has them.
    result.setColor(QPalette::Disabled, QPalette::WindowText, ink(0.3));
    result.setColor(QPalette::Disabled, QPalette::Text, ink(0.3));
    result.setColor(QPalette::Disabled, QPalette::ButtonText, ink(0.3));
    return result;
}

QString styleSheet()
{
    const QString field = styleSheetColor(controlBackground());
    const QString border = styleSheetColor(ink(0.16));
    const QString focus = styleSheetColor(withOpacity(accent(), 0.75));
    const QString text = styleSheetColor(primary());
    // The single `arg` call fills %1 to %9 in the order of its arguments, so a new colour must not
    // shift the existing ones. %5 and %6 are both the accent behind a selection: 0.28 in fields,
    // where the text keeps its normal colour %4, and 0.9 in pop-up lists, where it turns white.
    return QStringLiteral(R"(
QLineEdit, QTimeEdit {
    background: %1;
    border: 1px solid %2;
    border-radius: 5px;
    padding: 2px 6px;
    min-height: 18px;
    selection-background-color: %5;
    selection-color: %4;
}
QLineEdit:focus, QTimeEdit:focus { border: 1px solid %3; }
QTimeEdit::up-button, QTimeEdit::down-button { width: 0px; border: none; }
QComboBox {
    background: %1;
    border: 1px solid %2;
    border-radius: 5px;
    padding: 2px 8px;
    min-height: 18px;
    color: %4;
}
QComboBox:focus { border: 1px solid %3; }
QComboBox::drop-down { border: none; width: 18px; }
QComboBox QAbstractItemView {
    background: %1;
    color: %4;
    border: 1px solid %2;
    selection-background-color: %6;
    selection-color: white;
    outline: none;
}
QCheckBox { spacing: 8px; color: %4; }
QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %7; border-radius: 3px; min-height: 30px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }
QProgressBar {
    background: %8;
    border: none;
    border-radius: 3px;
    max-height: 6px;
    min-height: 6px;
}
QProgressBar::chunk { background: %9; border-radius: 3px; }
QToolTip { color: %4; background: %1; border: 1px solid %2; }
)")
        .arg(field, border, focus, text, styleSheetColor(withOpacity(accent(), 0.28)), styleSheetColor(withOpacity(accent(), 0.9)),
             styleSheetColor(ink(0.22)), styleSheetColor(ink(0.08)), styleSheetColor(accent()));
}

} // namespace velmo::SettingsStyle
