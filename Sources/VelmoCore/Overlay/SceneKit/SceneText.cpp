/*
 * Measures, shortens, wraps and paints plain text in a given font, keeping no state between calls.
 * Text is wrapped or elided first, and the drawing functions then take a top-left corner and add
 * the font's ascent to reach the baseline QPainter expects. The tabular pair shares one digit
 * cell, so the width one reports matches the advance the other paints with.
 */
#include "Overlay/SceneKit/SceneText.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace velmo::SceneText {

double width(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double lineHeight(const QFont &font)
{
    const QFontMetricsF m(font);
    return m.ascent() + m.descent();
}

double lineSpacing(const QFont &font)
{
    return QFontMetricsF(font).lineSpacing();
}

QString elideMiddle(const QString &text, const QFont &font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideMiddle, width);
}

QString elideEnd(const QString &text, const QFont &font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

QStringList wrap(const QString &text, const QFont &font, double width, int maxLines)
{
    QStringList lines;
    if (maxLines <= 0 || width <= 0)
        return lines;
    // Windows line ends become plain ones first, so no carriage return is left at the end of a
    // paragraph.
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    bool truncated = false;
    for (const QString &paragraph : paragraphs) {
        // A paragraph that is still waiting when the lines are full counts as left out: "a\nb"
        // with maxLines 1 gives "a…".
        if (lines.size() >= maxLines) {
            truncated = true;
            break;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            // Tested only after createLine() has returned a valid line, which proves that text
            // remains. A paragraph that fills the last line exactly ends through the invalid line
            // above and gets no ellipsis.
            if (lines.size() >= maxLines) {
                truncated = true;
                break;
            }
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        if (paragraph.isEmpty() && lines.size() < maxLines)
            lines.append(QString());
    }
    if (truncated && !lines.isEmpty()) {
        // The added ellipsis can push a full line past the width, so the line is elided once more.
        const QString last = lines.last().trimmed() + QStringLiteral("\u2026");
        lines.last() = QFontMetricsF(font).elidedText(last, Qt::ElideRight, width);
        // elidedText keeps a text that fits; make sure the ellipsis stays.
        if (!lines.last().endsWith(QStringLiteral("\u2026")))
            lines.last() = last;
    }
    // A line keeps the space it was broken at. Only the end is stripped here, so indentation at
    // the start of a line survives.
    for (QString &line : lines) {
        while (line.endsWith(u' '))
            line.chop(1);
    }
    return lines;
}

void drawLine(QPainter &painter, const QString &text, const QFont &font, const QColor &color, QPointF topLeft)
{
    painter.setFont(font);
    painter.setPen(color);
    // drawText(QPointF, QString) never reads the text as markup.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(font).ascent()), text);
}

void drawLines(QPainter &painter, const QStringList &lines, const QFont &font, const QColor &color, QPointF topLeft)
{
    // Includes the font's leading, unlike lineHeight(): with a spacing of 18 the tops fall 0, 18
    // and 36 below topLeft.
    const double spacing = lineSpacing(font);
    for (qsizetype i = 0; i < lines.size(); ++i)
        drawLine(painter, lines[i], font, color, topLeft + QPointF(0, double(i) * spacing));
}

namespace {
// The widest of the ten digits sets the cell, so each of them fits without touching its neighbour.
double digitCell(const QFontMetricsF &m)
{
    double cell = 0;
    for (char c = '0'; c <= '9'; ++c)
        cell = std::max(cell, m.horizontalAdvance(QChar(c)));
    return cell;
}
} // namespace

double tabularWidth(const QString &text, const QFont &font)
{
    const QFontMetricsF m(font);
    const double cell = digitCell(m);
    double total = 0;
    for (QChar c : text)
        total += c.isDigit() ? cell : m.horizontalAdvance(c);
    return total;
}

// With a cell of 10 and a colon 4 wide, "12:5" has its digit cells at 0, 10 and 24 and the colon
// at 20. Other characters are gathered into runs and painted in one call.
void drawTabular(QPainter &painter, const QString &text, const QFont &font, const QColor &color, QPointF topLeft)
{
    const QFontMetricsF m(font);
    const double cell = digitCell(m);
    painter.setFont(font);
    painter.setPen(color);
    double x = topLeft.x();
    const double baseline = topLeft.y() + m.ascent();
    QString run;
    double runX = x;
    auto flush = [&] {
        if (!run.isEmpty())
            painter.drawText(QPointF(runX, baseline), run);
        run.clear();
    };
    for (QChar c : text) {
        if (c.isDigit()) {
            flush();
            const double advance = m.horizontalAdvance(c);
            // Centres the digit in its cell: an advance of 6 in a cell of 10 starts 2 further
            // right.
            painter.drawText(QPointF(x + (cell - advance) / 2, baseline), QString(c));
            x += cell;
            runX = x;
        } else {
            if (run.isEmpty())
                runX = x;
            run += c;
            x += m.horizontalAdvance(c);
        }
    }
    // Text that ends in something other than a digit still has its last run waiting here.
    flush();
}

} // namespace velmo::SceneText
