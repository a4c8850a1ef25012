#include "Overlay/SceneKit/RotatedLayer.h"

#include "Overlay/SceneKit/OffscreenLayer.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace velmo::RotatedLayer {

namespace {

// Qt hands a fill to its threads from 96 spans on; an antialiased edge
// gives a row several spans, and so may a clip of several rectangles, so a
// band is 16 rows.
constexpr int kBandRows = 16;

// Parts are found on a grid of cells this many pixels wide, each part
// reaching a cell past its ink: the resampling's reach and the antialiased
// edge of a turned part stay within its transparent border.
constexpr int kCell = 4;
// Parts that would cover more of the picture than this are drawn as one:
// every further part costs a call and two more edges.
constexpr double kMostOfIt = 0.7;

bool holdsInk(const QImage &picture, const QRect &cell)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (qAlpha(row[x]) != 0)
                return true;
        }
    }
    return false;
}

// The boxes around the grid's inked cells grown by a cell each way, joined
// while any two overlap or touch.
QList<QRect> joinedBoxes(const std::vector<bool> &inked, int columns, int rows)
{
    const auto at = [columns](int column, int row) { return std::size_t(row) * columns + column; };
    std::vector<bool> grown(inked.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!inked[at(column, row)])
                continue;
            for (int y = std::max(0, row - 1); y <= std::min(rows - 1, row + 1); ++y) {
                for (int x = std::max(0, column - 1); x <= std::min(columns - 1, column + 1); ++x)
                    grown[at(x, y)] = true;
            }
        }
    }
    QList<QRect> boxes;
    std::vector<bool> seen(grown.size());
    std::vector<QPoint> pending;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!grown[at(column, row)] || seen[at(column, row)])
                continue;
            QRect box(column, row, 1, 1);
            seen[at(column, row)] = true;
            pending.assign(1, QPoint(column, row));
            while (!pending.empty()) {
                const QPoint cell = pending.back();
                pending.pop_back();
                box |= QRect(cell, QSize(1, 1));
                for (int y = std::max(0, cell.y() - 1); y <= std::min(rows - 1, cell.y() + 1); ++y) {
                    for (int x = std::max(0, cell.x() - 1); x <= std::min(columns - 1, cell.x() + 1); ++x) {
                        if (grown[at(x, y)] && !seen[at(x, y)]) {
                            seen[at(x, y)] = true;
                            pending.emplace_back(x, y);
                        }
                    }
                }
            }
            boxes.append(box);
        }
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (qsizetype i = 0; i < boxes.size() && !joined; ++i) {
            for (qsizetype j = i + 1; j < boxes.size() && !joined; ++j) {
                if (boxes[i].adjusted(-1, -1, 1, 1).intersects(boxes[j])) {
                    boxes[i] |= boxes[j];
                    boxes.removeAt(j);
                    joined = true;
                }
            }
        }
    }
    return boxes;
}

} // namespace

void inBands(QPainter &painter, const QRect &device, const std::function<void(QPainter &)> &draw)
{
    if (device.isEmpty())
        return;
    // On a thread of Qt's pool (the scene host's paint thread) Qt never
    // splits a draw: one pass is the cheapest there.
    if (device.height() <= kBandRows || QThreadPool::globalInstance()->contains(QThread::currentThread())) {
        draw(painter);
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform world = painter.worldTransform();
    for (int top = device.top(); top <= device.bottom(); top += kBandRows) {
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(QRectF(device.left() / dpr, top / dpr, device.width() / dpr, kBandRows / dpr),
                            Qt::IntersectClip);
        painter.setWorldTransform(world);
        draw(painter);
        painter.restore();
    }
}

QList<QRect> inkedParts(const QImage &picture)
{
    const QRect whole = picture.rect();
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied)
        return {whole};
    const int columns = (picture.width() + kCell - 1) / kCell, rows = (picture.height() + kCell - 1) / kCell;
    std::vector<bool> inked(std::size_t(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            inked[std::size_t(row) * columns + column] =
                holdsInk(picture, QRect(column * kCell, row * kCell, kCell, kCell) & whole);
    }
    QList<QRect> parts;
    qint64 area = 0;
    for (const QRect &box : joinedBoxes(inked, columns, rows)) {
        const QRect part = QRect(box.topLeft() * kCell, box.size() * kCell) & whole;
        parts.append(part);
        area += qint64(part.width()) * part.height();
    }
    if (area > kMostOfIt * whole.width() * whole.height())
        return {whole};
    return parts;
}

void draw(QPainter &painter, const QRectF &target, const QImage &picture, const QList<QRect> &parts, double opacity)
{
    if (picture.isNull() || target.isEmpty() || opacity <= 0.001)
        return;
    const double sx = target.width() / picture.width(), sy = target.height() / picture.height();
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    for (const QRect &part : parts) {
        const QRectF to(target.x() + part.x() * sx, target.y() + part.y() * sy, part.width() * sx,
                        part.height() * sy);
        inBands(painter, OffscreenLayer::deviceRect(painter, to),
                [&](QPainter &p) { p.drawImage(to, picture, QRectF(part)); });
    }
    painter.restore();
}

void draw(QPainter &painter, const QRectF &target, const QImage &picture, double opacity)
{
    draw(painter, target, picture, {picture.rect()}, opacity);
}

} // namespace velmo::RotatedLayer
