/*
 * Measures and paints a push button in three styles, with QPushButton supplying only the
 * behaviour. sizeHint() and paintEvent() share leadingWidth(), spacing() and m_font, so the room
 * asked for matches what is drawn; a change to one has to be made in the other. Setters that alter
 * the width call updateGeometry() as well as update(). While busy, a timer advances m_phase and
 * repaints, and the spinner takes the symbol's place.
 */
#include "Settings/SettingsButton.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Settings/BusySpinner.h"
#include "Settings/SettingsStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velmo {

SettingsButton::SettingsButton(const QString &title, Kind kind, Size size, QWidget *parent)
    : QPushButton(title, parent), m_kind(kind), m_size(size),
      m_font(SettingsStyle::font(size == Size::mini ? 11 : 12, SettingsStyle::Weight::medium))
{
    setCursor(Qt::PointingHandCursor);
    // Reached with the Tab key but not by clicking, so a click leaves the keyboard focus where it
    // was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Twelve phases of 80 ms make one turn of the spinner in 960 ms.
    m_spin.setInterval(80);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % 12;
        update();
    });
}

// An empty optional removes the symbol; the size is stored but then has no effect on the layout.
void SettingsButton::setSymbol(std::optional<SettingsSymbol> symbol, double pointSize)
{
    m_symbol = symbol;
    m_symbolSize = pointSize;
    updateGeometry();
    update();
}

void SettingsButton::setDestructive(bool destructive)
{
    m_destructive = destructive;
    update();
}

void SettingsButton::setBusy(bool busy)
{
    // Repeating the same state must not reach start(), which would restart the running interval
    // and make the spinner stutter.
    if (m_busy == busy)
        return;
    m_busy = busy;
    if (busy)
        m_spin.start();
    else
        m_spin.stop();
    updateGeometry();
    update();
}

void SettingsButton::setLabelFont(const QFont &font)
{
    // Kept apart from the widget's own font: measuring and painting both read m_font.
    m_font = font;
    updateGeometry();
    update();
}

void SettingsButton::setTitle(const QString &title)
{
    if (text() == title)
        return;
    setText(title);
    updateGeometry();
}

double SettingsButton::leadingWidth() const
{
    // Busy is tested first, so a spinner hides the symbol, and a button without a symbol grows by
    // the spinner and its gap.
    if (m_busy)
        return m_size == Size::mini ? 10 : 12;
    if (m_symbol)
        return m_symbolSize;
    return 0;
}

double SettingsButton::spacing() const
{
    // The gap exists only between two things: a symbol without a title, or a title alone, gets
    // none.
    return leadingWidth() > 0 && !text().isEmpty() ? 5 : 0;
}

// The size policy is fixed, so a layout gives the button exactly this size. A small bordered
// button with an 11 wide symbol and a 40 wide title needs 40 + 11 + 5 + 20 = 76 by 22. As a link
// it has no padding, just 2 extra pixels: 58 wide.
QSize SettingsButton::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    const double textWidth = metrics.horizontalAdvance(text());
    if (m_kind == Kind::link)
        return {int(std::ceil(textWidth + leadingWidth() + spacing())) + 2, int(std::ceil(metrics.height())) + 2};
    const double padding = m_size == Size::mini ? 7 : 10;
    const int height = m_size == Size::mini ? 18 : 22;
    return {int(std::ceil(textWidth + leadingWidth() + spacing() + 2 * padding)), height};
}

void SettingsButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void SettingsButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void SettingsButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool enabled = isEnabled();
    const bool pressed = isDown();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QColor ink;
    switch (m_kind) {
    case Kind::bordered: {
        const double radius = m_size == Size::mini ? 4.5 : 5.5;
        // Half a pixel is given up at the bottom for the shadow drawn under the face.
        const QPainterPath shape = continuousRoundedRect(box.adjusted(0, 0, 0, -0.5), radius);
        painter.fillPath(shape.translated(0, 0.5), SettingsStyle::ink(0.06));
        QColor fill = SettingsStyle::controlBackground();
        // Pressed outranks hovered. The face moves away from its resting shade in either
        // appearance: lighter in dark mode, darker in light mode.
        if (pressed)
            fill = SettingsStyle::isDark() ? fill.lighter(130) : fill.darker(110);
        else if (m_hovered && enabled)
            fill = SettingsStyle::isDark() ? fill.lighter(112) : fill.darker(102);
        painter.fillPath(shape, fill);
        painter.setPen(QPen(SettingsStyle::ink(0.16), 0.8));
        painter.drawPath(shape);
        ink = m_destructive ? SettingsStyle::red() : SettingsStyle::primary();
        break;
    }
    case Kind::prominent: {
        const double radius = m_size == Size::mini ? 4.5 : 5.5;
        const QPainterPath shape = continuousRoundedRect(box, radius);
        QColor fill = SettingsStyle::prominent();
        if (pressed)
            fill = fill.darker(115);
        else if (m_hovered && enabled)
            fill = fill.lighter(108);
        // Comes after the hover and press shades so that it replaces them.
        if (!enabled)
            fill = SettingsStyle::ink(0.09);
        painter.fillPath(shape, fill);
        ink = enabled ? QColor(Qt::white) : SettingsStyle::ink(0.3);
        break;
    }
    case Kind::link:
        ink = SettingsStyle::link();
        if (pressed)
            ink = ink.darker(125);
        break;
    }
    // The prominent style has already chosen its disabled ink above and would be dimmed twice.
    // Multiplying keeps an ink's own transparency: 0.5 becomes 0.2.
    if (!enabled && m_kind != Kind::prominent)
        ink.setAlphaF(ink.alphaF() * 0.4f);

    const QFontMetricsF metrics(m_font);
    const double contentWidth = leadingWidth() + spacing() + metrics.horizontalAdvance(text());
    // A link starts 1 pixel in, half of the 2 that sizeHint() adds; the other styles centre
    // spinner or symbol and title as one group.
    double x = m_kind == Kind::link ? 1 : (width() - contentWidth) / 2;
    const double midY = height() / 2.0;
    if (m_busy) {
        const double d = leadingWidth();
        BusySpinner::paintSpinner(painter, QRectF(x, midY - d / 2, d, d), m_phase, ink);
        x += d + spacing();
    } else if (m_symbol) {
        drawSettingsSymbol(painter, *m_symbol, QRectF(x, midY - m_symbolSize / 2, m_symbolSize, m_symbolSize), ink);
        x += m_symbolSize + spacing();
    }
    painter.setFont(m_font);
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus())
        SettingsStyle::paintFocusRing(painter, rect(), m_kind == Kind::link ? 3 : 5.5);
}

// The parent owns the button; without one, the caller does.
SettingsButton *previewPillButton(const QString &title, QWidget *parent)
{
    auto *button = new SettingsButton(title, SettingsButton::Kind::bordered, SettingsButton::Size::small, parent);
    button->setLabelFont(SettingsStyle::font(11.5, SettingsStyle::Weight::medium));
    button->setSymbol(SettingsSymbol::playFill, 8.5);
    return button;
}

} // namespace velmo
