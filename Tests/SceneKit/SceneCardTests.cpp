/*
 * Checks where SceneCard and MinimalBreakBar place their parts and in which colours they paint
 * them. A layout is computed first from the content, and the style where there is one; the tests
 * then probe the painted image at points taken from that layout, so they hold whatever size the
 * text comes out at. The break bar is painted at an offset, which its probes have to add. The last
 * test paints one bar again and again and compares each picture with that of a newly made bar.
 */
#include "Overlay/SceneKit/MinimalBreakBar.h"
#include "Overlay/SceneKit/SceneCard.h"
#include "Overlay/SceneKit/SceneColor.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace velmo;

namespace {

// The colours are given by position, so their order has to follow the order of the fields in Inks.
const SceneCard::Inks kInks{rgb(0.3, 0.2, 0.1), rgb(0.45, 0.35, 0.25), rgb(0.8, 0.3, 0.2), rgb(0.6, 0.2, 0.1),
                            rgb(0.2, 0.4, 0.8),  rgb(0.1, 0.3, 0.6),   rgb(0.95, 0.75, 0.3), rgb(0.8, 0.3, 0.2),
                            rgb(1, 0.97, 0.9)};

// Only a full card gets notes, a preview pill and the Esc key cap. The layout test relies on this
// to see those parts both present and absent. The texts are fixed, so no clock or locale is
// involved.
MeetingCard card(MeetingCard::Kind kind, bool startingNow = false)
{
    MeetingCard c;
    c.kind = kind;
    c.isStartingNow = startingNow;
    c.header = kind == MeetingCard::Kind::full ? QStringLiteral("VELMO \u2022 UPCOMING") : QStringLiteral("COMING UP");
    c.showsPreviewPill = kind == MeetingCard::Kind::full;
    c.countdown = QStringLiteral("in 5 min");
    c.title = QStringLiteral("Quarterly Roadmap Review");
    c.timeText = QStringLiteral("10:00 AM \u2013 10:30 AM");
    c.location = QStringLiteral("Conference Room 4B");
    if (kind == MeetingCard::Kind::full)
        c.notes = QStringLiteral("Walk through the onboarding flow.");
    c.buttons = {{QStringLiteral("join"), QStringLiteral("Join Meeting"), SceneSymbol::videoFill,
                  CardAction::join(QUrl(QStringLiteral("https://meet.example.com/x")))},
                 {QStringLiteral("snooze"), QStringLiteral("Snooze 2m"), SceneSymbol::clockArrowCirclepath,
                  CardAction::snooze()},
                 {QStringLiteral("dismiss"), QStringLiteral("Dismiss"), std::nullopt, CardAction::dismiss()}};
    c.showsEscKeyCap = kind == MeetingCard::Kind::full;
    return c;
}

// The image has the layout's own size and starts out transparent, so a layout point is also a
// pixel position and an unpainted spot keeps alpha 0. The countdown has a paint call of its own,
// which must follow here for the card to be complete.
QImage paint(const MeetingCard &c, const SceneCard::Layout &l, const SceneCard::Style &style)
{
    QImage image(l.size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    SceneCard::paintContent(p, c, l, style, SceneFrame{});
    SceneCard::paintCountdown(p, c, l, style);
    return image;
}

QColor pixel(const QImage &image, QPointF at)
{
    // Rounding down picks the pixel that contains the point: 12.7 lies in pixel 12, where
    // QPointF::toPoint() would give 13.
    return image.pixelColor(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))));
}

// Compares each channel by itself, alpha included, so a transparent pixel doesn't pass for an
// opaque one. With the default tolerance a red of 204 matches 210 but not 211.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace

