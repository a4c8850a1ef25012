/*
 * Drives the aurora pulse card inside a real ReminderOverlayView on a clock that moves only when a
 * test moves it, and checks its text, painted pixels, hit regions, callbacks and repainted areas.
 * The fixture's show() fills the shared state, builds the view over it and presents it. A test
 * then plays time forward and reads either the card's text tree or a rendered image. Callbacks
 * append to one log, so their order and arguments can be compared as strings. Points given in card
 * coordinates go through the card's transform for the current time, so an image has to be sampled
 * before the clock moves on.
 */
#include "Overlay/AuroraPulseCard.h"
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneRenderer.h"
#include "ImageDifference.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QTimeZone>

#include <algorithm>

using namespace velmo;
using velmo::test::maxDifference;

namespace {

// Member order matters: the clock is built from `start`, and the view, which is handed the state's
// address and the clock, is declared after both and so destroyed before them.
class AuroraPulseCardTest : public ::testing::Test {
protected:
    // 9:55 is taken in the machine's own time zone and then converted to UTC, so a meeting 300 s
    // later reads 10:00 AM wherever the test runs.
    AuroraPulseCardTest()
        : start(QDateTime(QDate(2026, 3, 10), QTime(9, 55), QTimeZone::systemTimeZone()).toUTC()), clock(start),
          state(OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.42, std::nullopt))
    {
        // The expected "10:00 AM" needs US English formatting. This default is process-wide, which
        // is why the destructor sets the system locale again.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~AuroraPulseCardTest() override { QLocale::setDefault(QLocale::system()); }

    // `startsIn` is in seconds from `start`; the default of 300 gives a meeting from 10:00 to
    // 10:30. Each call makes a fresh id, so two results are different meetings even with equal
    // arguments. The title carries tags to show that they are not interpreted.
    Meeting meeting(std::optional<QString> location = QStringLiteral("https://meet.example.com/abc-defg"),
                    double startsIn = 300) const
    {
        Meeting m;
        m.id = QUuid::createUuid();
        m.title = QStringLiteral("Quarterly <b>Roadmap</b> Review");
        m.startTime = start.addMSecs(qint64(startsIn * 1000));
        m.endTime = m.startTime.addSecs(30 * 60);
        m.locationOrLink = std::move(location);
        m.notes = QStringLiteral("Walk through the onboarding flow.");
        return m;
    }

    // As the overlay controller does it: event and style, the panel in its
    // hidden pose, then presented.
    void show(const ReminderEvent &event)
    {
        state.setEvent(event);
        // Pins the style, so that the view's scene is the type card() casts to.
        state.setActiveStyle(OverlayAnimationStyle::auroraPulse);
        view = std::make_unique<ReminderOverlayView>(
            &state, [this] { log << QStringLiteral("dismiss"); },
            [this](double s) { log << QStringLiteral("snooze %1").arg(s); },
            [this](const QUrl &url) { log << QStringLiteral("join %1").arg(url.toString()); }, clock);
        // Later checks depend on this size, such as the horizontal centre at 1440 / 2 = 720.
        view->resize(1440, 900);
        state.setPresented(true);
    }

    // Null when the view has no scene or one of another type. The scene is looked up on each call,
    // so no pointer to a replaced scene is kept.
    AuroraPulseCard *card() const { return dynamic_cast<AuroraPulseCard *>(view->scene()); }

    // `at` is in the view's coordinates. Both events are sent synchronously, so whatever the click
    // logs is in `log` when this returns.
    void click(QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view.get(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, {}, {});
        QApplication::sendEvent(view.get(), &release);
    }

    // Uses the pose at the clock's present time. During the entrance the same card point maps
    // elsewhere once the clock has moved.
    QPointF onHost(QPointF cardPoint) const { return card()->cardTransform(clock.monotonicSeconds()).map(cardPoint); }

    QDateTime start;
    FixedSceneClock clock;
    OverlayPresentationState state;
    std::unique_ptr<ReminderOverlayView> view;
    QStringList log;
};

// Compares each colour channel on its own and ignores alpha. With 159 and a tolerance of 40, green
// may lie from 119 to 199.
bool near(const QColor &c, int r, int g, int b, int tolerance = 24)
{
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance && std::abs(c.blue() - b) <= tolerance;
}

} // namespace

