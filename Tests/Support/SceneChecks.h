#pragma once

// Checks the character scenes' tests share: colours sampled from a rendered
// frame, clicks sent as the window system would, points of drawings, the
// buttons of a card, and the resting repaint.

#include "CharacterSceneRig.h"
#include "ImageDifference.h"

#include "Overlay/SceneKit/MeetingCard.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace velmo::test {

// The colour at a host point, unpremultiplied, with its alpha.
inline QColor at(const QImage &image, QPointF p)
{
    return image.pixelColor(QPoint(int(std::lround(p.x())), int(std::lround(p.y()))));
}

inline void expectNear(const QColor &actual, const QColor &expected, int tolerance, const char *what)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << what;
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << what;
}

inline void expectPoint(QPointF actual, QPointF expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

inline double referenceT(const FixedSceneClock &clock) { return SceneClock::referenceSeconds(clock.wallTime()); }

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
        ids.append(b.id);
    return ids;
}

// The card a scene's static preview shows for `event`.
template <typename SceneType>
MeetingCard cardFor(const ReminderEvent &event)
{
    SceneRig<SceneType> rig(QSize(1440, 900), true, event);
    return *rig.scene->card(rig.clock.wallTime());
}

// Paints `frames` frames as the window system would: each only where its
// tick asked, over the frame before, never more than `maxShare` of the host.
// The result must be the whole frame (within `tolerance`: a turned picture
// may round a step apart between a frame painted in part and one painted
// whole).
template <typename Rig>
void expectPartialFramesWhole(Rig &rig, int frames, double maxShare, int tolerance = 1)
{
    QImage screen = rig.render();
    for (int frame = 0; frame < frames; ++frame) {
        rig.clock.advance(1.0 / 60.0);
        rig.host.tick();
        const QRegion dirty = rig.host.lastUpdateRegion();
        qint64 area = 0;
        for (const QRect &r : dirty)
            area += qint64(r.width()) * r.height();
        ASSERT_LT(double(area), maxShare * rig.host.width() * rig.host.height()) << "frame " << frame;
        rig.host.render(&screen, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
    }
    EXPECT_LE(maxDifference(screen, rig.render()), tolerance) << "something moved outside the repainted parts";
}

// Presents the scene, whose frame `fading` seconds in (while its scrim fades)
// repaints everything, lets it come to rest for `settle` seconds, then paints
// 80 frames (across a countdown's change of second) in part.
template <typename SceneType>
void expectRestingFramesWhole(SampleKind kind, double maxShare, double settle = 2.5, double fading = 0.5,
                              int tolerance = 1)
{
    SceneRig<SceneType> rig(QSize(1440, 900), false, sampleEvent(kind, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(fading);
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect()) << "the entrance repaints everything";
    rig.play(settle);
    expectPartialFramesWhole(rig, 80, maxShare, tolerance);

    // A change from outside the animations repaints everything.
    rig.withdraw();
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect());
}

// What a scene at rest repaints of a part it holds in one pose until the
// part would move on by a device pixel (or its card changes).
struct HeldRepaints {
    int frames = 0;   // frames that repainted the part
    int newCards = 0; // frames whose card had changed
};

// From a rig at rest (painted once, so that its scene knows how large a
// device pixel is), ticks `frames` frames at 30 a second and counts those
// whose repainted region holds `point`. Where the part carries the card, a
// frame whose card has changed (a countdown turning) must repaint it.
template <typename Rig>
HeldRepaints countHeldRepaints(Rig &rig, QPoint point, int frames, bool carriesTheCard)
{
    rig.render();
    HeldRepaints seen;
    MeetingCard last = *rig.scene->card(rig.clock.wallTime());
    for (int frame = 0; frame < frames; ++frame) {
        rig.clock.advance(1.0 / 30);
        rig.host.tick();
        const bool repainted = rig.host.lastUpdateRegion().contains(point);
        seen.frames += repainted;
        const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
        if (card != last) {
            ++seen.newCards;
            EXPECT_TRUE(repainted || !carriesTheCard) << "a new card not shown at once, frame " << frame;
        }
        last = card;
    }
    return seen;
}

} // namespace velmo::test