TEST(SceneCard, EachStyleLaysTheRowsOutInItsPaddingAndPlacesItsOwnParts)
{
    // Turns on the options the plain simple style is compared against: the countdown next to the
    // badge and a 44 by 50 accessory at the right of the title.
    SceneCard::Style postcard = SceneCard::simpleCardStyle(kInks, SceneSymbol::envelopeFill);
    postcard.width = 444;
    postcard.countdownAfterBadge = true;
    postcard.headerAccessory = QSizeF(44, 50);
    postcard.accessoryBesideTitle = true;
    postcard.accessoryGap = 6;
    postcard.headerToTitle = 8;
    SceneCard::Style screen = SceneCard::fullCardStyle(kInks);
    screen.width = 520;
    screen.padding = QMarginsF(24, 20, 24, 20);
    // Where this minimum decides the height, the bottom padding of 20 means the button row has to
    // end at 400.
    screen.minHeight = 420;
    struct Case {
        const char *name;
        SceneCard::Style style;
        MeetingCard::Kind kind;
    };
    const Case cases[] = {
        {"full", SceneCard::fullCardStyle(kInks), MeetingCard::Kind::full},
        {"simple", SceneCard::simpleCardStyle(kInks, SceneSymbol::pawprintFill), MeetingCard::Kind::simple},
        {"countdown after the badge, an accessory beside the title", postcard, MeetingCard::Kind::simple},
        {"filling a taller frame", screen, MeetingCard::Kind::full},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SceneCard::Style &s = c.style;
        const MeetingCard content = card(c.kind);
        const SceneCard::Layout l = SceneCard::layout(content, s);
        // The edges the rows must keep to. For the 520 wide style with paddings of 24 they are 24
        // and 496.
        const double left = s.padding.left(), right = s.width - s.padding.right();
        EXPECT_EQ(l.size.width(), s.width);
        EXPECT_GE(l.size.height(), s.minHeight);
        EXPECT_DOUBLE_EQ(l.headerPill.left(), left);
        EXPECT_TRUE(l.headerPill.contains(l.dot));
        if (s.headerAccessory) {
            EXPECT_DOUBLE_EQ(l.headerAccessory.right(), right);
            EXPECT_EQ(l.headerAccessory.size(), *s.headerAccessory);
            if (s.accessoryBesideTitle) {
                EXPECT_DOUBLE_EQ(l.headerAccessory.top(), s.padding.top());
                // The time row starts below the accessory, so only the rows above it share their
                // width with it.
                EXPECT_GE(l.time.icon.top(), l.headerAccessory.bottom());
            }
        } else {
            EXPECT_TRUE(l.headerAccessory.isEmpty());
        }
        if (s.countdownAfterBadge) {
            EXPECT_DOUBLE_EQ(l.countdownPill.left(), l.headerPill.right() + s.headerSpacing);
        } else {
            EXPECT_DOUBLE_EQ(l.countdownPill.right(), right);
        }
        // A part the card doesn't show is left as an empty rectangle, so being empty has to match
        // the content exactly.
        EXPECT_EQ(!l.previewPill.isEmpty(), content.showsPreviewPill);
        EXPECT_EQ(!l.noteLines.isEmpty(), content.notes.has_value());

        // `above` moves down with each row that is present: the time, then the notes, then the
        // bottom of the rule. The buttons have to start below the last of them.
        double above = l.time.text.y();
        EXPECT_GT(above, l.titleTopLeft.y());
        if (!l.noteLines.isEmpty()) {
            above = l.notesTopLeft.y();
        }
        EXPECT_EQ(!l.rule.isEmpty(), s.rule.has_value());
        if (s.rule) {
            EXPECT_GT(l.rule.top(), above);
            EXPECT_DOUBLE_EQ(l.rule.width(), right - left);
            above = l.rule.bottom();
        }
        // Stops here on a wrong count, because the checks below look buttons up by id and use the
        // results directly.
        ASSERT_EQ(l.buttons.size(), 3);
        for (const SceneCard::Button &b : l.buttons) {
            EXPECT_GT(b.bezel.top(), above);
            // The slack of 1e-9 is for rounding in sums of widths and spacings, not for a visible
            // overhang.
            EXPECT_GE(b.bezel.left(), left - 1e-9);
            EXPECT_LE(b.bezel.right(), right + 1e-9);
        }
        // Dismiss is set against the right edge, while snooze follows join at the button spacing.
        EXPECT_DOUBLE_EQ(l.button(QStringLiteral("dismiss"))->bezel.right(), right);
        EXPECT_NEAR(l.button(QStringLiteral("snooze"))->bezel.left(),
                    l.button(QStringLiteral("join"))->bezel.right() + s.buttonSpacing, 1e-9);
        // The button row, centred on one line, ends the card at its bottom padding.
        double rowBottom = 0;
        for (const SceneCard::Button &b : l.buttons) {
            EXPECT_NEAR(b.bezel.center().y(), l.buttons.first().bezel.center().y(), 1e-9);
            // Buttons may differ in height around their shared centre line, so the lowest bottom
            // is the one that counts.
            rowBottom = std::max(rowBottom, b.bezel.bottom());
        }
        EXPECT_NEAR(l.size.height() - s.padding.bottom(), rowBottom, 1e-9);
        EXPECT_EQ(!l.escCap.isEmpty(), content.showsEscKeyCap);
    }
}

