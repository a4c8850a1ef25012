/*
 * Supplies the popover's colours, date patterns, label and button factories, one shared style
 * sheet and three small widgets that paint themselves. The colour functions ask for the desktop's
 * scheme at each call, while the style sheet, labels, capsules and cards keep the colours they
 * were given. The button factories store a "look" property and the style sheet selects on it, so
 * the names must agree in both places.
 */
#include "TrayPopupStyle.h"

#include "DesktopColorScheme.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneColor.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>

namespace velmo {

namespace TrayPopupStyle {

namespace {

ColorScheme scheme()
{
    return desktopColorScheme();
}

bool isDark()
{
    return scheme() == ColorScheme::dark;
}

QString css(const QColor &color)
{
    return styleSheetColor(color);
}

} // namespace

QColor primary()
{
    // Both shades are translucent: 0xF2 is an alpha of about 0.95 and 0xD9 of about 0.85. Code
    // that mixes this colour at a given strength has to reckon with that alpha.
    return isDark() ? QColor(255, 255, 255, 0xF2) : QColor(0, 0, 0, 0xD9);
}

QColor secondary()
{
    return isDark() ? QColor(235, 235, 245, 0x99) : QColor(60, 60, 67, 0x99);
}

QColor accent()
{
    return systemColor(SystemColor::blue, scheme());
}

QColor teal()
{
    return systemColor(SystemColor::teal, scheme());
}

QColor orange()
{
    return systemColor(SystemColor::orange, scheme());
}

QColor background()
{
    return windowBackgroundColor(scheme());
}

QColor withAlpha(QColor color, double opacity)
{
    return withOpacity(color, opacity);
}

QColor laidOver(const QColor &top, double opacity, const QColor &under)
{
    // The colour's own alpha and the opacity multiply into one share, clamped so that a large
    // opacity cannot overshoot. With a share of 0.25, a channel of 0 over one of 1 gives 1 + (0 -
    // 1) * 0.25 = 0.75. The alpha of `under` is not read.
    const double a = std::clamp(top.alphaF() * opacity, 0.0, 1.0);
    return QColor::fromRgbF(float(under.redF() + (top.redF() - under.redF()) * a),
                            float(under.greenF() + (top.greenF() - under.greenF()) * a),
                            float(under.blueF() + (top.blueF() - under.blueF()) * a));
}

QString mediumDateFormat(const QLocale &locale)
{
    // The long date without its weekday and with short month names:
    // "Jan 5, 2026" in English, "5. Jan. 2026" in German.
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Exactly four d's are matched, with the punctuation after them, so the day number survives:
    // "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy" here and "MMM d, yyyy" after the next step.
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.\\s]*")));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

QString shortTimeFormat(const QLocale &locale)
{
    // Some locales' short form carries seconds.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // The separator goes together with the seconds: "HH:mm:ss" becomes "HH:mm", and "h:mm:ss AP"
    // keeps its "AP".
    format.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return format;
}

QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // QLabel's default format guesses whether a text is rich text; fixing it first rules that
    // guess out.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    setLabelColor(label, color);
    return label;
}

// The colour travels in the palette, and a style-sheet colour would win over it. So styleSheet()
// must not gain a text colour for QLabel, or the colours set here would stop showing.
void setLabelColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

QPushButton *textButton(const QString &text, ButtonLook look, double pixelSize, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(systemFont(pixelSize, look == ButtonLook::prominent ? Weight::semibold : Weight::medium));
    button->setCursor(Qt::PointingHandCursor);
    // The property is set before the button is first shown, when the style sheet is matched.
    // Changing it later has no visible effect until the button is polished again.
    switch (look) {
    case ButtonLook::bordered:
        button->setProperty("look", QStringLiteral("bordered"));
        break;
    case ButtonLook::prominent:
        button->setProperty("look", QStringLiteral("prominent"));
        break;
    case ButtonLook::borderless:
        button->setProperty("look", QStringLiteral("borderless"));
        button->setFlat(true);
        break;
    }
    return button;
}

QToolButton *symbolButton(AppSymbol symbol, double symbolSize, const QColor &color, const QString &toolTip,
                          QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(appSymbolIcon(symbol, color, symbolSize));
    // The cast drops fractions: a symbol size of 11.5 gives an icon size of 11x11, although the
    // icon itself is made with 11.5.
    button->setIconSize(QSize(int(symbolSize), int(symbolSize)));
    button->setToolTip(toolTip);
    // A symbol has no text of its own: screen readers read the tooltip.
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", QStringLiteral("symbol"));
    return button;
}

QToolButton *circleSymbolButton(AppSymbol symbol, double symbolSize, const QColor &color, const QString &toolTip,
                                QWidget *parent)
{
    QToolButton *button = symbolButton(symbol, symbolSize, color, toolTip, parent);
    // The side of 22 belongs with the 11px border radius of the "circle" look in styleSheet():
    // half the side makes a full circle, so change both together.
    button->setFixedSize(22, 22);
    // Replaces the "symbol" look that symbolButton() has just set, so only the circle rules match.
    button->setProperty("look", QStringLiteral("circle"));
    return button;
}

QString styleSheet()
{
    const QColor text = primary();
    const QColor quiet = secondary();
    const QColor blue = accent();
    // Every control keeps a transparent border of the ring's width, so that
    // the focus ring only colours it and nothing moves.
    // Borders are given opaque, as their translucent shade laid over what
    // is behind them: on a scaled X11 screen a translucent style-sheet
    // border shows as dashes, and the base style's dotted focus frame
    // (the outline) shows inside the ring.
    const QString ring = css(laidOver(blue, 0.8, background()));
    // Dividing by the text's own alpha cancels the alpha that laidOver() multiplies in. In the
    // light scheme 0.18 / 0.851 is about 0.2115, and times 0.851 that is 0.18 again.
    const QString edge = css(laidOver(text, 0.18 / text.alphaF(), background()));
    // The first arg() call fills %1 to %9 and the second %10 to %12. Values go to the lowest
    // numbers still present, so dropping one number from the text would shift every later value.
    // Where a focus rule widens the border from 1px to 2px, the padding shrinks by the same pixel:
    // 1 + 3 equals 2 + 2 and 1 + 10 equals 2 + 9 for bordered buttons, 1 + 6 equals 2 + 5 for
    // fields. Keep these sums equal, or controls jump when they gain the focus.
    return QStringLiteral(
               "QPushButton, QToolButton { outline: none; }"
               "QPushButton[look=\"bordered\"] { color: %1; background: %2; border: 1px solid %12;"
               " border-radius: 6px; padding: 3px 10px; }"
               "QPushButton[look=\"bordered\"]:hover { background: %4; }"
               "QPushButton[look=\"bordered\"]:pressed { background: %3; }"
               "QPushButton[look=\"bordered\"]:focus { border: 2px solid %10; padding: 2px 9px; }"
               "QPushButton[look=\"prominent\"] { color: white; background: %5; border: 2px solid transparent;"
               " border-radius: 6px; padding: 2px 9px; }"
               "QPushButton[look=\"prominent\"]:hover { background: %6; }"
               "QPushButton[look=\"prominent\"]:focus { border-color: %11; }"
               "QPushButton[look=\"prominent\"]:disabled { color: %7; background: %8; }"
               "QPushButton[look=\"borderless\"] { color: %7; background: transparent; border: 2px solid transparent;"
               " border-radius: 5px; padding: 0px 0px; }"
               "QPushButton[look=\"borderless\"]:hover { color: %1; }"
               "QPushButton[look=\"borderless\"]:focus { border-color: %10; }"
               "QPushButton[look=\"borderless\"]:disabled { color: %8; }"
               "QToolButton[look=\"symbol\"] { background: transparent; border: 2px solid transparent; padding: 0px;"
               " border-radius: 5px; }"
               "QToolButton[look=\"symbol\"]:hover { background: %2; }"
               "QToolButton[look=\"symbol\"]:focus { border-color: %10; }"
               "QToolButton[look=\"circle\"] { background: %2; border: 2px solid transparent; border-radius: 11px;"
               " padding: 0px; }"
               "QToolButton[look=\"circle\"]:hover { background: %3; }"
               "QToolButton[look=\"circle\"]:focus { border-color: %10; }"
               "QLineEdit, QDateTimeEdit, QComboBox { color: %1; background: %9; border: 1px solid %3;"
               " border-radius: 6px; padding: 3px 6px; selection-background-color: %5; }"
               "QLineEdit:focus, QDateTimeEdit:focus, QComboBox:focus { border: 2px solid %10; padding: 2px 5px; }"
               "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }"
               "QToolTip { color: %1; background: %9; border: 1px solid %3; }"
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 0px; }"
               "QScrollBar::handle:vertical { background: %3; border-radius: 3px; min-height: 24px; margin: 0px 1px; }"
               "QScrollBar::handle:vertical:hover { background: %7; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
        .arg(css(text), css(withAlpha(text, 0.08 / text.alphaF())), css(withAlpha(text, 0.18 / text.alphaF())),
             css(withAlpha(text, 0.12 / text.alphaF())), css(blue), css(blue.lighter(112)), css(quiet),
             css(withAlpha(quiet, 0.35)), css(background()))
        .arg(ring, css(laidOver(text, 0.7, blue)), edge);
}

} // namespace TrayPopupStyle

