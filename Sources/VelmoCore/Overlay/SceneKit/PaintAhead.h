#pragma once

#include <QImage>
#include <QPainter>

#include <functional>

namespace velmo {

// Runs a drawing whose cached pictures (card contents, shadows) are not yet
// needed on screen, on a scratch device of the same pixel ratio as
// `like`'s: the pictures are made now, in a quiet frame, and the first
// frames that show them only copy them.
inline void paintAhead(const QPainter &like, const std::function<void(QPainter &)> &draw)
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(like.device() ? like.device()->devicePixelRatioF() : 1.0);
    QPainter painter(&scratch);
    painter.setRenderHints(like.renderHints());
    draw(painter);
}

} // namespace velmo
