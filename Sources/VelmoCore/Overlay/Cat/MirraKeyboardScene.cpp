/*
 * Places and draws one frame of the cat and her keyboard from the inputs alone. paint() scales the
 * design box to the wanted size, draws the keyboard through a cached layer, then takes the cat's
 * place from catPosition() and her pose from drawsLoaf(). The keyboard comes first so that the cat
 * covers the keys. The layer is the only thing kept between frames.
 */
#include "Overlay/Cat/MirraKeyboardScene.h"

#include "Overlay/Cat/MirraCatArt.h"
#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <QLinearGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velmo {

namespace {

using P = QPointF;
using Pal = MirraPalette;
constexpr double kPi = std::numbers::pi;

} // namespace

// Progress up to 1 carries the cat 254 to the right; the part beyond 1 carries her on by 340 per
// unit. Both hops are half sine waves that are zero at their ends, so the path has no jumps. At
// 0.88 the first hop peaks: x is 24 + 254 * 0.88 = 247.5 and y is 84 - 26 = 58, before the bounce.
// At 1 she sits at (278, 84).
QPointF MirraKeyboardScene::catPosition(double p, double keyboardBounceY)
{
    const double a = std::clamp(p, 0.0, 1.0);
    const double e = p > 1 ? p - 1 : 0;
    const double hop = p > 0.76 && p < 1 ? -26 * std::sin((p - 0.76) / 0.24 * kPi) : 0;
    const double leave = e > 0 && e < 0.22 ? -18 * std::sin(e / 0.22 * kPi) : 0;
    return {24 + 254 * a + 340 * e, 84 + keyboardBounceY + hop + leave};
}

bool MirraKeyboardScene::drawsLoaf(const Inputs &in)
{
    // A progress slightly past 1 still counts as seated, so a small overshoot doesn't flip the
    // pose; from 1.05 on she trots even if the flag is still set.
    const double e = in.mirraProgress > 1 ? in.mirraProgress - 1 : 0;
    return in.isLoafSeated && e < 0.05;
}

void MirraKeyboardScene::drawMechanicalKeyboard(QPainter &p, const QPen &ink)
{
    const QPainterPath body = PathBuilder()
                                  .move(P(92, 98))
                                  .line(P(468, 98))
                                  .quad(P(486, 158), P(482, 126))
                                  .quad(P(472, 168), P(484, 168))
                                  .line(P(88, 168))
                                  .quad(P(74, 158), P(76, 168))
                                  .quad(P(92, 98), P(78, 126))
                                  .close();
    QLinearGradient fill(P(280, 98), P(280, 168));
    fill.setColorAt(0, Pal::keyboardBase);
    fill.setColorAt(1, rgb(0.78, 0.73, 0.65));
    p.fillPath(body, fill);
    p.strokePath(body, ink);

    const QPen keyStroke = strokePen(withOpacity(Pal::inkBrown, 0.65), 1.3);
    struct Row {
        double top, inset;
        int count;
    };
    static constexpr std::array<Row, 3> rows{{{106, 102, 13}, {122, 98, 13}, {138, 94, 12}}};
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row &row = rows[r];
        // The keys share what the insets and the gaps of 5 leave over: the first row gets (560 -
        // 204 - 60) / 13, about 22.8 each, and ends exactly at its right inset.
        const double w = (560 - 2 * row.inset - 5 * (row.count - 1)) / row.count;
        for (int i = 0; i < row.count; ++i) {
            const QPainterPath key = continuousRoundedRect(QRectF(row.inset + i * (w + 5), row.top, w, 11.5), 3);
            const bool accent = (r == 0 && i == 0) || (r == 1 && i == row.count - 1);
            p.fillPath(key, accent ? Pal::keycapAccent : Pal::keycapLight);
            p.strokePath(key, keyStroke);
        }
    }
    const QPainterPath space = continuousRoundedRect(QRectF(186, 153, 188, 10), 3.5);
    p.fillPath(space, Pal::keycapLight);
    p.strokePath(space, keyStroke);
}

void MirraKeyboardScene::paint(QPainter &painter, const QSizeF &size, const Inputs &in)
{
    painter.save();
    painter.scale(size.width() / kDesignSize.width(), size.height() / kDesignSize.height());
    const MirraCatArt::Inks inks = MirraCatArt::inks(3.2);

    painter.save();
    // Moves the finished layer only; catPosition() adds the same bounce, so cat and keys stay
    // together.
    painter.translate(0, in.keyboardBounceY);
    // Bounces glide by fractions of a pixel: placed smoothly, not snapped.
    m_keyboard.paint(painter, QRectF(70, 94, 420, 78), 0,
                     [&](QPainter &p) { drawMechanicalKeyboard(p, inks.ink); }, false);
    painter.restore();

    painter.save();
    painter.translate(catPosition(in.mirraProgress, in.keyboardBounceY));
    if (drawsLoaf(in))
        MirraCatArt::drawLoaf(painter, in.time, false, 1, inks.ink, inks.thinInk);
    else
        MirraCatArt::drawTrotting(painter, in.time, inks.ink, inks.thinInk);
    painter.restore();
    painter.restore();
}

} // namespace velmo
