/*
 * Strokes a path with colours that run round a centre, and makes turning them cheap. The costly
 * work is done ahead: setMask lists the covered pixels with their angles, and setStops turns the
 * gradient into a colour table. render then only looks up a colour per covered pixel and scales it
 * by the coverage. strokePath ties these together and redraws the mask when the stroke's shape or
 * resolution changes; setStops must have been called before it, or the picture stays transparent.
 */
#include "Overlay/SceneKit/AngularFill.h"

#include "Overlay/SceneKit/OffscreenLayer.h"
#include "Overlay/SceneKit/Pens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo {

void AngularFill::setMask(const QImage &mask, QPointF centre)
{
    // An Alpha8 mask is stored as it is and shares its cache key, so passing it again with the
    // same centre costs nothing.
    if (centre == m_centre && mask.cacheKey() == m_mask.cacheKey())
        return;
    m_mask = mask.format() == QImage::Format_Alpha8 ? mask : mask.convertToFormat(QImage::Format_Alpha8);
    m_centre = centre;
    m_covered.clear();
    const int w = m_mask.width(), h = m_mask.height();
    for (int y = 0; y < h; ++y) {
        const uchar *line = m_mask.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (line[x] == 0)
                continue;
            // Measured at the pixel's centre; y runs down, so atan2 runs clockwise.
            double turn = std::atan2(y + 0.5 - centre.y(), x + 0.5 - centre.x()) / (2 * std::numbers::pi);
            if (turn < 0)
                turn += 1;
            // Angles are kept in 65536ths of a turn: a pixel straight below the centre gets 16384.
            // A turn that rounds up to 65536 wraps to 0, the same direction. The offset can index
            // the image directly because 32-bit rows have no padding.
            m_covered.push_back({quint32(y * w + x), quint16(std::lround(turn * 65536.0) & 0xffff), line[x]});
        }
    }
    m_image = QImage(m_mask.size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels outside the mask are never written later, so they keep this transparency.
    m_image.fill(Qt::transparent);
    m_image.setDevicePixelRatio(m_mask.devicePixelRatio());
}

void AngularFill::setStops(const QList<GradientStop> &stops)
{
    const bool same = stops.size() == m_stops.size()
                      && std::equal(stops.begin(), stops.end(), m_stops.begin(), [](const auto &a, const auto &b) {
                             return a.location == b.location && a.color == b.color;
                         });
    // The table check matters on the first call: an empty list equals the initial stops, but the
    // table has yet to be made.
    if (same && !m_table.empty())
        return;
    m_stops = stops;
    m_table.assign(kTableSize, 0);
    if (stops.isEmpty())
        return;
    QList<GradientStop> sorted = stops;
    // Stable, so stops at the same location keep their given order and form a hard edge: colours
    // run up to the first of them and go on from the last.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GradientStop &a, const GradientStop &b) { return a.location < b.location; });
    for (int i = 0; i < kTableSize; ++i) {
        const double at = double(i) / double(kTableSize - 1);
        QColor c = sorted.first().color;
        if (at >= sorted.last().location) {
            c = sorted.last().color;
        } else if (at > sorted.first().location) {
            // Always finds a stop with one before it, because here the position lies strictly
            // between the first and the last location.
            const auto next = std::find_if(sorted.begin(), sorted.end(),
                                           [at](const GradientStop &s) { return s.location > at; });
            const GradientStop &b = *next;
            const GradientStop &a = *(next - 1);
            const double f = b.location > a.location ? (at - a.location) / (b.location - a.location) : 0.0;
            // Interpolated as premultiplied colours, as Qt's gradients do.
            const double aa = a.color.alphaF(), ba = b.color.alphaF();
            const double alpha = aa + (ba - aa) * f;
            // Weighting by alpha keeps a transparent stop's hue out of the mix: halfway from
            // opaque red to fully transparent blue gives half-transparent red, stored as (128, 0,
            // 0) with alpha 128.
            auto mix = [&](double ca, double cb) { return ca * aa + (cb * ba - ca * aa) * f; };
            const double r = mix(a.color.redF(), b.color.redF());
            const double g = mix(a.color.greenF(), b.color.greenF());
            const double bl = mix(a.color.blueF(), b.color.blueF());
            m_table[size_t(i)] = qRgba(int(std::lround(r * 255)), int(std::lround(g * 255)), int(std::lround(bl * 255)),
                                       int(std::lround(alpha * 255)));
            continue;
        }
        m_table[size_t(i)] = qPremultiply(c.rgba());
    }
}

