#pragma once

#include "../Duck/DuckSceneTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>

#include <cmath>

namespace velmo::test {

// The colour at a host point, unpremultiplied, with its alpha.
inline QColor pixelAt(const QImage &image, QPointF p)
{
    return image.pixelColor(QPoint(int(std::lround(p.x())), int(std::lround(p.y()))));
}

inline void sendClick(QWidget &widget, QPointF point)
{
    const QPointF global = widget.mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

} // namespace velmo::test
