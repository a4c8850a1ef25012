/*
 * Supplies the themes' display names and captions and paints one tile: picture on top, name and
 * caption beneath. A click only raises the button's signals; the selection changes solely through
 * setSelected(), so the owner has to call it on the tiles concerned. sizeHint() and paintEvent()
 * add up the same constants and font heights, and a change to one must be made in the other.
 */
#include "Settings/CharacterThemeTile.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Settings/SettingsStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velmo {

namespace {

constexpr double kPictureHeight = 76;
constexpr double kRingPadding = 3;
constexpr double kTextGap = 7;

QFont nameFont(bool selected)
{
    return SettingsStyle::font(12, selected ? SettingsStyle::Weight::semibold : SettingsStyle::Weight::medium);
}

QFont captionFont()
{
    return SettingsStyle::font(10.5);
}

} // namespace

QString characterShortName(CharacterTheme theme)
{
    switch (theme) {
    case CharacterTheme::velmo: return QStringLiteral("Velmo");
    case CharacterTheme::quillet: return QStringLiteral("Quillet");
    case CharacterTheme::mirra: return QStringLiteral("Mirra");
    case CharacterTheme::tobbin: return QStringLiteral("Tobbin");
    case CharacterTheme::minimal: return QStringLiteral("Minimal");
    case CharacterTheme::random: return QStringLiteral("Random");
    }
    // Reached only by a value outside the cases above; the tile would then have no name.
    return {};
}

QString characterTileCaption(CharacterTheme theme)
{
    switch (theme) {
    case CharacterTheme::velmo: return QStringLiteral("Duck");
    case CharacterTheme::quillet: return QStringLiteral("Pigeon");
    case CharacterTheme::mirra: return QStringLiteral("Cat");
    case CharacterTheme::tobbin: return QStringLiteral("Sheltie");
    case CharacterTheme::minimal: return QStringLiteral("Classic");
    case CharacterTheme::random: return QStringLiteral("Mix");
    }
    return {};
}

CharacterThemeTile::CharacterThemeTile(CharacterTheme theme, AvatarPictures &pictures, QWidget *parent)
    : QAbstractButton(parent), m_theme(theme), m_thumbnail(theme, pictures)
{
    setText(characterShortName(theme));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The width stretches with the layout while the height stays at sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(characterShortName(theme));
}

void CharacterThemeTile::setSelected(bool selected)
{
    // Setting the same state again costs no repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize CharacterThemeTile::sizeHint() const
{
    // Measures the selected font whatever the state, so that selecting a tile does not change its
    // height and shift the layout.
    const double text = QFontMetricsF(nameFont(true)).height() + 1 + QFontMetricsF(captionFont()).height();
    return {120, int(std::ceil(kPictureHeight + 2 * kRingPadding + kTextGap + text))};
}

QSize CharacterThemeTile::minimumSizeHint() const
{
    // 10 + 2 * 3 = 16 lets tiles shrink far below the preferred 120, while the height is not
    // allowed to give way.
    return {10 + int(2 * kRingPadding), sizeHint().height()};
}

bool CharacterThemeTile::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void CharacterThemeTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF block(0, 0, width(), kPictureHeight + 2 * kRingPadding);
    const QRectF picture = block.adjusted(kRingPadding, kRingPadding, -kRingPadding, -kRingPadding);
    const QPainterPath pictureShape = continuousRoundedRect(picture, 11);

    painter.save();
    painter.setClipPath(pictureShape);
    m_thumbnail.paint(painter, picture);
    // The clip has to go before the strokes: it would cut off the outer half of the outline and
    // all of the ring.
    painter.restore();
    painter.strokePath(pictureShape, QPen(SettingsStyle::primary(0.08 / 0.85), 1));

    if (m_selected) {
        // An inset of half the pen width keeps the whole stroke inside the block: it covers 0 to
        // 2.2 and stays clear of the picture's edge at 3.
        const QPainterPath ring = continuousRoundedRect(block.adjusted(1.1, 1.1, -1.1, -1.1), 13.5);
        painter.strokePath(ring, QPen(SettingsStyle::accent(), 2.2));
    }
    // Around the whole tile, so that it shows on the selected one too.
    if (hasFocus())
        SettingsStyle::paintFocusRing(painter, rect(), 14);

    const QFont name = nameFont(m_selected);
    const double nameHeight = QFontMetricsF(name).height();
    // The block ends at 76 + 2 * 3 = 82, so the name starts at 89.
    double y = block.bottom() + kTextGap;
    painter.setFont(name);
    painter.setPen(SettingsStyle::primary());
    painter.drawText(QRectF(0, y, width(), nameHeight), Qt::AlignHCenter | Qt::AlignTop, characterShortName(m_theme));
    y += nameHeight + 1;
    painter.setFont(captionFont());
    painter.setPen(SettingsStyle::secondary());
    painter.drawText(QRectF(0, y, width(), QFontMetricsF(captionFont()).height()), Qt::AlignHCenter | Qt::AlignTop,
                     characterTileCaption(m_theme));
}

} // namespace velmo
