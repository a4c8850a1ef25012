#include "Overlay/SceneKit/Blur.h"

#include "Overlay/SceneKit/OffscreenLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velmo {

namespace {

// Widths of three box filters whose sequence approximates a Gaussian.
std::array<int, 3> boxesForGauss(double sigma)
{
    const int n = 3;
    const double wIdeal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int wl = int(std::floor(wIdeal));
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    const double mIdeal = (12.0 * sigma * sigma - n * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4.0);
    const int m = int(std::round(mIdeal));
    std::array<int, 3> sizes{};
    for (int i = 0; i < n; ++i)
        sizes[size_t(i)] = i < m ? wl : wu;
    return sizes;
}

// One box pass along a line of `count` samples spaced `step` bytes apart, for
// each of `channels` interleaved bytes; edges read as transparent.
void boxLine(uchar *data, int count, int step, int channels, int radius, std::vector<int> &scratch)
{
    if (radius <= 0)
        return;
    scratch.resize(size_t(count) * size_t(channels));
    const int width = 2 * radius + 1;
    for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int i = 0; i <= std::min(radius, count - 1); ++i)
            sum += data[i * step + c];
        for (int i = 0; i < count; ++i) {
            scratch[size_t(i * channels + c)] = sum / width; // rounding down keeps the tails from creeping out
            const int add = i + radius + 1;
            const int remove = i - radius;
            if (add < count)
                sum += data[add * step + c];
            if (remove >= 0)
                sum -= data[remove * step + c];
        }
        for (int i = 0; i < count; ++i)
            data[i * step + c] = uchar(scratch[size_t(i * channels + c)]);
    }
}

} // namespace

void blurImage(QImage &image, double sigma)
{
    if (sigma < 0.5 || image.isNull())
        return;
    int channels = 0;
    if (image.format() == QImage::Format_Alpha8 || image.format() == QImage::Format_Grayscale8)
        channels = 1;
    else {
        if (image.format() != QImage::Format_ARGB32_Premultiplied)
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        channels = 4;
    }
    const int w = image.width(), h = image.height();
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    std::vector<int> scratch;
    for (int box : boxesForGauss(sigma)) {
        const int radius = (box - 1) / 2;
        for (int y = 0; y < h; ++y)
            boxLine(bits + y * stride, w, channels, channels, radius, scratch);
        for (int x = 0; x < w; ++x)
            boxLine(bits + x * channels, h, int(stride), channels, radius, scratch);
    }
}

namespace {
// The transparent margin around a silhouette: three and a half deviations,
// where a Gaussian's tail has faded below one step of alpha, and a little more.
double maskPadding(double blurRadius) { return std::ceil(3.5 * sigmaForRadius(blurRadius)) + 2; }
} // namespace

double BlurredShape::reach(double blurRadius)
{
    // The mask's size is rounded to whole pixels of its own resolution
    // (never coarser than a quarter).
    return maskPadding(blurRadius) + 4;
}

const QImage &BlurredShape::mask(const QPainterPath &shape, double blurRadius, qreal scale, QPointF *origin)
{
    if (shape != m_shape || blurRadius != m_radius || scale != m_scale) {
        m_shape = shape;
        m_radius = blurRadius;
        m_scale = scale;
        m_tinted = QImage();
        const double sigma = sigmaForRadius(blurRadius) * scale;
        const double pad = maskPadding(blurRadius);
        const QRectF bounds = shape.boundingRect().adjusted(-pad, -pad, pad, pad);
        m_origin = bounds.topLeft();
        m_mask = QImage((bounds.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_Alpha8);
        m_mask.fill(0);
        {
            QPainter p(&m_mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(scale, scale);
            p.translate(-m_origin);
            p.fillPath(shape, Qt::black);
        }
        blurImage(m_mask, sigma);
        m_mask.setDevicePixelRatio(scale);
    }
    if (origin)
        *origin = m_origin;
    return m_mask;
}

void BlurredShape::drawShadow(QPainter &painter, const QPainterPath &shape, const QColor &color, double blurRadius,
                              QPointF offset, double resolution)
{
    const qreal scale = resolution * (painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    const bool rebuilt = shape != m_shape || blurRadius != m_radius || scale != m_scale;
    QPointF origin;
    const QImage &alpha = mask(shape, blurRadius, scale, &origin);
    if (rebuilt || m_tinted.isNull() || color != m_tintColor) {
        m_tintColor = color;
        m_tinted = QImage(alpha.size(), QImage::Format_ARGB32_Premultiplied);
        m_tinted.fill(color);
        QPainter p(&m_tinted);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QImage plain = alpha;
        plain.setDevicePixelRatio(1);
        p.drawImage(0, 0, plain);
        p.end();
        m_tinted.setDevicePixelRatio(scale);
        m_enlarged = QImage();
    }
    if (resolution == 1.0) {
        painter.drawImage(origin + offset, m_tinted);
        return;
    }
    const QRectF target(origin + offset, QSizeF(m_tinted.size()) / scale);
    const QTransform device = painter.deviceTransform();
    const qreal ratio = OffscreenLayer::pixelRatio(painter);
    if (device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio) {
        // Turned, mirrored or scaled (perhaps a little more on every frame):
        // enlarged to its place on the painting thread, every time.
        m_scaler.draw(painter, target, m_tinted);
        return;
    }
    // Only moved: enlarged once to the device's resolution and then placed
    // on whole pixels, a plain copy; a blur this wide shows no step.
    if (m_enlarged.isNull() || m_enlargedScale != ratio) {
        m_enlargedScale = ratio;
        const QSizeF pixels = target.size() * m_enlargedScale;
        m_enlarged = QImage(pixels.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        m_enlarged.fill(Qt::transparent);
        QPainter p(&m_enlarged);
        m_scaler.draw(p, QRectF(QPointF(0, 0), pixels), m_tinted);
    }
    OffscreenLayer::placeOnWholePixels(painter, m_enlarged, target.topLeft());
}

QImage blurredSilhouette(const QRectF &area, qreal scale, const QColor &color, double sigma,
                         const std::function<void(QPainter &)> &draw)
{
    QImage coverage((area.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter p(&coverage);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        draw(p);
    }
    QImage alpha = coverage.convertToFormat(QImage::Format_Alpha8);
    blurImage(alpha, sigma);
    QImage tinted(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(color);
    QPainter tint(&tinted);
    tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tint.drawImage(0, 0, alpha);
    tint.end();
    return tinted;
}

} // namespace velmo
