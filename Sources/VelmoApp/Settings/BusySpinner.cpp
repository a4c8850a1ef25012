/*
 * Paints twelve spokes that fade behind a leading one; a timer moves the lead on by one spoke per
 * tick, and showing or hiding the widget starts or stops that timer.
 */
#include "Settings/BusySpinner.h"

#include "Settings/SettingsStyle.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace velmo {

BusySpinner::BusySpinner(int diameter, QWidget *parent) : QWidget(parent)
{
    setFixedSize(diameter, diameter);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % 12;
        update();
    });
}

void BusySpinner::paintSpinner(QPainter &painter, const QRectF &box, int phase, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = box.center();
    const double outer = std::min(box.width(), box.height()) / 2;
    const double inner = outer * 0.45;
    QPen pen(color, std::max(1.2, outer * 0.22), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        // Steps since spoke i led: at phase 2, spoke 2 has age 0, spoke 1 age 1 and spoke 3 age
        // 11. Adding 12 keeps the remainder from going negative.
        const int age = (phase - i + 12) % 12;
        QColor c = color;
        // Alpha drops a ninth per step down to a floor of 0.18, which ages 8 to 11 share.
        c.setAlphaF(float(color.alphaF() * std::max(0.18, 1.0 - age / 9.0)));
        pen.setColor(c);
        painter.setPen(pen);
        // The quarter turn back puts spoke 0 at twelve o'clock.
        const double angle = i * std::numbers::pi / 6 - std::numbers::pi / 2;
        const QPointF dir(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + dir * (inner + pen.widthF() / 2), centre + dir * (outer - pen.widthF() / 2));
    }
    painter.restore();
}

void BusySpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSpinner(painter, rect(), m_phase, SettingsStyle::primary(0.7));
}

void BusySpinner::showEvent(QShowEvent *)
{
    m_timer.start();
}

void BusySpinner::hideEvent(QHideEvent *)
{
    m_timer.stop();
}

} // namespace velmo