TEST_F(AuroraPulseCardTest, TheCardCarriesEveryTextAndButtonOfTheMeeting)
{
    show(ReminderEvent(meeting(), TriggerKind::upcoming, start));
    // Two seconds leave 298 of the 300 s until the start, hence the countdown of 04:58.
    SceneRenderer::play(*view, clock, 2);
    ASSERT_NE(card(), nullptr);
    const MeetingCard tree = *card()->card(clock.wallTime());
    EXPECT_EQ(tree.header, QStringLiteral("UPCOMING MEETING"));
    EXPECT_EQ(tree.countdown, QStringLiteral("In 04:58"));
    EXPECT_EQ(tree.title, QStringLiteral("Quarterly <b>Roadmap</b> Review")) << "shown verbatim, never as markup";
    // Locale data may put a narrow no-break space before AM and PM, so it is turned into a plain
    // space before comparing.
    EXPECT_EQ(QString(tree.timeText).replace(u'\u202f', u' '), QStringLiteral("10:00 AM \u2013 10:30 AM"));
    EXPECT_EQ(tree.timeSymbol, SceneSymbol::clock);
    EXPECT_EQ(tree.location, QStringLiteral("https://meet.example.com/abc-defg"));
    EXPECT_EQ(tree.locationSymbol, SceneSymbol::videoFill);
    EXPECT_EQ(tree.notes, QStringLiteral("Walk through the onboarding flow."));
    EXPECT_FALSE(tree.showsPreviewPill);
    EXPECT_TRUE(tree.showsEscKeyCap);
    QStringList buttons;
    for (const CardButton &b : tree.buttons)
        buttons << b.label;
    // A list comparison, so the order of the buttons is checked along with their labels.
    EXPECT_EQ(buttons, (QStringList{"Join Meeting", "Snooze 2m", "Dismiss"}));
    EXPECT_EQ(card()->cardSize(clock.wallTime()).width(), 540);

    // A break offers snooze too, under its own header, whatever its kind.
    Meeting pause = meeting(std::nullopt, 0);
    // The break source takes precedence over the trigger: the event is `startingNow`, yet the
    // header reads BREAK TIME. Without a location there is nothing to join.
    pause.source = MeetingSource::breakReminder(BreakKind::long_);
    state.setEvent(ReminderEvent(pause, TriggerKind::startingNow, start));
    const MeetingCard breakTree = *card()->card(clock.wallTime());
    EXPECT_EQ(breakTree.header, QStringLiteral("BREAK TIME"));
    EXPECT_TRUE(breakTree.button("snooze") && breakTree.button("dismiss") && !breakTree.button("join"));

    // The event changes on the live state, and the same card follows without a new view. The last
    // argument marks a preview. "Room 4B" is not a link, so it gets the map pin and no join
    // button.
    state.setEvent(ReminderEvent(meeting(QStringLiteral("Room 4B")), TriggerKind::upcoming, start, true));
    const MeetingCard preview = *card()->card(clock.wallTime());
    EXPECT_TRUE(preview.showsPreviewPill);
    EXPECT_EQ(preview.locationSymbol, SceneSymbol::mappinAndEllipse);
    EXPECT_EQ(preview.button("join"), nullptr);
}

TEST_F(AuroraPulseCardTest, PaintsBackdropCardAccentAndButtonsWhereTheyBelong)
{
    show(ReminderEvent(meeting(), TriggerKind::upcoming, start));
    const QImage image = SceneRenderer::renderAt(*view, clock, 2);
    ASSERT_EQ(image.size(), QSize(1440, 900));

    // Backdrop: black at the configured 42 %.
    const QColor corner = image.pixelColor(4, 4);
    // 42 % of 255 is stored as 107, which reads back as about 0.4196, so the tolerance only has to
    // cover rounding to 8 bits.
    EXPECT_NEAR(corner.alphaF(), 0.42, 0.01);
    EXPECT_TRUE(near(corner, 0, 0, 0, 2));

    // The frosted card is dark and nearly opaque, centred on the screen.
    const QSizeF size = card()->cardSize(clock.wallTime());
    // 12 in from the left edge lies within the card's margin, as its content starts at 28, so no
    // text colours the sample.
    const QPointF inside = onHost(QPointF(12, size.height() / 2));
    EXPECT_NEAR(onHost(QPointF(size.width() / 2, size.height() / 2)).x(), 720, 0.5);
    const QColor body = image.pixelColor(inside.toPoint());
    EXPECT_GT(body.alpha(), 215);
    EXPECT_LT(body.lightness(), 70);

    // The header's dot is orange while the meeting is ahead.
    const QColor dot = image.pixelColor(onHost(QPointF(28 + 12 + 5, 28 + 15)).toPoint());
    EXPECT_TRUE(near(dot, 255, 159, 10, 40)) << dot.name().toStdString();

    // "Join Meeting" is tinted cyan, "Dismiss" a light translucent white.
    const QColor join = image.pixelColor(view->hitRegions().centreInHost("join").toPoint() + QPoint(-50, -12));
    // Sampled 50 to the left of the button's centre and 12 above it, to meet the fill rather than
    // the label.
    EXPECT_GT(join.blue(), 200);
    EXPECT_LT(join.red(), 150);
    // A region's shape is in card coordinates, whereas centreInHost() gives view coordinates. The
    // right edge is therefore compared with 540 - 28 = 512 without mapping.
    const QRectF dismiss = view->hitRegions().region("dismiss")->shape.boundingRect();
    EXPECT_NEAR(dismiss.right(), 540 - 28, 0.5) << "dismiss closes the row";
    EXPECT_EQ(view->hitRegions().regions().size(), 3);

    // The halo glows orange-pink-purple around the card.
    const QColor above = image.pixelColor(onHost(QPointF(size.width() / 2, -12)).toPoint());
    // A grey pixel cannot pass: with equal channels red + blue is exactly twice green, which falls
    // 40 short.
    EXPECT_GT(above.red() + above.blue(), above.green() * 2 + 40) << above.name().toStdString();
}

