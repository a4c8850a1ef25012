#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace velmo {

// Text of other people's invitations is drawn as plain text only: nothing
// here interprets markup.
namespace SceneText {

// Wraps text into at most `maxLines` lines of `width`; the last line ends in
// an ellipsis when text was left out. Line breaks in the text are kept.
QStringList wrap(const QString &text, const QFont &font, double width, int maxLines);
// One line, shortened in the middle when it is wider than `width`.
QString elideMiddle(const QString &text, const QFont &font, double width);
// One line, shortened at its end.
QString elideEnd(const QString &text, const QFont &font, double width);

double width(const QString &text, const QFont &font);
// The height of one line of the font (ascent plus descent).
double lineHeight(const QFont &font);
// The distance between baselines of wrapped lines.
double lineSpacing(const QFont &font);

// Draws one line with its top at `topLeft`.
void drawLine(QPainter &painter, const QString &text, const QFont &font, const QColor &color, QPointF topLeft);
// Draws lines, each below the last.
void drawLines(QPainter &painter, const QStringList &lines, const QFont &font, const QColor &color, QPointF topLeft);

// Digits in equal-width cells, so a ticking countdown does not jitter, for
// faces whose digits are proportional.
double tabularWidth(const QString &text, const QFont &font);
void drawTabular(QPainter &painter, const QString &text, const QFont &font, const QColor &color, QPointF topLeft);

} // namespace SceneText

} // namespace velmo