TEST(SceneCard, PaintsTheBadgeAndButtonsInTheStylesColours)
{
    const SceneCard::Style simple = SceneCard::simpleCardStyle(kInks, SceneSymbol::pawprintFill);
    const MeetingCard content = card(MeetingCard::Kind::simple);
    const SceneCard::Layout l = SceneCard::layout(content, simple);
    const QImage image = paint(content, l, simple);
    // The filled badge, its outline inside its edge, and "Join Meeting" in the badge's colour.
    const QPointF mid(0, l.headerPill.center().y());
    // Five pixels in is past the outline and before the text. This meeting isn't starting now, yet
    // the badge has the starting accent: on a simple card the fill doesn't depend on it.
    EXPECT_TRUE(near(pixel(image, QPointF(l.headerPill.left() + 5, mid.y())), kInks.startingAccent));
    // Half a pixel in lies on the thin outline, where antialiasing blends the ink with its
    // surroundings, hence the wide tolerance of 40.
    EXPECT_TRUE(near(pixel(image, QPointF(l.headerPill.left() + 0.5, mid.y())), kInks.ink, 40));
    const QRectF join = l.button(QStringLiteral("join"))->bezel;
    EXPECT_TRUE(near(pixel(image, QPointF(join.left() + 5, join.center().y())), kInks.joinFill));
    // Nothing outside the rows.
    EXPECT_EQ(pixel(image, QPointF(2, 2)).alpha(), 0);

    // A full card's dot takes the accent by whether the meeting starts now.
    const SceneCard::Style full = SceneCard::fullCardStyle(kInks);
    // Both states are painted, since a dot of one fixed colour would pass either of them alone.
    for (const bool startingNow : {false, true}) {
        const MeetingCard c = card(MeetingCard::Kind::full, startingNow);
        const SceneCard::Layout fl = SceneCard::layout(c, full);
        EXPECT_TRUE(near(pixel(paint(c, fl, full), fl.dot.center()),
                         startingNow ? kInks.startingAccent : kInks.upcomingAccent));
    }
}

