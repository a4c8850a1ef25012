/*
 * Draws a monitor whose screen crossfades from a sketched code editor to a card that the caller
 * paints. The bezel with its stand and the editor go through two cached layers, while the cursor
 * and the card are painted afresh on top. Layout starts from the two row heights: lineTop() places
 * a code row, codeBars() places its bars, and the painting code reads both so that numbers and
 * bars line up. Frame coordinates start at the bezel's top left, editor coordinates at the
 * screen's.
 */
#include "Overlay/Cat/DesktopMonitor.h"

#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = MirraPalette;
using P = QPointF;

// In the monitor's frame. It leaves 11 points around kScreen on each side, and 38 of the 308 in
// kSize below it for the neck and foot.
constexpr QRectF kBezel(0, 0, 558, 270);
constexpr double kPadding = 20;
constexpr double kRowSpacing = 10;
constexpr double kItemSpacing = 8;
constexpr double kNumberWidth = 16;

QColor sys(SystemColor c, double opacity = 1) { return withOpacity(systemColor(c, ColorScheme::light), opacity); }

const QFont &titleFont()
{
    static const QFont f = SceneFonts::monospaced(11, SceneFonts::Weight::medium);
    return f;
}
const QFont &numberFont()
{
    static const QFont f = SceneFonts::monospaced(11);
    return f;
}

// The bars are 9 high, so a row never gets lower than its bars, however small the font's line is.
double lineRowHeight() { return std::max(SceneText::lineHeight(numberFont()), 9.0); }
double titleRowHeight() { return std::max(SceneText::lineHeight(titleFont()), 9.0); }
// The top of code line `line` (0 to 5) in the screen's frame.
double lineTop(int line)
{
    return kPadding + titleRowHeight() + 4 + kRowSpacing + line * (lineRowHeight() + kRowSpacing);
}

void drawNumber(QPainter &p, int line, double top, double rowH)
{
    const QString number = QString::number(line + 1);
    // Right-aligned in the number column, which ends at x = 36: a number 7 wide starts at 29.
    const double x = kPadding + kNumberWidth - SceneText::width(number, numberFont());
    SceneText::drawLine(p, number, numberFont(), withOpacity(Qt::white, 0.28),
                        P(x, top + (rowH - SceneText::lineHeight(numberFont())) / 2));
}

void paintEditor(QPainter &p)
{
    // The screen's rounded corners are the fill's own: the content never reaches them.
    p.fillPath(continuousRoundedRect(QRectF(QPointF(0, 0), DesktopMonitor::kScreen.size()), 14), Pal::codeBg);
    // Title bar: three window buttons and the file's name.
    const double rowH = titleRowHeight();
    // The buttons are 9 wide with gaps of 6, so their centres fall at 24.5, 39.5 and 54.5. The
    // loop leaves x at 65 and the title starts 8 further on, at 73.
    double x = kPadding;
    for (const QColor &c : {rgb(0.94, 0.39, 0.35), rgb(0.96, 0.76, 0.28), rgb(0.36, 0.78, 0.42)}) {
        p.fillPath(ellipsePath(P(x + 4.5, kPadding + rowH / 2), 4.5, 4.5), c);
        x += 9 + 6;
    }
    SceneText::drawLine(p, QStringLiteral("Workspace.swift \u2014 Editing"), titleFont(), withOpacity(Qt::white, 0.55),
                        P(x + 8, kPadding + (rowH - SceneText::lineHeight(titleFont())) / 2));

    const QList<QList<DesktopMonitor::CodeSegment>> &lines = DesktopMonitor::codeLines();
    for (int i = 0; i < int(lines.size()); ++i) {
        drawNumber(p, i, lineTop(i), lineRowHeight());
        const QList<QRectF> bars = DesktopMonitor::codeBars(i);
        // Counts the painted bars, not the segments: codeBars() returns nothing for an indent, so
        // this index must stand still there. Both places have to use the same alpha test or the
        // colours slip onto the wrong bars.
        int bar = 0;
        for (const DesktopMonitor::CodeSegment &s : lines[i]) {
            if (s.color.alpha() == 0)
                continue;
            p.fillPath(continuousRoundedRect(bars[bar++], 3), withOpacity(s.color, 0.75));
        }
    }
    // The cursor line's number and bar; its cursor blinks on top.
    const double top = lineTop(5), rowH6 = std::max(lineRowHeight(), 13.0);
    drawNumber(p, 5, top, rowH6);
    p.fillPath(continuousRoundedRect(QRectF(kPadding + kNumberWidth + kItemSpacing, top + (rowH6 - 9) / 2, 96, 9), 3),
               sys(SystemColor::cyan, 0.72));
}

QRectF cursorRect()
{
    const double top = lineTop(5), rowH6 = std::max(lineRowHeight(), 13.0);
    // One gap after the bar: 20 + 16 + 8 + 96 + 8 puts the left edge at 148.
    return QRectF(kPadding + kNumberWidth + kItemSpacing + 96 + kItemSpacing, top + (rowH6 - 13) / 2, 2.5, 13);
}

