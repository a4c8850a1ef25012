/*
 * Enlarges a picture in two passes: each source row is first widened to the device width, then
 * each output row is mixed from the two widened rows around it. Positions and weights are worked
 * out once per column and shared by all rows. The working vectors and the image buffer are
 * members, so later draws can reuse their storage, and the finished buffer is composited at the
 * target's device rectangle.
 */
#include "Overlay/SceneKit/SmoothScaler.h"

#include "Overlay/SceneKit/OffscreenLayer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmo {

namespace {

// Two premultiplied pixels mixed with weights that add up to 256.
inline quint32 mix256(quint32 a, quint32 wa, quint32 b, quint32 wb)
{
    // Two channels are mixed in one integer, each with 16 bits of room. As the weights add up to
    // 256, a sum reaches at most 255 * 256 = 65280 and never carries into its neighbour. Values
    // 200 and 100 with weights 192 and 64 give 44800 >> 8 = 175.
    quint32 rb = ((a & 0x00ff00ff) * wa + (b & 0x00ff00ff) * wb) >> 8;
    quint32 ag = ((a >> 8) & 0x00ff00ff) * wa + ((b >> 8) & 0x00ff00ff) * wb;
    return (rb & 0x00ff00ff) | (ag & 0xff00ff00);
}

// Where a destination pixel's centre falls between two source samples.
struct Tap {
    int first;
    quint32 weight; // of the second sample, 0..256
};

// `step` is the number of device pixels per source pixel, and the halves line up pixel centres.
// With origin 0 and step 4, destination 5 lies at 5.5 / 4 - 0.5 = 0.875, which gives first 0 and
// weight 224. Destination 0 lies at -0.375 and is clamped to the first sample.
Tap tapFor(int destination, double origin, double step, int count)
{
    const double at = (destination + 0.5 - origin) / step - 0.5;
    const double floor = std::floor(at);
    int first = int(floor);
    quint32 weight = quint32(std::lround((at - floor) * 256.0));
    // A fraction just below one rounds up to 256, which is the next sample on its own.
    if (weight >= 256) {
        ++first;
        weight = 0;
    }
    if (first < 0) {
        first = 0;
        weight = 0;
    } else if (first >= count - 1) {
        // The last sample has no right neighbour, so it stands alone with weight 0.
        first = count - 1;
        weight = 0;
    }
    return {first, weight};
}

} // namespace

// Reads row[first[x] + 1] even when its weight is 0, so m_row must hold one pixel more than the
// source is wide.
void SmoothScaler::scaleRow(quint32 *out, int width) const
{
    const quint32 *row = m_row.data();
    const int *first = m_x0.data();
    const quint32 *weight = m_wx.data();
#if defined(__SSE2__)
    // Both neighbours at once: their eight channels as 16-bit lanes, each
    // times its weight, the halves added.
    const __m128i zero = _mm_setzero_si128();
    const auto *weights = reinterpret_cast<const __m128i *>(m_weights.data());
    Q_UNUSED(weight);
    for (int x = 0; x < width; ++x) {
        const __m128i pair =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(row + first[x])), zero);
        // The low 16 bits hold the whole product, at most 65280. Lanes 0 to 3 belong to the left
        // pixel and 4 to 7 to the right one, and the shift by eight bytes below lays the right
        // half over the left for adding.
        const __m128i products = _mm_mullo_epi16(pair, _mm_loadu_si128(weights + x));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(products, _mm_srli_si128(products, 8)), 8);
        out[x] = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
    }
#else
    for (int x = 0; x < width; ++x)
        out[x] = mix256(row[first[x]], 256 - weight[x], row[first[x] + 1], weight[x]);
#endif
}

