#pragma once

#include "ImageDifference.h"

#include "Overlay/SceneKit/MeetingCard.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace velmo::test {

// The colour at a host point, unpremultiplied, with its alpha.
inline QColor pixelAt(const QImage &image, QPointF p)
{
    return image.pixelColor(QPoint(int(std::lround(p.x())), int(std::lround(p.y()))));
}

inline void expectNearColor(const QColor &actual, const QColor &expected, int tolerance, const char *what)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << what;
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << what;
}

inline void sendClick(QWidget &widget, QPointF point)
{
    const QPointF global = widget.mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

inline QStringList buttonIds(const MeetingCard &card)
{
    QStringList ids;
    for (const CardButton &b : card.buttons)
        ids << b.id;
    return ids;
}

// Paints `frames` frames as the window system would: each only where its
// tick asked, over the frame before, and never more than `largestShare` of
// the screen. The result must be the whole frame.
template <typename Rig>
void expectPartialFramesWhole(Rig &rig, int frames, double largestShare)
{
    QImage screen = rig.render();
    const double whole = double(rig.host.width()) * rig.host.height();
    for (int frame = 0; frame < frames; ++frame) {
        rig.clock.advance(1.0 / 60.0);
        rig.host.tick();
        const QRegion dirty = rig.host.lastUpdateRegion();
        double area = 0;
        for (const QRect &r : dirty)
            area += double(r.width()) * r.height();
        ASSERT_LT(area, whole * largestShare) << "frame " << frame;
        rig.host.render(&screen, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
    }
    EXPECT_LE(maxDifference(screen, rig.render()), 1) << "something moved outside the repainted parts";
}

// Presents the rig's scene (whose frame `fading` seconds in, while its scrim
// fades, repaints everything), lets it come to rest for `settle` seconds, then
// paints 80 frames (across a countdown's change of second) in part.
template <typename Rig>
void expectRestingFramesWhole(Rig &rig, double settle, double largestShare = 0.5, double fading = 0.5)
{
    rig.host.show();
    rig.present();
    rig.play(fading);
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect()) << "the entrance repaints everything";
    rig.play(settle);
    expectPartialFramesWhole(rig, 80, largestShare);

    // A change from outside the animations repaints everything.
    rig.withdraw();
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect());
}

} // namespace velmo::test
