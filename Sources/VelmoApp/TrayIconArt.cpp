/*
 * Paints the aeroplane from vector shapes and keeps two finished black renderings of it. The first
 * call of templateImage() fills both through makeImage(), which runs drawIcon() on a transparent
 * canvas; later calls only choose between them. drawIcon() also works with another painter and
 * colour, but whether the cockpit window appears depends on the device behind that painter.
 */
#include "TrayIconArt.h"

#include <QPainterPath>

#include <mutex>

namespace velmo::TrayIconArt {

namespace {

QImage makeImage(int scale)
{
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    // A null image means the allocation failed; it goes back as it is, since no painter could open
    // on it.
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    // The ratio must be set before the painter opens: it lets drawIcon() keep its 22x18
    // coordinates, so at scale 2 the point (1.9, 4.1) lands on pixel (3.8, 8.2).
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    drawIcon(painter, Qt::black);
    return image;
}

} // namespace

void drawIcon(QPainter &painter, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(color, 1.65, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(color);

    // Propeller blade.
    painter.drawLine(QPointF(1.9, 4.1), QPointF(1.9, 14.1));

    // The pen served only the blade. Left on, its 1.65 wide outline would thicken the hub,
    // fuselage and wing.
    painter.setPen(Qt::NoPen);
    // Propeller hub.
    painter.drawEllipse(QRectF(1.0, 7.9, 2.3, 2.4));

    // Fuselage with tail fin.
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    body.moveTo(3.9, 8.8);
    body.cubicTo(3.9, 6.1, 5.5, 5.6, 7.3, 5.7);
    body.cubicTo(8.6, 3.7, 11.6, 3.9, 12.6, 6.5);
    body.quadTo(14.6, 7.3, 16.5, 7.4);
    body.cubicTo(17.6, 5.1, 18.8, 3.6, 20.1, 3.7);
    body.cubicTo(21.3, 3.8, 21.1, 8.0, 20.4, 10.0);
    body.cubicTo(19.3, 11.7, 16.5, 12.4, 13.8, 12.6);
    body.cubicTo(7.6, 13.1, 3.9, 12.1, 3.9, 8.8);
    body.closeSubpath();
    painter.drawPath(body);

    // Wing.
    QPainterPath wing;
    wing.setFillRule(Qt::WindingFill);
    wing.moveTo(8.2, 10.6);
    wing.cubicTo(11.4, 10.5, 15.1, 13.2, 14.3, 15.0);
    wing.cubicTo(11.8, 16.2, 8.5, 13.4, 8.2, 10.6);
    wing.closeSubpath();
    painter.drawPath(wing);

    // The cockpit window is cut out of the fuselage, so it must come last.
    QPainterPath window;
    window.setFillRule(Qt::WindingFill);
    window.moveTo(8.0, 7.0);
    window.cubicTo(8.5, 5.0, 10.9, 5.0, 11.4, 7.0);
    window.lineTo(11.4, 7.6);
    window.lineTo(8.0, 7.6);
    window.closeSubpath();
    const auto mode = painter.compositionMode();
    // Clear mode erases to transparent, which suits an image with an alpha channel. On another
    // kind of device the step is skipped and the fuselage stays solid.
    if (painter.device() && painter.device()->devType() == QInternal::Image) {
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.drawPath(window);
        painter.setCompositionMode(mode);
    }
    painter.restore();
}

const QImage &templateImage(int scale)
{
    static std::once_flag once;
    static QImage images[2];
    // Threads that arrive during the first call wait here until both images are done. Nothing
    // writes to them afterwards, so the returned references stay valid and unchanged.
    std::call_once(once, [] {
        images[0] = makeImage(2);
        images[1] = makeImage(1);
    });
    // A scale of 3 also gets the 44x36 image; 0 and negative values get the 22x18 one.
    return scale >= 2 ? images[0] : images[1];
}

} // namespace velmo::TrayIconArt