void SmoothScaler::mixRows(quint32 *out, const quint32 *upper, const quint32 *lower, quint32 weight, int width)
{
    // The upper row passes through unchanged, and `lower` is not read.
    if (weight == 0) {
        std::copy(upper, upper + width, out);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, their channels as 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i wl = _mm_set1_epi16(short(weight));
    const __m128i wu = _mm_set1_epi16(short(256 - weight));
    // The one to three pixels left over go through the plain loop below, which does the same
    // arithmetic. Without SSE2 that loop does the whole row.
    for (; x + 4 <= width; x += 4) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(upper + x));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lower + x));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(u, zero), wu),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(l, zero), wl)),
                                          8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(u, zero), wu),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(l, zero), wl)),
                                          8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < width; ++x)
        out[x] = mix256(upper[x], 256 - weight, lower[x], weight);
}

void SmoothScaler::draw(QPainter &painter, const QRectF &target, const QImage &source, double opacity)
{
    if (source.isNull() || target.isEmpty() || opacity <= 0.001)
        return;
    const QTransform transform = painter.combinedTransform();
    // The two passes can only move and enlarge or shrink along the axes, and they read pixels as
    // premultiplied 32-bit values. The rest goes through drawImage(), with the opacity multiplied
    // into the painter's own.
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0
        || source.format() != QImage::Format_ARGB32_Premultiplied) {
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, source, QRectF(QPointF(0, 0), QSizeF(source.size())));
        painter.restore();
        return;
    }
    // The weights are measured from this exact rectangle, not from the whole-pixel one below, so a
    // target at a fractional position is not snapped to the pixel grid.
    const QRectF onDevice = transform.mapRect(target);
    const QRect device = OffscreenLayer::deviceRect(painter, target);
    if (device.isEmpty())
        return;
    const int sw = source.width(), sh = source.height();
    const double stepX = onDevice.width() / sw, stepY = onDevice.height() / sh;

    // The buffer only grows, so it can be larger than this draw. Just its top-left part, the size
    // of `device`, is written below.
    if (m_buffer.width() < device.width() || m_buffer.height() < device.height())
        m_buffer = QImage(std::max(device.width(), m_buffer.width()), std::max(device.height(), m_buffer.height()),
                          QImage::Format_ARGB32_Premultiplied);
    m_buffer.setDevicePixelRatio(painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    m_x0.resize(size_t(device.width()));
    m_wx.resize(size_t(device.width()));
    for (int x = 0; x < device.width(); ++x) {
        const Tap tap = tapFor(device.x() + x, onDevice.x(), stepX, sw);
        m_x0[size_t(x)] = tap.first;
        m_wx[size_t(x)] = tap.weight;
    }
    // The same weights as the lanes of both neighbours' channels.
    m_weights.resize(size_t(device.width()));
    for (int x = 0; x < device.width(); ++x) {
        const qint16 w = qint16(m_wx[size_t(x)]), v = qint16(256 - m_wx[size_t(x)]);
        m_weights[size_t(x)] = {v, v, v, v, w, w, w, w};
    }
    // Each source row widened once, then every output row mixed from the two
    // widened rows around it: the second pass, the one with most pixels,
    // has the same weights all along a row.
    const int dw = device.width();
    m_row.resize(size_t(sw) + 1);
    m_wide.resize(size_t(sh) * size_t(dw));
    for (int y = 0; y < sh; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(source.constScanLine(y));
        std::copy(line, line + sw, m_row.begin());
        // Repeats the last pixel as the spare neighbour that scaleRow() reads.
        m_row[size_t(sw)] = line[sw - 1];
        scaleRow(m_wide.data() + size_t(y) * size_t(dw), dw);
    }
    for (int y = 0; y < device.height(); ++y) {
        const Tap tap = tapFor(device.y() + y, onDevice.y(), stepY, sh);
        const quint32 *upper = m_wide.data() + size_t(tap.first) * size_t(dw);
        // On the last source row the lower row would lie past the end of m_wide, so the same row
        // is used twice.
        const quint32 *lower = m_wide.data() + size_t(std::min(tap.first + 1, sh - 1)) * size_t(dw);
        mixRows(reinterpret_cast<quint32 *>(m_buffer.scanLine(y)), upper, lower, tap.weight, dw);
    }
    OffscreenLayer::composite(painter, m_buffer, device, opacity);
}

} // namespace velmo
