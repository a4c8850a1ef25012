/*
 * Compares two images pixel by pixel, giving either the largest channel difference or the number
 * of pixels beyond a tolerance. Both functions first convert the images to one 32-bit format, so
 * the source formats may differ, and both treat alpha as a channel like the others.
 */
#pragma once

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cstdlib>

namespace velmo::test {

// The largest difference of any channel of any pixel; 256 when the sizes differ.
inline int maxDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    // No real difference exceeds 255, so 256 fails any threshold a test could set on matching
    // sizes.
    if (x.size() != y.size())
        return 256;
    int most = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // Steps through blue, green, red and alpha. For 0xff102030 against 0xff182030 only red
            // differs, 0x10 against 0x18, which gives 8.
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((p[col] >> shift) & 0xff) - int((q[col] >> shift) & 0xff)));
        }
    }
    return most;
}

// How many pixels differ in some premultiplied channel by more than
// `tolerance`; every pixel when the sizes differ.
inline int pixelsApart(const QImage &a, const QImage &b, int tolerance)
{
    // Premultiplying scales colour by alpha, so fully transparent pixels match whatever colour
    // they carried, and faint ones weigh little.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size())
        return x.width() * x.height();
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((p[col] >> shift) & 0xff) - int((q[col] >> shift) & 0xff)));
            // Adds one at most per pixel, and only above the tolerance: with 2, a difference of 2
            // passes and 3 counts.
            count += most > tolerance;
        }
    }
    return count;
}

} // namespace velmo::test