void paintFrame(QPainter &p, BlurredShape &shadow)
{
    const QPainterPath bezel = continuousRoundedRect(kBezel, 22);
    // The shadow goes down first so that the bezel's fill covers its middle. Its radius of 26 and
    // drop of 12 are also used for the layer's bounds in paint(), so change them together.
    shadow.drawShadow(p, bezel, withOpacity(Pal::inkBrown, 0.32), 26, P(0, 12), 0.5);
    p.fillPath(bezel, Pal::monitorBezel);
    p.strokePath(bezel, strokePen(Pal::inkBrown, 3.4));

    const QRectF neck(kBezel.center().x() - 29, kBezel.bottom(), 58, 24);
    QLinearGradient neckFill(neck.topLeft(), neck.bottomLeft());
    neckFill.setColorAt(0, rgb(0.72, 0.68, 0.63));
    neckFill.setColorAt(1, rgb(0.56, 0.52, 0.48));
    p.fillRect(neck, neckFill);
    p.strokePath(PathBuilder().rect(neck), strokePen(Pal::inkBrown, 2.6));

    // Starts 3 above the neck's end and is painted after it, which hides the neck's bottom
    // outline. It spans y 291 to 305, inside the 308 of kSize.
    const QRectF foot(kBezel.center().x() - 79, neck.bottom() - 3, 158, 14);
    const QPainterPath footPath = capsulePath(foot);
    p.fillPath(footPath, rgb(0.78, 0.74, 0.69));
    p.strokePath(footPath, strokePen(Pal::inkBrown, 2.6));
}

} // namespace

const QList<QList<DesktopMonitor::CodeSegment>> &DesktopMonitor::codeLines()
{
    // Built once, on the first call. An indent takes its width plus one gap: the 16 in the second
    // line moves its first bar from x = 44 to 68.
    static const QList<QList<CodeSegment>> lines{
        {{sys(SystemColor::pink), 44}, {sys(SystemColor::cyan), 92}, {withOpacity(Qt::white, 0.5), 34}},
        {{Qt::transparent, 16}, {sys(SystemColor::purple), 56}, {sys(SystemColor::orange), 120},
         {sys(SystemColor::green), 64}},
        {{Qt::transparent, 16}, {sys(SystemColor::cyan), 76}, {withOpacity(Qt::white, 0.6), 98},
         {sys(SystemColor::yellow), 54}},
        {{Qt::transparent, 32}, {sys(SystemColor::pink), 48}, {sys(SystemColor::green), 140}},
        {{Qt::transparent, 32}, {sys(SystemColor::orange), 88}, {sys(SystemColor::cyan), 62}},
    };
    return lines;
}

QList<QRectF> DesktopMonitor::codeBars(int line)
{
    QList<QRectF> bars;
    const double top = lineTop(line) + (lineRowHeight() - 9) / 2;
    double x = kPadding + kNumberWidth + kItemSpacing;
    for (const CodeSegment &s : codeLines().at(line)) {
        if (s.color.alpha() != 0)
            bars.append(QRectF(x, top, s.width, 9));
        x += s.width + kItemSpacing;
    }
    return bars;
}

QTransform DesktopMonitor::cardTransform(double switched)
{
    // Not clamped, so a spring that overshoots to 1.05 enlarges the card to 1.0015 for a moment.
    // At 0 the card's corner lies at about (19, 14.7), at 1 exactly on the screen's at (11, 11).
    const double scale = 0.97 + 0.03 * switched;
    const QPointF centre = kScreen.center();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    t.translate(-kScreen.width() / 2, -kScreen.height() / 2);
    return t;
}

void DesktopMonitor::paint(QPainter &painter, double time, double switched,
                           const std::function<void(QPainter &)> &paintCard)
{
    const double reach = BlurredShape::reach(26);
    m_frame.paint(painter, QRectF(QPointF(0, 0), kSize).adjusted(-reach, -reach, reach, reach + 12), 0,
                  [&](QPainter &p) { paintFrame(p, m_shadow); });

    // The opacities need the clamped value, while cardTransform() gets the raw one. In between
    // both pictures are drawn: at 0.25 the editor has 0.75 of the painter's opacity and the card
    // 0.25 over it.
    const double card = std::clamp(switched, 0.0, 1.0);
    if (card < 1) {
        painter.save();
        painter.setOpacity(painter.opacity() * (1 - card));
        painter.translate(kScreen.topLeft());
        m_editor.paint(painter, QRectF(QPointF(0, 0), kScreen.size()), 0, paintEditor);
        // Kept out of the editor's layer because it changes with time: sin(7 * time) gives a cycle
        // of about 0.9 seconds, half of it lit.
        painter.fillPath(continuousRoundedRect(cursorRect(), 1.5),
                         withOpacity(Qt::white, isCursorLit(time) ? 0.9 : 0.1));
        painter.restore();
    }
    if (card > 0) {
        painter.save();
        painter.setOpacity(painter.opacity() * card);
        // Combined with the painter's present transform, so that the card follows wherever the
        // caller has placed the monitor.
        painter.setTransform(cardTransform(switched), true);
        paintCard(painter);
        painter.restore();
    }
}

} // namespace velmo
