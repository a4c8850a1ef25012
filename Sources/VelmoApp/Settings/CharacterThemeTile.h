#pragma once

#include "Models/CharacterTheme.h"
#include "Settings/CharacterAvatarThumbnail.h"

#include <QAbstractButton>

namespace velmo {

// The settings window's own names of the themes ("Velmo", …, "Random"),
// also used by the Breaks tab, and the captions under them ("Duck", …).
QString characterShortName(CharacterTheme theme);
QString characterTileCaption(CharacterTheme theme);

// One tile of the character grid: the theme's picture with the selection
// ring, its short name and caption. The whole rectangle takes the click.
class CharacterThemeTile : public QAbstractButton {
    Q_OBJECT
public:
    explicit CharacterThemeTile(CharacterTheme theme, AvatarPictures &pictures = AvatarPictures::shared(),
                                QWidget *parent = nullptr);

    CharacterTheme theme() const { return m_theme; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    CharacterTheme m_theme;
    CharacterAvatarThumbnail m_thumbnail;
    bool m_selected = false;
};

} // namespace velmo