const QImage &AngularFill::render(double startDegrees)
{
    if (m_table.empty() || m_image.isNull())
        return m_image;
    // fmod keeps the sign, so -90 degrees gives -0.25 and is brought to 0.75, a shift of 49152.
    double start = std::fmod(startDegrees / 360.0, 1.0);
    if (start < 0)
        start += 1;
    const quint32 shift = quint32(std::lround(start * 65536.0)) & 0xffff;
    auto *pixels = reinterpret_cast<quint32 *>(m_image.bits());
    for (const Covered &c : m_covered) {
        // The mask wraps negative differences: angle 16384 with shift 49152 gives 32768, half a
        // turn past the start. Adding 32768 below rounds to the nearest table entry.
        const quint32 location = (quint32(c.angle) - shift) & 0xffff; // the turn past the start
        const quint32 colour = m_table[(location * (kTableSize - 1) + 32768) >> 16];
        // The colour scaled by the coverage, per channel, rounded.
        const quint32 a = c.alpha;
        // Handles two channels at once, each with 16 bits of room, and divides by 255 with
        // rounding: 200 at coverage 128 gives 100. Alpha is scaled too, so the result stays
        // premultiplied.
        quint32 rb = (colour & 0x00ff00ff) * a + 0x00800080;
        rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
        quint32 ag = ((colour >> 8) & 0x00ff00ff) * a + 0x00800080;
        ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
        pixels[c.offset] = ag | rb;
    }
    return m_image;
}

QRectF AngularFill::strokeBounds(const QPainterPath &path, double width)
{
    // Half the line's width, plus 1 for the soft edge: a width of 6 reaches 4 beyond the path.
    const double reach = width / 2 + 1;
    return path.boundingRect().adjusted(-reach, -reach, reach, reach);
}

void AngularFill::strokePath(QPainter &painter, const QPainterPath &path, double width, QPointF centre,
                             double startDegrees, QPointF restPhase)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF bounds = strokeBounds(path, width);
    // The start angle is not part of this check, so a turning gradient keeps its mask and only
    // passes through render.
    if (path != m_strokePath || width != m_strokeWidth || restPhase != m_strokePhase || dpr != m_strokeDpr) {
        QImage coverage(OffscreenLayer::pictureSize(bounds, restPhase, dpr), QImage::Format_Alpha8);
        coverage.fill(0);
        coverage.setDevicePixelRatio(dpr);
        const QTransform toPicture = OffscreenLayer::pictureTransform(bounds, restPhase, dpr);
        {
            // The inner block ends this painter before setMask reads the image.
            QPainter p(&coverage);
            p.setRenderHints(painter.renderHints());
            p.setWorldTransform(toPicture);
            p.setBrush(Qt::NoBrush);
            p.setPen(strokePen(Qt::black, width));
            p.drawPath(path);
        }
        m_strokePath = path;
        m_strokeWidth = width;
        m_strokePhase = restPhase;
        m_strokeDpr = dpr;
        // The transform gives logical units while the mask is measured in pixels: at a ratio of 2,
        // (10, 10) becomes (20, 20).
        setMask(coverage, toPicture.map(centre) * dpr);
    }
    OffscreenLayer::drawPicture(painter, render(startDegrees), bounds.topLeft() - restPhase / dpr, m_scaler);
}

} // namespace velmo
