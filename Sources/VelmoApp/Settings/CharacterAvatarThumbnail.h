#pragma once

#include "Models/CharacterTheme.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>

namespace velmo {

// The character pictures of the application's own Resources/Avatars/ folder
// ("avatar_" + theme raw value + ".png"). Each file is read and decoded at
// most once; a missing or unreadable file is remembered as absent. Pictures
// are never looked for anywhere else, the current folder included.
class AvatarPictures {
public:
    // Velmo.app/Resources/Avatars beside the running program's bin/ folder.
    AvatarPictures();
    explicit AvatarPictures(QString folder);

    // Shared by every tile of the process.
    static AvatarPictures &shared();
    static QString fileName(CharacterTheme theme);

    const QString &folder() const { return m_folder; }
    // A null image when the theme has no readable picture.
    const QImage &picture(CharacterTheme theme);

private:
    QString m_folder;
    QHash<CharacterTheme, QImage> m_decoded;
};

// A theme's picture scaled to fill the box (cropped, never banded), or its
// drawn mini artwork when there is no picture.
class CharacterAvatarThumbnail {
public:
    explicit CharacterAvatarThumbnail(CharacterTheme theme, AvatarPictures &pictures = AvatarPictures::shared())
        : m_theme(theme), m_pictures(&pictures)
    {
    }

    CharacterTheme theme() const { return m_theme; }
    // Clipped to `box`; the caller rounds the corners.
    void paint(QPainter &painter, const QRectF &box) const;

    // The part of a picture of `pictureSize` that fills `box` keeping its
    // aspect ratio, as the rectangle the picture is drawn into.
    static QRectF fillRect(const QSizeF &pictureSize, const QRectF &box);

private:
    CharacterTheme m_theme;
    AvatarPictures *m_pictures;
};

} // namespace velmo
