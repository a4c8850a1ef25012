/*
 * Paints a small vector drawing for each character theme. paint() wraps the painter in a Sketch,
 * which knows the size and the anchor and offers shape helpers, and then calls the theme's own
 * function. Each function fills the area with a gradient and lays its shapes on top from back to
 * front, so the order of the draw calls decides what covers what. Shapes keep their size whatever
 * the box measures, apart from the leaf in paintMirra(); a larger box shows more backdrop, not a
 * larger figure.
 */
#include "Settings/CharacterMiniArtwork.h"

#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneColor.h"

#include <QPainterPath>

namespace velmo {

namespace {

// Created at the first call and kept for the life of the program, so the reference can serve as a
// default argument of draw().
const QColor &ink()
{
    static const QColor colour = rgb(0.32, 0.19, 0.11);
    return colour;
}

// Borrows the painter by reference and is meant to live only for the length of one paint() call.
class Sketch {
public:
    Sketch(QPainter &painter, const QSizeF &size) : m_painter(painter), m_w(size.width()), m_h(size.height()) {}

    double w() const { return m_w; }
    double h() const { return m_h; }
    double cx() const { return 0.5 * m_w; }
    // Slightly below the middle: a box 76 high puts the anchor at 39.52.
    double cy() const { return 0.52 * m_h; }

    void background(const QList<QColor> &colors, bool diagonal)
    {
        const QRectF all(0, 0, m_w, m_h);
        m_painter.fillRect(all, linearGradient(all, {0, 0}, diagonal ? QPointF(1, 1) : QPointF(0, 1),
                                               evenStops(colors)));
    }

