#pragma once

#include "Overlay/Dog/TobbinDogArt.h"
#include "Overlay/SceneKit/CachedLayer.h"

#include <QPen>

#include <array>

namespace velmo {

// Tobbin's head kept as pictures, one for each look it has (eyes open or
// closed, each mouth prop), and only placed and tilted frame after frame:
// the head is the dog's most detailed part and changes only when it blinks.
class TobbinHeadPicture {
public:
    TobbinHeadPicture(const QPen &ink, const QPen &thinInk) : m_ink(ink), m_thinInk(thinInk) {}

    void paint(QPainter &painter, QPointF center, double time, double tiltDegrees, TobbinMouthProp mouthProp);
    // For the poses: paints the head through this picture.
    TobbinDogArt::HeadPainter painter();

private:
    QPen m_ink;
    QPen m_thinInk;
    std::array<CachedLayer, 6> m_looks;
};

} // namespace velmo