TEST_F(AuroraPulseCardTest, ClicksReachTheCallbacksThroughTheRisingCardsTransform)
{
    show(ReminderEvent(meeting(), TriggerKind::upcoming, start));
    // Half way into the entrance the card is still small and low.
    SceneRenderer::play(*view, clock, 0.06);
    // Rendered at the present time before the hit regions are read, so that they belong to the
    // pose the clicks land on.
    view->renderImage();
    const QTransform rising = card()->cardTransform(clock.monotonicSeconds());
    EXPECT_LT(rising.m11(), 0.99);
    // y grows downwards, so a larger dy means a lower card. Passing 10 asks for the settled pose
    // at that second without moving the clock.
    EXPECT_GT(rising.dy(), card()->cardTransform(10).dy());

    const QPointF snooze = view->hitRegions().centreInHost("snooze");
    click(snooze);
    // The "2m" on the button reaches the callback as 120 seconds.
    EXPECT_EQ(log, QStringList{"snooze 120"});
    click(view->hitRegions().centreInHost("dismiss"));
    click(view->hitRegions().centreInHost("join"));
    EXPECT_EQ(log, (QStringList{"snooze 120", "dismiss", "join https://meet.example.com/abc-defg"}));

    // Where the settled card's snooze button will be is not yet that button.
    SceneRenderer::play(*view, clock, 2);
    view->renderImage();
    const QPointF settled = view->hitRegions().centreInHost("snooze");
    // The two centres must lie over 3 pixels apart, otherwise the clicks above would also have
    // passed with regions that ignore the entrance.
    EXPECT_GT(QLineF(settled, snooze).length(), 3);
    // No button hides the overlay: the state is untouched.
    EXPECT_TRUE(state.isPresented());
    EXPECT_TRUE(state.event().has_value());
}

TEST_F(AuroraPulseCardTest, HeaderTurnsToStartingNowWithinASecondWhileTheHaloKeepsItsPalette)
{
    // The meeting starts at 3 s. The first look, at 2.5 s, is half a second early and the second,
    // at 3.5 s, half a second late. No new event is set, so the clock alone turns the header.
    show(ReminderEvent(meeting(std::nullopt, 3), TriggerKind::upcoming, start));
    SceneRenderer::play(*view, clock, 2.5);
    EXPECT_EQ(card()->card(clock.wallTime())->header, QStringLiteral("UPCOMING MEETING"));
    SceneRenderer::play(*view, clock, 1.0);
    const MeetingCard tree = *card()->card(clock.wallTime());
    EXPECT_EQ(tree.header, QStringLiteral("MEETING STARTING NOW"));
    EXPECT_TRUE(tree.isStartingNow);
    const QImage image = view->renderImage();
    const QColor dot = image.pixelColor(onHost(QPointF(28 + 12 + 5, 28 + 15)).toPoint());
    EXPECT_TRUE(near(dot, 99, 230, 226, 40)) << "mint " << dot.name().toStdString();
    // The palette depends on the trigger kind and not on the time, so it still begins with orange
    // after the header has changed.
    EXPECT_EQ(AuroraPulseCard::palette(TriggerKind::upcoming).first(), systemColor(SystemColor::orange, ColorScheme::dark));
    // Equal first and last colours let the gradient close into a ring without a visible seam as it
    // turns.
    EXPECT_EQ(AuroraPulseCard::palette(TriggerKind::upcoming).last(), AuroraPulseCard::palette(TriggerKind::upcoming).first());
}

