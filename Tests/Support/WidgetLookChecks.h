#pragma once

// Checks of how a widget tree reads on screen: every text's contrast against
// what is painted behind it, texts cut short by the room they were given, and
// a visible mark on the control that holds the keyboard focus.

#include "ContrastChecks.h"
#include "ElidingLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmo::test {

// The tree painted at `scale` device pixels per pixel: text stems are then
// wide enough to reach their full colour.
inline QImage renderAt(QWidget &root, double scale = 2.0)
{
    QImage image((QSizeF(root.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    root.render(&image);
    return image;
}

// The text a widget shows, empty when it shows none.
inline QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    return {};
}

// Visible widgets under `root` that show a text, wholly inside what `root`
// shows (a scroll area's hidden part left out).
inline QList<QWidget *> shownTextWidgets(QWidget &root)
{
    QList<QWidget *> result;
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&root) || shownText(widget).trimmed().isEmpty())
            continue;
        if (widget->visibleRegion().boundingRect() != widget->rect())
            continue;
        result.append(widget);
    }
    return result;
}

// The contrast of `widget`'s text against its most common background colour
// in `picture` (from renderAt on `root`). A label's text colour is its
// palette's; other widgets paint their own, so the pixel farthest from the
// background stands for it.
inline double textContrast(const QImage &picture, QWidget &root, QWidget &widget)
{
    const double scale = picture.devicePixelRatio();
    QRect own = widget.contentsRect();
    // A control's own border and corners stay out of it: only its face.
    if (!qobject_cast<QLabel *>(&widget)) {
        const int room = (own.height() - QFontMetrics(widget.font()).height()) / 2;
        own.adjust(3, std::clamp(room, 0, 3), -3, -std::clamp(room, 0, 3));
    }
    const QRect area(widget.mapTo(&root, own.topLeft()) * scale, own.size() * scale);
    const QRect inside = area.intersected(picture.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    const QColor behind = QColor::fromRgb(background);
    if (const auto *label = qobject_cast<QLabel *>(&widget))
        return contrastRatio(composite(label->palette().color(QPalette::WindowText), behind), behind);
    double strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, contrastRatio(QColor::fromRgb(it.key()), behind));
    return strongest;
}

// Large text (above 18 px) reads at 3:1, smaller text needs 4.5:1.
inline double requiredContrast(const QWidget &widget)
{
    const QFont font = widget.font();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    return pixels > 18 ? 3.0 : 4.5;
}

// Why `widget`'s text is cut short, or nothing when it has the room it needs.
// An eliding label ends in "…" by design and needs only its line's height.
inline std::optional<QString> clipping(const QWidget &widget)
{
    const QString text = shownText(&widget);
    const auto describe = [&](int needed, int given, const char *what) {
        return QStringLiteral("\"%1\" needs %2 px %3, has %4").arg(text).arg(needed).arg(QLatin1String(what)).arg(given);
    };
    const QFontMetrics metrics(widget.font());
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        if (qobject_cast<const ElidingLabel *>(label) || label->wordWrap()) {
            const int needed = qobject_cast<const ElidingLabel *>(label)
                                   ? metrics.height()
                                   : label->heightForWidth(label->width());
            if (needed > label->height())
                return describe(needed, label->height(), "high");
            // A text that fits on one line stays on one.
            if (label->wordWrap() && !text.contains(u'\n') && metrics.horizontalAdvance(text) <= room.width() &&
                label->height() >= 2 * metrics.lineSpacing())
                return describe(metrics.horizontalAdvance(text), room.width(), "wide on one line, yet wraps");
            return std::nullopt;
        }
        int width = 0;
        for (const QString &line : text.split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        if (width > room.width())
            return describe(width, room.width(), "wide");
        if (metrics.height() > room.height() + 1)
            return describe(metrics.height(), room.height(), "high");
        return std::nullopt;
    }
    if (qobject_cast<const QAbstractButton *>(&widget)) {
        const QSize needed = widget.minimumSizeHint();
        if (needed.width() > widget.width())
            return describe(needed.width(), widget.width(), "wide");
        return std::nullopt;
    }
    return std::nullopt;
}

// Whether giving `widget` the keyboard focus changes how it looks, within
// a few pixels around it.
inline bool showsFocus(QWidget &root, QWidget &widget)
{
    const QRect area = QRect(widget.mapTo(&root, QPoint()), widget.size()).adjusted(-4, -4, 4, 4);
    root.setFocus(Qt::OtherFocusReason);
    widget.clearFocus();
    QApplication::processEvents();
    const QImage before = renderAt(root, 1).copy(area);
    widget.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const bool focused = widget.hasFocus();
    const QImage after = renderAt(root, 1).copy(area);
    widget.clearFocus();
    return focused && before != after;
}

// A desktop palette of the given shade, as a light or a dark theme sets it.
inline QPalette desktopPalette(bool dark)
{
    QPalette palette;
    const QColor window = dark ? QColor(48, 48, 48) : QColor(239, 239, 239);
    const QColor text = dark ? QColor(238, 238, 238) : QColor(20, 20, 20);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : Qt::white);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

// Every enabled text in `picture` of `root` keeps 4.5:1 (3:1 above 18 px)
// against what is painted behind it.
inline void expectTextsStandOut(const QImage &picture, QWidget &root, const std::string &where)
{
    int checked = 0;
    for (QWidget *widget : shownTextWidgets(root)) {
        if (!widget->isEnabled())
            continue;
        ++checked;
        EXPECT_GE(textContrast(picture, root, *widget), requiredContrast(*widget))
            << where << ": \"" << shownText(widget).toStdString() << "\" (" << widget->metaObject()->className()
            << ")";
    }
    EXPECT_GT(checked, 5) << where;
}

} // namespace velmo::test
