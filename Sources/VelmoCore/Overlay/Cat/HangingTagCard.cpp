/*
 * Draws a tag hanging from a ring and cord and puts a simple meeting card on it. Two frames are in
 * play: callers use the assembly's, whose top is the hook, while the tag and the card are laid out
 * in the tag's, 66 points lower. Both paint() and addHitRegions() shift by kTagRect's corner, and
 * they must keep doing so alike for clicks to land on what is seen. The card view paints the
 * content and calls back for the tag behind it.
 */
#include "Overlay/Cat/HangingTagCard.h"

#include "Overlay/Cat/MirraCardInks.h"
#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/Cat/StorybookTagShape.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"

#include <QLinearGradient>

namespace velmo {

namespace {

using Pal = MirraPalette;

// In the tag's frame.
constexpr QRectF kTag(0, 0, 444, 234);
// Negative because the tag's frame starts at the tag: with the shift of 66 the hook lands on y = 0
// of the assembly.
constexpr QPointF kHook(222, -66);
constexpr QPointF kGrommet(222, 21);
constexpr double kShadowRadius = 20;

// A stroke that stays inside the circle's edge, as a border does.
void strokeBorderCircle(QPainter &p, QPointF centre, double radius, const QColor &color, double width)
{
    // A pen is centred on its path, so the path is drawn in by half the width: radius 11 with
    // width 2.4 gives a path at 9.8 and ink from 8.6 to 11.
    p.strokePath(circlePath(centre, radius - width / 2), strokePen(color, width));
}

void paintTag(QPainter &p, BlurredShape &shadow)
{
    const QPainterPath hook = circlePath(kHook + QPointF(0, 6), 6);
    p.fillPath(hook, Pal::shelfLight);
    p.strokePath(hook, strokePen(Pal::inkBrown, 2.2));
    // Runs from y = -56 to 14, so its lower end passes into the tag's area, where the tag and the
    // grommet, both painted later, lie over it.
    const QPainterPath cord = linePath(kHook + QPointF(0, 10), kHook + QPointF(0, 80));
    p.strokePath(cord, strokePen(Pal::inkBrown, 5.4, Qt::RoundCap));
    // Narrower than the ink stroke under it, which leaves 1.3 points of brown showing along either
    // side.
    p.strokePath(cord, strokePen(Pal::goldAccent, 2.8, Qt::RoundCap));
    p.strokePath(cord, dashedPen(withOpacity(Pal::shelfDeep, 0.65), 1.4, {4, 5}, 0, Qt::RoundCap));

    const QPainterPath body = StorybookTagShape{24, 16}.path(kTag);
    shadow.drawShadow(p, body, withOpacity(Pal::inkBrown, 0.32), kShadowRadius, QPointF(0, 12));
    QLinearGradient fill(kTag.topLeft(), kTag.bottomLeft());
    fill.setColorAt(0, Pal::cardLight);
    fill.setColorAt(1, Pal::cardDark);
    p.fillPath(body, fill);
    // The stitching follows the tag 8 points further in, with both shape values 4 smaller than the
    // outline's.
    p.strokePath(StorybookTagShape{20, 12}.path(kTag.adjusted(8, 8, -8, -8)),
                 dashedPen(withOpacity(Pal::inkBrown, 0.22), 1.2, {5, 4}));
    p.strokePath(body, strokePen(Pal::inkBrown, 3.4));

    p.fillPath(circlePath(kGrommet, 11), Pal::goldAccent);
    strokeBorderCircle(p, kGrommet, 11, Pal::inkBrown, 2.4);
    p.fillPath(circlePath(kGrommet, 5), withOpacity(Pal::scrimBottom, 0.75));
    strokeBorderCircle(p, kGrommet, 5, Pal::inkBrown, 1.6);
}

} // namespace

const QString &HangingTagCard::badgeText()
{
    static const QString text = QStringLiteral("COMING UP");
    return text;
}

const SceneCard::Style &HangingTagCard::style()
{
    static const SceneCard::Style style = [] {
        SceneCard::Style s = SceneCard::simpleCardStyle(mirraCardInks(), SceneSymbol::pawprintFill);
        s.width = kTag.width();
        // Left, top, right, bottom. The 38 at the top keeps the content below the grommet, which
        // reaches down to y = 32; the sides leave 392 points of width.
        s.padding = QMarginsF(26, 38, 26, 18);
        s.stackSpacing = 11;
        s.badgePadH = 12;
        s.locationFont = SceneFonts::system(12.5, SceneFonts::Weight::semibold);
        s.rule.reset();
        s.buttonsTopPadding = 2;
        s.dismiss.pill.fill = withOpacity(Pal::creamWhite, 0.82);
        return s;
    }();
    return style;
}

MeetingCard HangingTagCard::card(const ReminderEvent &event, const QDateTime &now)
{
    return MeetingCards::simple(event, now, badgeText());
}

void HangingTagCard::paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame)
{
    const double reach = BlurredShape::reach(kShadowRadius);
    // The assembly's rectangle in the tag's frame, so it starts at y = -66. It is widened for the
    // shadow's blur, with 12 more at the bottom for the shadow's drop in paintTag().
    const QRectF bounds = QRectF(0, -kTagRect.top(), kAssemblySize.width(), kAssemblySize.height())
                              .adjusted(-reach, 0, reach, reach + 12);
    painter.save();
    painter.translate(kTagRect.topLeft());
    m_view.paint(painter, card, frame, bounds, [&](QPainter &p) { paintTag(p, m_shadow); });
    painter.restore();
}

void HangingTagCard::addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                                   const SceneCallbacks &callbacks) const
{
    // Qt applies the left factor first: a point (10, 20) on the tag becomes (10, 86) in the
    // assembly and then goes through toHost.
    m_view.addHitRegions(hits, card, QTransform::fromTranslate(kTagRect.left(), kTagRect.top()) * toHost, callbacks);
}

} // namespace velmo