TEST_F(AuroraPulseCardTest, WithoutAnEventOnlyTheBackdropIsDrawn)
{
    // Built without show(), so the state has neither an event nor a presentation yet, and every
    // sampled pixel must be fully transparent.
    view = std::make_unique<ReminderOverlayView>(&state, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    view->resize(400, 300);
    const QImage hidden = view->renderImage();
    for (const QPoint p : {QPoint(2, 2), QPoint(200, 150), QPoint(390, 290)})
        EXPECT_EQ(hidden.pixelColor(p).alpha(), 0);
    state.setPresented(true);
    const QImage shown = SceneRenderer::renderAt(*view, clock, 2);
    // The middle of the 400 x 300 view, where a card would cover the backdrop if one were drawn.
    EXPECT_NEAR(shown.pixelColor(200, 150).alphaF(), 0.42, 0.01);
    EXPECT_TRUE(view->hitRegions().regions().isEmpty());
}

TEST_F(AuroraPulseCardTest, EntranceAndExitRunOnTheSpringAndTheHostRestsAfterwards)
{
    show(ReminderEvent(meeting(), TriggerKind::upcoming, start));
    view->show();
    EXPECT_DOUBLE_EQ(card()->presentation(clock.monotonicSeconds()), 0);
    SceneRenderer::play(*view, clock, 0.25);
    const double halfway = card()->presentation(clock.monotonicSeconds());
    // The upper bound lies above 1 because a spring may overshoot its target before it settles.
    EXPECT_GT(halfway, 0.5);
    EXPECT_LT(halfway, 1.05);
    // The halo turns once every 8 s and breathes between 0.96 and 1.06.
    SceneRenderer::play(*view, clock, 1.75);
    // 0.25 + 1.75 = 2 s since presenting, a quarter of the 8 s turn, hence 90 degrees. The
    // breathing is at its widest at the same moment.
    EXPECT_NEAR(card()->haloRotation(clock.monotonicSeconds()), 90, 0.5);
    EXPECT_NEAR(card()->pulseScale(clock.monotonicSeconds()), 1.06, 1e-6);
    EXPECT_TRUE(view->isFrameTimerActive()) << "the halo moves while presented";

    state.setPresented(false);
    SceneRenderer::play(*view, clock, 1.5);
    // Exactly 0, not merely close to it: the exit has to come to an end for both timers to stop.
    EXPECT_DOUBLE_EQ(card()->presentation(clock.monotonicSeconds()), 0);
    EXPECT_FALSE(view->isFrameTimerActive());
    EXPECT_FALSE(view->isWakeTimerActive()) << "nothing visible is left to move";

    // Presented again: the halo restarts from 0 degrees.
    state.setPresented(true);
    // The halo counts from the moment of presenting. Counted from the clock's start, some 3.5 s
    // ago, it would stand near 157 degrees.
    EXPECT_DOUBLE_EQ(card()->haloRotation(clock.monotonicSeconds()), 0);
    EXPECT_DOUBLE_EQ(card()->pulseScale(clock.monotonicSeconds()), 0.96);
    EXPECT_TRUE(view->isFrameTimerActive());
}

TEST_F(AuroraPulseCardTest, AtRestOnlyTheMovingPartIsRepaintedYetEveryFrameIsWhole)
{
    show(ReminderEvent(meeting(), TriggerKind::upcoming, start));
    view->show();
    SceneRenderer::play(*view, clock, 2.5);
    // What the screen holds: each frame paints only what its tick asked for
    // over the one before, as the window system keeps it.
    QImage screen = view->renderImage();
    // Past the countdown's next second, the halo turning and breathing.
    for (int frame = 0; frame < 40; ++frame) {
        // 40 frames of 1/60 s cover about 0.67 s, from 2.5 s to nearly 3.2 s, so the countdown's
        // text changes once on the way.
        clock.advance(1.0 / 60.0);
        view->tick();
        const QRect dirty = view->lastUpdateRect();
        // Half the view is 648,000 pixels. A tick that asked for a full repaint would make the
        // final comparison meaningless, so the test stops here.
        ASSERT_LT(dirty.width() * dirty.height(), view->width() * view->height() / 2) << "frame " << frame;
        // The target offset equals the region's top left, so pixels land where they belong. The
        // empty flags leave out the window background and child widgets.
        view->render(&screen, dirty.topLeft(), QRegion(dirty), QWidget::RenderFlags());
    }
    // One step per channel is allowed for rounding; anything more means that a stale pixel was
    // left behind.
    EXPECT_LE(maxDifference(screen, view->renderImage()), 1) << "something moved outside the repainted part";

    // A change from outside the animations repaints everything.
    state.setConfiguration(OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.6, std::nullopt));
    EXPECT_EQ(view->lastUpdateRect(), view->rect());
}