CapsuleLabel::CapsuleLabel(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill,
                           QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    // The side margins keep the text clear of the capsule's round ends.
    setContentsMargins(6, 1, 6, 1);
    // Maximum lets the label shrink below its size hint but never grow past it, so the capsule
    // hugs its text in a wide row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setColors(textColor, fill);
}

// The stroke defaults to transparent in the declaration, so a call without one also removes an
// outline set earlier.
void CapsuleLabel::setColors(const QColor &textColor, const QColor &fill, const QColor &stroke)
{
    TrayPopupStyle::setLabelColor(this, textColor);
    m_fill = fill;
    m_stroke = stroke;
    update();
}

void CapsuleLabel::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QLabel opens its own, as a widget takes only
        // one active painter at a time. The capsule has to come first, or it would cover the text.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The inset of 0.4 is half of the 0.8 wide stroke, so the outline stays whole inside the
        // widget instead of being clipped.
        const QRectF bounds = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
        painter.fillPath(capsulePath(bounds), m_fill);
        if (m_stroke.alpha() > 0) {
            painter.setPen(QPen(m_stroke, 0.8));
            painter.drawPath(capsulePath(bounds));
        }
    }
    QLabel::paintEvent(event);
}

RoundedCard::RoundedCard(QWidget *parent, double radius) : QWidget(parent), m_radius(radius)
{
    // Primary is translucent, so its alpha is divided out of both strengths: in the light scheme
    // 0.055 becomes about 0.065. The colours are fixed at this point; a later change of scheme
    // needs another setColors() call.
    setColors(TrayPopupStyle::withAlpha(TrayPopupStyle::primary(), 0.055 / TrayPopupStyle::primary().alphaF()),
              TrayPopupStyle::withAlpha(TrayPopupStyle::primary(), 0.1 / TrayPopupStyle::primary().alphaF()), 0.5);
}

