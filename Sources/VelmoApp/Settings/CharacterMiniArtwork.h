#pragma once

#include "Models/CharacterTheme.h"

#include <QPainter>
#include <QSizeF>

namespace velmo {

// The small drawing of a character theme that stands in for its picture: a
// gradient backdrop and a dozen shapes of fixed sizes placed around an anchor
// at the middle of the width and 52 % of the height.
class CharacterMiniArtwork {
public:
    explicit CharacterMiniArtwork(CharacterTheme theme) : m_theme(theme) {}

    CharacterTheme theme() const { return m_theme; }
    // Draws into (0, 0, size) of the painter's current coordinates.
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    CharacterTheme m_theme;
};

} // namespace velmo
