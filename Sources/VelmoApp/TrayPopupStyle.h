#pragma once

#include "ElidingLabel.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "SymbolIcons.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QWidget>

namespace velmo {

// Colours and fonts of the popover. The primary colour is the palette's text,
// so the popover follows a light or a dark desktop.
namespace TrayPopupStyle {

QColor primary();
QColor secondary();
QColor accent();
QColor teal();
QColor orange();
QColor background();
QColor withAlpha(QColor color, double opacity);
// `top` at `opacity` over the opaque `under`, as one opaque colour.
QColor laidOver(const QColor &top, double opacity, const QColor &under);

using Weight = SceneFonts::Weight;
inline QFont systemFont(double pixelSize, Weight weight = Weight::regular)
{
    return SceneFonts::system(pixelSize, weight);
}
inline QFont roundedFont(double pixelSize, Weight weight = Weight::regular)
{
    return SceneFonts::rounded(pixelSize, weight);
}

// Date and time patterns of the locale: the medium date ("Jan 5, 2026") and
// the short time, hours and minutes only.
QString mediumDateFormat(const QLocale &locale);
QString shortTimeFormat(const QLocale &locale);

// A label that shows its text as typed: calendar titles never become markup.
QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
void setLabelColor(QLabel *label, const QColor &color);

// Push buttons in the three looks of the popover.
enum class ButtonLook { bordered, prominent, borderless };
QPushButton *textButton(const QString &text, ButtonLook look, double pixelSize, QWidget *parent = nullptr);
// A borderless button holding one symbol.
QToolButton *symbolButton(AppSymbol symbol, double symbolSize, const QColor &color, const QString &toolTip,
                          QWidget *parent = nullptr);
// The same symbol centred on a 22 x 22 circle of the primary colour at 0.08.
QToolButton *circleSymbolButton(AppSymbol symbol, double symbolSize, const QColor &color, const QString &toolTip,
                                QWidget *parent = nullptr);

// The style sheet shared by the popover's buttons, fields and pickers.
QString styleSheet();

} // namespace TrayPopupStyle

// A label on a capsule: count capsules and source badges.
class CapsuleLabel : public QLabel {
    Q_OBJECT
public:
    CapsuleLabel(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill,
                 QWidget *parent = nullptr);
    void setColors(const QColor &textColor, const QColor &fill, const QColor &stroke = Qt::transparent);
    const QColor &fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_stroke;
};

// A rounded card of the primary colour at 0.055 with a hairline of it at 0.1:
// meeting rows and the composer's form.
class RoundedCard : public QWidget {
    Q_OBJECT
public:
    explicit RoundedCard(QWidget *parent = nullptr, double radius = 10);
    void setColors(const QColor &fill, const QColor &stroke, double strokeWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
    QColor m_fill;
    QColor m_stroke;
    double m_strokeWidth = 0.5;
};

// A horizontal hairline at the given opacity.
class Divider : public QWidget {
    Q_OBJECT
public:
    explicit Divider(double opacity, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_opacity;
};

} // namespace velmo
