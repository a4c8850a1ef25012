#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velmo::test {

// The shown label or button under `root` whose text is `text`; null if none.
inline QWidget *widgetShowing(QWidget &root, const QString &text)
{
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&root))
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        if ((label && label->text() == text) || (button && button->text() == text))
            return widget;
    }
    return nullptr;
}

// Where `widget` can be seen (not scrolled away) in a picture grabbed from
// `root`, in the picture's pixels.
inline QRect areaOf(const QImage &picture, const QWidget &root, const QWidget &widget)
{
    const QRect seen = widget.visibleRegion().boundingRect();
    const QRect logical(widget.mapTo(&root, seen.topLeft()), seen.size());
    const qreal dpr = picture.devicePixelRatio();
    return QRect(QPoint(int(std::floor(logical.left() * dpr)), int(std::floor(logical.top() * dpr))),
                 QSize(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr))))
        .intersected(picture.rect());
}

// How much of `area` is drawn over its own background: how many of its
// pixels stand well apart from its most common colour. Text, a symbol or an
// outline give some; a blank or a flat picture gives none.
inline int drawnPixels(const QImage &picture, const QRect &area)
{
    if (area.isEmpty())
        return 0;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    const QRgb background = std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                                             [](auto a, auto b) { return a.second < b.second; })
                                ->first;
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int distance = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background))
                                 + std::abs(qBlue(p) - qBlue(background)) + std::abs(qAlpha(p) - qAlpha(background));
            drawn += distance > 90;
        }
    }
    return drawn;
}

// Each text is shown by a widget under `root`, and the picture grabbed from
// `root` has that text drawn where the widget lies.
inline void expectTextsDrawn(const QImage &picture, QWidget &root, const QStringList &texts)
{
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), root.size() * picture.devicePixelRatio());
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QWidget *widget = widgetShowing(root, text);
        ASSERT_NE(widget, nullptr);
        // A few pixels of ink for every letter, at least.
        const qreal dpr = picture.devicePixelRatio();
        EXPECT_GE(drawnPixels(picture, areaOf(picture, root, *widget)), int(4 * text.size() * dpr * dpr));
    }
}

} // namespace velmo::test