void RoundedCard::setColors(const QColor &fill, const QColor &stroke, double strokeWidth)
{
    m_fill = fill;
    m_stroke = stroke;
    m_strokeWidth = strokeWidth;
    update();
}

void RoundedCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // An inner stroke: the outline sits inside the bounds.
    const double inset = m_strokeWidth / 2;
    // The path runs along the middle of the stroke, so its radius shrinks by the inset too. With
    // radius 10 and a stroke of 0.5 the path has radius 9.75 and the stroke's outer edge gets the
    // full 10.
    const QPainterPath shape =
        continuousRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_radius - inset);
    painter.fillPath(shape, m_fill);
    // Qt draws a pen of width 0 as a one-pixel line, so a card without an outline needs a
    // transparent stroke colour, not a zero width.
    painter.setPen(QPen(m_stroke, m_strokeWidth));
    painter.drawPath(shape);
}

Divider::Divider(double opacity, QWidget *parent) : QWidget(parent), m_opacity(opacity)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent *)
{
    // The given opacity is scaled so that 0.45 yields a factor of 0.12 and 0.9 yields 0.24. The
    // colour is worked out at each paint, so a repaint picks up a changed scheme.
    QPainter painter(this);
    // The separator colour of the desktop: the primary colour at a tenth.
    painter.fillRect(rect(), TrayPopupStyle::withAlpha(TrayPopupStyle::primary(), 0.12 * m_opacity / 0.45));
}

} // namespace velmo
