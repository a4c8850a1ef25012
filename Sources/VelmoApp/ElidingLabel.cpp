/*
 * Paints its own text, cut to the width at hand, while QLabel keeps the text and the size hints.
 */
#include "ElidingLabel.h"

#include <QPainter>

namespace velmo {

ElidingLabel::ElidingLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    QPalette palette = this->palette();
    // paintEvent() takes its pen colour from this role.
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidingLabel::minimumSizeHint() const
{
    // Wide enough for one broad letter and the ellipsis, so a layout may squeeze the label far
    // below its full text.
    return {fontMetrics().horizontalAdvance(QStringLiteral("W…")), QLabel::minimumSizeHint().height()};
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = contentsRect();
    // drawText never reads markup: the text shows as typed.
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text().section(u'\n', 0, 0), Qt::ElideRight, area.width()));
}

} // namespace velmo