    // Fills `shape`, then outlines it in the artwork's ink when `stroke` is set.
    void draw(const QPainterPath &shape, const QColor &fill, double stroke = 0, const QColor &line = ink())
    {
        // The fill goes first; a stroke is centred on the path, so filling afterwards would cover
        // its inner half.
        m_painter.fillPath(shape, fill);
        if (stroke > 0) {
            m_painter.strokePath(shape, QPen(line, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }

    static QPainterPath ellipse(double x, double y, double width, double height)
    {
        QPainterPath path;
        path.addEllipse(QRectF(x, y, width, height));
        return path;
    }

    static QPainterPath rounded(double x, double y, double width, double height, double radius)
    {
        return continuousRoundedRect(QRectF(x, y, width, height), radius);
    }

    static QPainterPath triangle(QPointF a, QPointF b, QPointF c)
    {
        return PathBuilder().move(a).line(b).line(c).close().path();
    }

private:
    QPainter &m_painter;
    double m_w;
    double m_h;
};

void paintVelmo(Sketch &s)
{
    const double cx = s.cx(), cy = s.cy();
    s.background({rgb(0.56, 0.78, 0.94), rgb(0.80, 0.91, 0.98)}, false);
    // Runs from 18 above the bottom edge to 10 below it. paint() sets no clip of its own, so the
    // caller has to cut off the overhang.
    s.draw(Sketch::ellipse(cx - 28, s.h() - 18, 56, 28), rgb(0.85, 0.36, 0.20));
    s.draw(Sketch::ellipse(cx - 18, cy - 19, 36, 34), rgb(1.00, 0.97, 0.89), 2);
    // Drawn before the two discs that overlap it, so that their outlines stay whole.
    s.draw(Sketch::rounded(cx - 15, cy - 20, 30, 8, 4), rgb(0.56, 0.36, 0.20), 1.4);
    s.draw(Sketch::ellipse(cx - 9.5, cy - 21.5, 8, 8), rgb(0.80, 0.91, 0.98), 1.5);
    s.draw(Sketch::ellipse(cx + 1.5, cy - 21.5, 8, 8), rgb(0.80, 0.91, 0.98), 1.5);
    s.draw(Sketch::ellipse(cx - 9, cy - 6, 4, 4.5), ink());
    s.draw(Sketch::ellipse(cx + 5, cy - 6, 4, 4.5), ink());
    s.draw(Sketch::ellipse(cx - 6, cy - 1, 12, 7), rgb(0.96, 0.64, 0.22), 1.4);
}

void paintQuillet(Sketch &s)
{
    const double cx = s.cx(), cy = s.cy();
    s.background({rgb(0.72, 0.82, 0.91), rgb(0.90, 0.93, 0.97)}, false);
    // Sits behind the large ellipse drawn next but one, which covers its upper left corner.
    s.draw(Sketch::rounded(cx + 4, cy + 2, 24, 17, 3), rgb(0.99, 0.96, 0.89), 1.4);
    s.draw(Sketch::ellipse(cx + 13, cy + 8, 6, 6), rgb(0.85, 0.36, 0.20));
    s.draw(Sketch::ellipse(cx - 22, cy - 17, 30, 29), rgb(0.58, 0.69, 0.78), 2);
    s.draw(Sketch::rounded(cx - 19, cy + 8, 24, 6, 3), rgb(0.85, 0.36, 0.20));
    // The left edge at cx + 7 lies just inside the large ellipse, which reaches cx + 8, so no gap
    // opens between them.
    s.draw(Sketch::triangle({cx + 7, cy - 5}, {cx + 16, cy - 2}, {cx + 7, cy + 2}), rgb(0.95, 0.71, 0.24), 1.3);
    s.draw(Sketch::ellipse(cx - 4, cy - 7, 4.2, 4.5), ink());
}

void paintMirra(Sketch &s)
{
    const double cx = s.cx(), cy = s.cy();
    s.background({rgb(0.96, 0.90, 0.78), rgb(0.86, 0.76, 0.62)}, false);
    // The foot is tied to the bottom edge and the other points to the anchor, so this shape
    // stretches with the box: at a height of 76 it spans from 68 up to 29.52.
    const QPainterPath leaf = PathBuilder()
                                  .move({cx + 26, s.h() - 8})
                                  .quad({cx + 32, cy - 10}, {cx + 18, cy})
                                  .quad({cx + 26, s.h() - 8}, {cx + 42, cy})
                                  .path();
    s.draw(leaf, rgb(0.33, 0.58, 0.34));
    s.draw(Sketch::ellipse(cx - 22, cy + 6, 44, 24), rgb(0.99, 0.97, 0.93));
    const QColor ear = rgb(0.62, 0.54, 0.46);
    // Both ears come before the head, which then hides the part of their lower edges that it
    // overlaps.
    s.draw(Sketch::triangle({cx - 15, cy - 9}, {cx - 18, cy - 24}, {cx - 5, cy - 16}), ear, 1.6);
    s.draw(Sketch::triangle({cx + 15, cy - 9}, {cx + 18, cy - 24}, {cx + 5, cy - 16}), ear, 1.6);
    s.draw(Sketch::ellipse(cx - 19, cy - 16, 38, 31), rgb(0.94, 0.90, 0.84), 1.8);
    s.draw(Sketch::ellipse(cx - 10, cy - 5, 5.5, 5.5), rgb(0.34, 0.55, 0.72));
    s.draw(Sketch::ellipse(cx + 4.5, cy - 5, 5.5, 5.5), rgb(0.34, 0.55, 0.72));
    // Pupil and iris share a centre line: -8.5 + 1.25 and -10 + 2.75 both give -7.25. Move them
    // together.
    s.draw(Sketch::ellipse(cx - 8.5, cy - 3.8, 2.5, 2.8), ink());
    s.draw(Sketch::ellipse(cx + 6, cy - 3.8, 2.5, 2.8), ink());
    s.draw(Sketch::ellipse(cx - 2.5, cy + 2, 5, 3.5), rgb(0.76, 0.46, 0.36));
}

void paintTobbin(Sketch &s)
{
    const double cx = s.cx(), cy = s.cy();
    s.background({rgb(0.96, 0.92, 0.78), rgb(0.82, 0.89, 0.78)}, true);
    s.draw(Sketch::ellipse(cx - 22, cy + 6, 44, 24), rgb(0.99, 0.97, 0.93));
    s.draw(Sketch::ellipse(cx - 18, cy - 16, 36, 32), rgb(0.82, 0.51, 0.23), 1.8);
}

void paintMinimal(Sketch &s)
{
    const double cx = s.cx(), cy = s.cy();
    s.background({rgb(0.16, 0.20, 0.36), rgb(0.25, 0.42, 0.64), rgb(0.22, 0.64, 0.70)}, true);
    // Passes a translucent white outline in place of the default ink; the fill is translucent too
    // and lets the gradient through.
    s.draw(Sketch::rounded(cx - 22, cy - 13, 44, 26, 6), rgb(1, 1, 1, 0.22), 1.2, rgb(1, 1, 1, 0.55));
    // The radius is half the height, here and in the next bar, which makes the ends fully round.
    s.draw(Sketch::rounded(cx - 15, cy - 6, 20, 3.5, 1.75), rgb(1, 1, 1, 0.85));
    s.draw(Sketch::rounded(cx - 15, cy + 1, 28, 2.8, 1.4), rgb(1, 1, 1, 0.55));
}

void paintRandom(Sketch &s)
{
    const double cx = s.cx(), cy = s.cy();
    s.background({rgb(0.72, 0.84, 0.94), rgb(0.98, 0.88, 0.78)}, true);
    struct Bubble {
        double dx, dy, r;
    };
    // dx and dy give a centre, turned into a corner by subtracting r. The first bubble spans cx -
    // 24 to cx - 8 and the second starts at cx - 10, so neighbours overlap by 2 and show through
    // each other.
    for (const Bubble &b : {Bubble{-16, 0, 8}, Bubble{0, -4, 10}, Bubble{16, 2, 8}})
        s.draw(Sketch::ellipse(cx + b.dx - b.r, cy + b.dy - b.r, 2 * b.r, 2 * b.r), rgb(1, 1, 1, 0.75), 1.5);
}

} // namespace

void CharacterMiniArtwork::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Sketch sketch(painter, size);
    // A new theme needs its own case; without one nothing is painted, not even a backdrop.
    switch (m_theme) {
    case CharacterTheme::velmo: paintVelmo(sketch); break;
    case CharacterTheme::quillet: paintQuillet(sketch); break;
    case CharacterTheme::mirra: paintMirra(sketch); break;
    case CharacterTheme::tobbin: paintTobbin(sketch); break;
    case CharacterTheme::minimal: paintMinimal(sketch); break;
    case CharacterTheme::random: paintRandom(sketch); break;
    }
    painter.restore();
}

} // namespace velmo