TEST(MinimalBreakBar, PaintsInTheColoursItIsGiven)
{
    const MinimalBreakBar::Colors colors{rgb(1, 0.95, 0.85), rgb(0.95, 0.88, 0.75), rgb(0.3, 0.2, 0.1),
                                         rgb(0.45, 0.35, 0.25), rgb(0.95, 0.75, 0.3), rgb(0.2, 0.5, 0.3),
                                         rgb(1, 1, 1)};
    MinimalBreakBar bar(colors);
    MeetingCard c;
    c.kind = MeetingCard::Kind::breakBar;
    c.countdown = QStringLiteral("4:59");
    c.timeText = QStringLiteral("10:00 AM \u2013 10:05 AM");
    c.buttons = {{QStringLiteral("dismiss"), QStringLiteral("Dismiss"), std::nullopt, CardAction::dismiss()}};
    const MinimalBreakBar::Layout l = bar.layoutFor(c);
    // The extra 40 leaves a margin of 20 on each side, matching the painter's move below, for ink
    // that reaches past the bar's edges.
    QImage image((l.size + QSizeF(40, 40)).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(20, 20);
    bar.paint(p, c, SceneFrame{});
    // Finishes painting before the pixels are read.
    p.end();
    const QPointF offset(20, 20);
    EXPECT_TRUE(near(pixel(image, offset + QPointF(l.dismiss.left() + 5, l.dismiss.center().y())),
                     colors.dismissFill));
    EXPECT_TRUE(near(pixel(image, offset + QPointF(l.size.width() / 2, 5)), colors.cardLight, 10));
}

TEST(MinimalBreakBar, KeptAsOnePictureItShowsEachNewCountdownAndTheButtonsState)
{
    const MinimalBreakBar::Colors colors{rgb(1, 0.95, 0.85), rgb(0.95, 0.88, 0.75), rgb(0.3, 0.2, 0.1),
                                         rgb(0.45, 0.35, 0.25), rgb(0.95, 0.75, 0.3), rgb(0.2, 0.5, 0.3),
                                         rgb(1, 1, 1)};
    MeetingCard c;
    c.kind = MeetingCard::Kind::breakBar;
    c.timeText = QStringLiteral("10:00 AM \u2013 10:05 AM");
    c.buttons = {{QStringLiteral("dismiss"), QStringLiteral("Dismiss"), std::nullopt, CardAction::dismiss()}};
    // Paints one bar into a new transparent image. The offset is a fraction of a pixel, so the
    // bar's edges fall between pixels and a kept picture has to be placed just as exactly as a
    // direct drawing. Sizes are in logical units: at a dpr of 2 the image has 840 by 180 pixels.
    const auto render = [](MinimalBreakBar &bar, const MeetingCard &card, const SceneFrame &frame, double dpr) {
        QImage image((QSizeF(420, 90) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(20.4, 20.6);
        bar.paint(p, card, frame);
        return image;
    };
    // The pill's ink reaches a pixel and a half past its edges on every side.
    const auto inkedAround = [](const QImage &image, const MinimalBreakBar::Layout &l, double dpr) {
        const QSizeF s = l.size;
        // One point outside the middle of each side, 0.75 away from the edge. A kept picture cut
        // off at the layout's size would have nothing there.
        for (const QPointF at : {QPointF(-0.75, s.height() / 2), QPointF(s.width() + 0.75, s.height() / 2),
                                 QPointF(s.width() / 2, -0.75), QPointF(s.width() / 2, s.height() + 0.75)}) {
            // pixelColor() counts device pixels, hence the factor: at a dpr of 2 the left point is
            // at (20.4 - 0.75) * 2 = 39.3, so pixel 39 is read.
            if (pixel(image, (at + QPointF(20.4, 20.6)) * dpr).alpha() < 128)
                return false;
        }
        return true;
    };
    SceneFrame hovered, pressed;
    // Each frame gets only one of the two states, so hovering and pressing are tested apart.
    hovered.hoveredId = pressed.pressedId = QStringLiteral("dismiss");
    struct Step {
        const char *name;
        QString countdown;
        SceneFrame frame;
    };
    // Each step changes the countdown or the button's state from the one before. From the second
    // step to the third only the hover differs, with 4:58 in both, so a picture kept by countdown
    // alone would show up as stale.
    const Step steps[] = {{"first", QStringLiteral("4:59"), SceneFrame{}},
                          {"a second on", QStringLiteral("4:58"), SceneFrame{}},
                          {"hovered", QStringLiteral("4:58"), hovered},
                          {"pressed", QStringLiteral("4:58"), pressed},
                          {"let go", QStringLiteral("4:57"), SceneFrame{}}};
    for (const double dpr : {1.0, 2.0}) {
        // Lives through all the steps at one dpr, so whatever it keeps from one step is there in
        // the next; `fresh` is made anew each time and has nothing to carry over.
        MinimalBreakBar kept(colors);
        QImage previous;
        for (const Step &step : steps) {
            SCOPED_TRACE(testing::Message() << step.name << " at " << dpr);
            c.countdown = step.countdown;
            MinimalBreakBar fresh(colors);
            const QImage image = render(kept, c, step.frame, dpr);
            // Exact equality, with no tolerance: reusing a picture must not change a single pixel.
            EXPECT_EQ(image, render(fresh, c, step.frame, dpr));
            EXPECT_TRUE(inkedAround(image, kept.layoutFor(c), dpr));
            // Before the first step `previous` is a null image, which differs from any painted
            // one. After that this shows that the step really changed the picture, so the equality
            // above isn't met by two bars that both ignore it.
            EXPECT_NE(image, previous);
            previous = image;
        }
    }
}
