/*
 * Checks the geometry that layoutAuroraCard computes for a meeting card. plainCard builds a card
 * whose optional parts are switched by flags, and the tests compare the resulting rectangles
 * mainly with each other and with the card's edges, so they depend little on the fonts of the
 * machine. One test follows the rows from the header down to the buttons; the other compares
 * heights and checks that a long place is shortened.
 */
#include "Overlay/AuroraCardLayout.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// The left and right limits of the content: the card's edges moved in by the padding.
constexpr double kLeft = AuroraCardLayout::padding;
constexpr double kRight = AuroraCardLayout::width - AuroraCardLayout::padding;

// Snooze and dismiss are added to each card and join just on request, in the order in which ids
// must find them. The location and join flags are independent, so a card can show a link as its
// place without having a button for it.
MeetingCard plainCard(bool location, bool notes, bool preview, bool join, bool longTitle)
{
    MeetingCard card;
    card.header = QStringLiteral("UPCOMING MEETING");
    card.showsPreviewPill = preview;
    card.countdown = QStringLiteral("in 5 min");
    card.title = longTitle ? QStringLiteral("A very long meeting title that goes on about the quarterly planning of "
                                            "every team in the company and then some more and more")
                           : QStringLiteral("Quarterly Roadmap Review");
    card.timeText = QStringLiteral("10:00 AM \u2013 10:30 AM");
    card.timeSymbol = SceneSymbol::clock;
    if (location)
        card.location = QStringLiteral("https://meet.example.com/abc-defg");
    if (notes)
        card.notes = QStringLiteral("Walk through the onboarding flow.");
    if (join)
        card.buttons.append({QStringLiteral("join"), QStringLiteral("Join Meeting"), SceneSymbol::videoFill,
                             CardAction::join(QUrl(QStringLiteral("https://meet.example.com/abc-defg")))});
    card.buttons.append({QStringLiteral("snooze"), QStringLiteral("Snooze 2m"), SceneSymbol::clockArrowCirclepath,
                         CardAction::snooze()});
    card.buttons.append({QStringLiteral("dismiss"), QStringLiteral("Dismiss"), std::nullopt, CardAction::dismiss()});
    card.showsEscKeyCap = true;
    return card;
}

QStringList ids(const AuroraCardLayout &layout)
{
    QStringList out;
    for (const AuroraCardLayout::Button &b : layout.buttons)
        out << b.id;
    return out;
}

} // namespace

TEST(AuroraCardLayout, RowsStackInOrderWithinThePaddingForEveryContent)
{
    // The flags stand in the order of plainCard's parameters; as they are plain bools, swapped
    // ones would compile unnoticed.
    struct Case {
        const char *name;
        bool location, notes, preview, join, longTitle;
        int titleLines;
        QStringList buttons;
    };
    const Case cases[] = {
        {"everything", true, true, true, true, false, 1, {"join", "snooze", "dismiss"}},
        {"no link", true, true, false, false, false, 1, {"snooze", "dismiss"}},
        {"no place, no notes", false, false, false, true, false, 1, {"join", "snooze", "dismiss"}},
        {"long title", true, false, true, true, true, 2, {"join", "snooze", "dismiss"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AuroraCardLayout l = layoutAuroraCard(plainCard(c.location, c.notes, c.preview, c.join, c.longTitle));
        EXPECT_EQ(l.size.width(), 540);
        EXPECT_EQ(l.titleLines.size(), c.titleLines);
        EXPECT_EQ(ids(l), c.buttons);
        EXPECT_EQ(!l.locationText.isEmpty(), c.location);
        EXPECT_EQ(!l.noteLines.isEmpty(), c.notes);

        // Header: the kind pill at the leading edge, the countdown at the trailing one, the preview pill before it.
        EXPECT_DOUBLE_EQ(l.kindPill.left(), kLeft);
        EXPECT_DOUBLE_EQ(l.countdownPill.right(), kRight);
        EXPECT_TRUE(l.kindPill.contains(l.dot));
        EXPECT_EQ(!l.previewPill.isEmpty(), c.preview);
        if (c.preview) {
            EXPECT_NEAR(l.previewPill.right(), l.countdownPill.left() - 8, 1e-9);
        }

        // Title, time line, notes, divider, buttons, from top to bottom.
        EXPECT_GE(l.titleTopLeft.y(), std::max(l.kindPill.bottom(), l.countdownPill.bottom()) + 20 - 1e-9);
        EXPECT_GT(l.time.textTopLeft.y(), l.titleTopLeft.y());
        // Holds the top of the last row seen, so the divider is compared with the notes if there
        // are some and with the time line if not.
        double above = l.time.textTopLeft.y();
        if (c.notes) {
            EXPECT_GT(l.notesTopLeft.y(), above);
            above = l.notesTopLeft.y();
        }
        EXPECT_GT(l.dividerY, above);
        for (const AuroraCardLayout::Button &b : l.buttons) {
            // The divider counts as 1 thick, and the buttons keep 20 clear below it.
            EXPECT_GE(b.bezel.top(), l.dividerY + 1 + 20 - 1e-9);
            EXPECT_GE(b.bezel.left(), kLeft - 1e-9);
            EXPECT_LE(b.bezel.right(), kRight + 1e-9);
            // The distance from a button's centre to the card's bottom is the padding plus half
            // the button's height, so its lower edge ends one padding above the card's edge,
            // however tall it is.
            EXPECT_NEAR(l.size.height() - b.bezel.center().y(), AuroraCardLayout::padding + b.bezel.height() / 2,
                        1e-9);
        }
        // Dismiss ends the row; the key-cap sits 12 before it.
        const AuroraCardLayout::Button *dismiss = l.button(QStringLiteral("dismiss"));
        ASSERT_NE(dismiss, nullptr);
        EXPECT_DOUBLE_EQ(dismiss->bezel.right(), kRight);
        EXPECT_NEAR(l.escCap.right(), dismiss->bezel.left() - 12, 1e-9);
        if (c.location) {
            EXPECT_GT(l.bullet.x(), l.time.textTopLeft.x());
            // The place, measured from its icon, must end at the right limit, with a tolerance of
            // 1.
            EXPECT_LE(l.location.icon.left() + l.location.width, kRight + 1);
        }
    }
}

TEST(AuroraCardLayout, OptionalRowsOnlyAddHeightAndALongPlaceIsCutToTheWidth)
{
    // The next two heights each differ from this one by a single flag, so any growth belongs to
    // that row alone.
    const double bare = layoutAuroraCard(plainCard(false, false, false, false, false)).size.height();
    const double withNotes = layoutAuroraCard(plainCard(false, true, false, false, false)).size.height();
    const double withTitle = layoutAuroraCard(plainCard(false, false, false, false, true)).size.height();
    EXPECT_GT(withNotes, bare);
    EXPECT_GT(withTitle, bare);
    // A place does not make the time line's row taller than the taller of its fonts.
    EXPECT_NEAR(layoutAuroraCard(plainCard(true, false, false, false, false)).size.height(), bare, 4);

    MeetingCard card = plainCard(true, false, false, true, false);
    // An address of 25 characters with 200 more cannot fit between limits less than 540 apart, so
    // the text must be cut and show an ellipsis, U+2026.
    card.location = QStringLiteral("https://meet.example.com/") + QString(200, QLatin1Char('x'));
    const AuroraCardLayout l = layoutAuroraCard(card);
    EXPECT_TRUE(l.locationText.contains(QChar(0x2026)));
    EXPECT_LE(l.location.icon.left() + l.location.width, kRight + 1);
}
