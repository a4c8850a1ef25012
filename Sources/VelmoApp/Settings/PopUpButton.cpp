/*
 * Paints the closed face of a combo box completely by itself, while QComboBox keeps the items, the
 * selection and the input handling. The base paintEvent is not called, so whatever the face should
 * show has to be drawn here.
 */
#include "Settings/PopUpButton.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Settings/SettingsStyle.h"

#include <QPainter>

namespace velmo {

PopUpButton::PopUpButton(QWidget *parent) : QComboBox(parent)
{
    setFont(SettingsStyle::font(12.5));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(22);
}

void PopUpButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bottom is inset further than the other sides to leave room for the shadow, the same
    // shape moved down by half a pixel.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1);
    const QPainterPath shape = continuousRoundedRect(box, 5.5);
    painter.fillPath(shape.translated(0, 0.5), SettingsStyle::ink(0.06));
    painter.fillPath(shape, SettingsStyle::controlBackground());
    painter.strokePath(shape, QPen(hasFocus() ? withAlphaAccent() : SettingsStyle::ink(0.16), 0.8));

    // The chevrons sit on an accent tile, as desktop pop-up buttons show them.
    const QRectF tile(box.right() - 18, box.top() + 2.5, 15.5, box.height() - 5);
    // At the fixed height of 22 the box is 20.5 high, which makes the tile a 15.5 square.
    painter.fillPath(continuousRoundedRect(tile, 4), SettingsStyle::accent());
    const QPen ink(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const double cx = tile.center().x();
    const double cy = tile.center().y();
    QPainterPath chevrons;
    chevrons.moveTo(cx - 2.8, cy - 1.6);
    chevrons.lineTo(cx, cy - 4.2);
    chevrons.lineTo(cx + 2.8, cy - 1.6);
    chevrons.moveTo(cx - 2.8, cy + 1.6);
    chevrons.lineTo(cx, cy + 4.2);
    chevrons.lineTo(cx + 2.8, cy + 1.6);
    painter.strokePath(chevrons, ink);

    painter.setFont(font());
    painter.setPen(isEnabled() ? SettingsStyle::primary() : SettingsStyle::tertiary());
    // The text starts at 9 and stops 4 before the tile. A width of 120 puts the tile at 101.5 and
    // leaves 88.5 for the label, which is elided to 88.
    painter.drawText(QRectF(9, 0, tile.left() - 13, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, int(tile.left() - 13)));
}

QColor PopUpButton::withAlphaAccent()
{
    QColor accent = SettingsStyle::accent();
    accent.setAlphaF(0.75f);
    return accent;
}

} // namespace velmo
