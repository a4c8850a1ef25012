/*
 * Paints the sunlit shelf with cat, potted plant and drifting letters as a function of time and
 * pose. paint() works from back to front: sunbeam, plank, cat, pot and vines, letters. The costly
 * or still parts are kept between calls: the blurred sunbeam as an image, the plank in a cached
 * layer and the letters' fonts in a static array. Sway, glow and letters are computed afresh from
 * the time, so equal inputs give the same picture.
 */
#include "Overlay/Cat/MirraPothosShelfScene.h"

#include "Overlay/Cat/MirraCatArt.h"
#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/RotatedLayer.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QLinearGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace velmo {

namespace {

using P = QPointF;
using Pal = MirraPalette;
constexpr double kPi = std::numbers::pi;
// The sunbeam's brightness swings between 0.19 and 0.29; its picture is
// made at the brightest and shown fainter.
constexpr double kSunbeamPeak = 0.29;
// Sets both the blur's strength and the margin around its image, so the two stay matched.
constexpr double kSunbeamBlur = 18;
// The exact extent of the beam's outline in paintSunbeam(); a changed outline needs a changed box,
// or its edges are cut off.
const QRectF kSunbeamBox(104, 28, 230, 176);
const QRectF kPlank(42, 198, 476, 30);

QLinearGradient vertical(P from, const QColor &a, P to, const QColor &b)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

qreal deviceScale(const QPainter &painter)
{
    // The root of the determinant is the mean scale and ignores rotation: a 1.5 zoom on a display
    // of ratio 2 gives 3.
    const QTransform t = painter.deviceTransform();
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

void paintShelf(QPainter &p, const QPen &ink)
{
    const QPainterPath plank = continuousRoundedRect(kPlank, 11);
    p.fillPath(plank, vertical(P(280, 198), Pal::shelfLight, P(280, 228), Pal::shelfDeep));
    p.fillPath(continuousRoundedRect(QRectF(52, 201, 456, 6), 3), withOpacity(Pal::goldAccent, 0.36));
    for (const P screw : {P(64, 214), P(496, 214)}) {
        const QPainterPath head = circlePath(screw, 5);
        p.fillPath(head, Pal::shelfDeep);
        p.strokePath(head, strokePen(withOpacity(Pal::inkBrown, 0.65), 1.6));
    }
    p.strokePath(plank, ink);
    // Light falling where the cat lies, also centred on x 224. It reaches up to y 194, 4 above the
    // plank.
    p.fillPath(ellipsePath(P(224, 202), 92, 8), withOpacity(Pal::sunbeamYellow, 0.32));
}

// The three letters' faces, made once.
const QFont &zzzFont(double size)
{
    static const std::array<QFont, 3> fonts{SceneFonts::rounded(14, SceneFonts::Weight::heavy),
                                            SceneFonts::rounded(18, SceneFonts::Weight::heavy),
                                            SceneFonts::rounded(22, SceneFonts::Weight::heavy)};
    // The limits sort the sizes 14, 18 and 22 used by napZzz(); another size there would get the
    // nearest group's font, not its own.
    return size < 16 ? fonts[0] : size < 20 ? fonts[1] : fonts[2];
}

} // namespace

// Each letter repeats one rise whenever time advances by 1 / 0.42, about 2.38, a third of a cycle
// apart. Opacity is zero at both ends of the cycle, which hides the jump back down. At time 0 the
// second letter has p = 0.33: it is 14.5 up, 4.4 to the right of its column and at opacity 0.73.
// The cycle must not be negative, or p leaves the range 0 to 1.
QList<MirraPothosShelfScene::Letter> MirraPothosShelfScene::napZzz(double time, QPointF origin)
{
    struct Row {
        const char *text;
        double phase, xOffset, fontSize;
    };
    static constexpr std::array<Row, 3> rows{{{"z", 0, 0, 14}, {"z", 0.33, 14, 18}, {"Z", 0.66, 30, 22}}};
    QList<Letter> letters;
    for (const Row &row : rows) {
        const double cycle = 0.42 * time + row.phase;
        const double p = cycle - std::trunc(cycle);
        const double rise = 44 * p;
        const double wobble = 5 * std::sin(2 * kPi * p);
        letters.append({QString::fromLatin1(row.text), P(origin.x() + row.xOffset + wobble, origin.y() - rise),
                        0.85 * std::sin(kPi * p), row.fontSize});
    }
    return letters;
}

void MirraPothosShelfScene::paintSunbeam(QPainter &p, double time)
{
    const double a = 0.24 + 0.05 * std::sin(1.4 * time);
    // Rounded up to quarters, so small changes of zoom reuse the image and it is hardly ever
    // enlarged: 1.1 becomes 1.25. The tiny subtraction keeps a scale of 2 with a rounding error
    // from becoming 2.25.
    const qreal scale = std::max<qreal>(0.25, std::ceil(deviceScale(p) * 4 - 1e-6) / 4);
    const double reach = BlurredShape::reach(kSunbeamBlur);
    const QRectF box = kSunbeamBox.adjusted(-reach, -reach, reach, reach);
    // Drawing and blurring happen only on the first call and when the rounded scale changes; the
    // glow's swing needs neither.
    if (m_sunbeam.isNull() || m_sunbeamScale != scale) {
        m_sunbeamScale = scale;
        m_sunbeam = QImage((box.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_sunbeam.fill(Qt::transparent);
        QPainter q(&m_sunbeam);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(scale, scale);
        q.translate(-box.topLeft());
        QLinearGradient g(P(168, 28), P(222, 206));
        // Transparent yellow rather than plain transparent, so the beam fades in without a shift
        // of colour.
        g.setColorAt(0, withOpacity(Pal::sunbeamYellow, 0));
        g.setColorAt(0.5, withOpacity(Pal::sunbeamYellow, 0.75 * kSunbeamPeak));
        g.setColorAt(1, withOpacity(Pal::sunbeamYellow, 1.35 * kSunbeamPeak));
        q.fillPath(PathBuilder().move(P(104, 28)).line(P(236, 28)).line(P(334, 204)).line(P(112, 204)).close(), g);
        // The painter must let go of the image before its pixels are blurred.
        q.end();
        // The blur is given in design units, the image is in pixels, hence the factor.
        blurImage(m_sunbeam, sigmaForRadius(kSunbeamBlur) * scale);
    }
    // At time 0 this is 0.24 / 0.29, about 0.83; at the brightest it reaches 1.
    RotatedLayer::draw(p, box, m_sunbeam, a / kSunbeamPeak);
}

void MirraPothosShelfScene::paint(QPainter &painter, const QSizeF &size, const Inputs &in)
{
    painter.save();
    painter.scale(size.width() / kDesignSize.width(), size.height() / kDesignSize.height());
    const MirraCatArt::Inks inks = MirraCatArt::inks(3.2);
    const double time = in.time;

    paintSunbeam(painter, time);
    // The extra room holds the outline and, at the top, the patch of light that rises above the
    // plank.
    m_shelf.paint(painter, kPlank.adjusted(-3, -6, 3, 3), 1, [&](QPainter &p) { paintShelf(p, inks.ink); });

    painter.save();
    painter.translate(224, 158);
    painter.scale(1.15, 1.15);
    if (in.isStretching)
        MirraCatArt::drawStretching(painter, time, in.stretchAmount, inks.ink, inks.thinInk);
    else
        MirraCatArt::drawLoaf(painter, time, true, 0.45, inks.ink, inks.thinInk, &m_loaf);
    painter.restore();

    drawTealPotAndPothos(painter, time, inks.ink, inks.thinInk);

    if (in.showNapDetails) {
        for (const Letter &letter : napZzz(time, kNapZzzOrigin)) {
            // Letters at the ends of their cycle can't be seen, so measuring and drawing them is
            // spared.
            if (letter.opacity <= 0.001)
                continue;
            const QFont &font = zzzFont(letter.fontSize);
            // napZzz() gives centres but text is placed by its top left: a 10 by 20 letter centred
            // on (100, 50) starts at (95, 40).
            const P topLeft = letter.centre
                - P(SceneText::width(letter.text, font) / 2, SceneText::lineHeight(font) / 2);
            SceneText::drawLine(painter, letter.text, font, withOpacity(Pal::goldAccent, letter.opacity), topLeft);
        }
    }
    painter.restore();
}

// The leaf is drawn upright around its own origin, tip at y -18 and base at y 10, then scaled,
// turned clockwise by `angle` in degrees and moved to `at`. An angle of 90 points the tip to the
// right.
void drawPothosLeaf(QPainter &p, QPointF at, double angle, double scale, bool deep, const QPen &thinInk)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.scale(scale, scale);
    const QPainterPath leaf = PathBuilder()
                                  .move(P(0, 10))
                                  .curve(P(0, -18), P(-16, 8), P(-14, -8))
                                  .curve(P(0, 10), P(14, -8), P(16, 8))
                                  .close();
    p.fillPath(leaf, deep ? Pal::pothosGreenDeep : Pal::pothosGreen);
    p.strokePath(leaf, thinInk);
    p.strokePath(linePath(P(0, 8), P(0, -12)), strokePen(withOpacity(Pal::inkBrown, 0.32), 1.4, Qt::RoundCap));
    p.restore();
}

void drawTealPotAndPothos(QPainter &p, double time, const QPen &ink, const QPen &thinInk)
{
    // One sway of up to 3.5 either way drives the whole plant. The vines' roots have no share in
    // it and stay in the pot; a leaf near a vine's end uses a similar factor, so it travels with
    // the vine.
    const double s = 3.5 * std::sin(1.4 * time);
    const QPen vine = strokePen(Pal::pothosGreenDeep, 2.8, Qt::RoundCap);
    p.strokePath(PathBuilder().move(P(394, 162)).quad(P(382 + 0.4 * s, 72), P(374, 118)), vine);
    p.strokePath(PathBuilder().move(P(416, 164)).curve(P(472 + s, 266), P(462, 146), P(486 + 0.6 * s, 204)), vine);
    p.strokePath(PathBuilder().move(P(404, 162)).curve(P(440 - 0.5 * s, 256), P(438, 158), P(446, 212)), vine);

    struct Leaf {
        P at;
        double angle, scale;
        bool deep;
    };
    const Leaf leaves[] = {
        {P(376, 124), -52, 1, false},          {P(402, 108), 36, 0.95, true},
        {P(384 + 0.3 * s, 78), -18, 0.9, false}, {P(418, 136), 56, 1, false},
        {P(456 + 0.4 * s, 176), 76, 0.96, false}, {P(472 + 0.7 * s, 214), 112, 1, true},
        {P(444 - 0.3 * s, 224), 132, 0.88, false}, {P(474 + s, 254), 102, 0.85, false},
        {P(438 - 0.5 * s, 256), 145, 0.78, true},
    };
    // The order of the array matters: the first four leaves go behind the pot, the other five hang
    // in front of it.
    for (int i = 0; i < 4; ++i)
        drawPothosLeaf(p, leaves[i].at, leaves[i].angle, leaves[i].scale, leaves[i].deep, thinInk);

    const QPainterPath pot = PathBuilder()
                                 .move(P(364, 162))
                                 .line(P(446, 162))
                                 .curve(P(428, 202), P(448, 186), P(438, 198))
                                 .line(P(382, 202))
                                 .curve(P(364, 162), P(372, 198), P(362, 186))
                                 .close();
    p.fillPath(pot, vertical(P(405, 162), Pal::tealPotLight, P(405, 202), Pal::tealPotDeep));
    p.save();
    // The band is drawn wider than the pot and cut to its shape; intersecting respects a clip set
    // by the caller.
    p.setClipPath(pot, Qt::IntersectClip);
    p.fillPath(PathBuilder()
                   .move(P(360, 190))
                   .quad(P(405, 186), P(382, 194))
                   .quad(P(450, 192), P(428, 184))
                   .line(P(450, 208))
                   .line(P(360, 208))
                   .close(),
               withOpacity(Pal::tabbyTaupe, 0.65));
    p.restore();
    // Stroked after the clip is lifted, otherwise the outer half of the outline would be cut away.
    p.strokePath(pot, ink);

    for (int i = 4; i < 9; ++i)
        drawPothosLeaf(p, leaves[i].at, leaves[i].angle, leaves[i].scale, leaves[i].deep, thinInk);
}

} // namespace velmo
