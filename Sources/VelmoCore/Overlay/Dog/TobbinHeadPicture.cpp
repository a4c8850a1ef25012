/*
 * Paints the head from one of six cached layers, picked by mouth prop and blink and each drawn
 * untilted about the origin, so that from frame to frame only the painter's transform changes.
 */
#include "Overlay/Dog/TobbinHeadPicture.h"

namespace velmo {

void TobbinHeadPicture::paint(QPainter &painter, QPointF center, double time, double tiltDegrees,
                              TobbinMouthProp mouthProp)
{
    const bool closed = TobbinDogArt::eyesClosed(time);
    // A time that draws the eyes as they are now.
    const double look = closed ? 4.1 : 0.0;
    // Two slots per prop, eyes open then closed: the ball (2) with closed eyes takes slot 5, the
    // last.
    CachedLayer &layer = m_looks[size_t(int(mouthProp) * 2 + (closed ? 1 : 0))];
    painter.save();
    painter.translate(center);
    if (tiltDegrees != 0)
        painter.rotate(tiltDegrees);
    layer.paint(painter, TobbinDogArt::headBounds(), 0, [&](QPainter &p) {
        TobbinDogArt::drawSheltieHead(p, QPointF(0, 0), look, 0, mouthProp, m_ink, m_thinInk);
    });
    painter.restore();
}

TobbinDogArt::HeadPainter TobbinHeadPicture::painter()
{
    // The function holds this object's address, so it must not outlive it.
    return [this](QPainter &p, QPointF center, double time, double tilt, TobbinMouthProp prop) {
        paint(p, center, time, tilt, prop);
    };
}

} // namespace velmo
