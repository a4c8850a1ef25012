/*
 * Loads theme pictures on first use into a cache and paints them cropped to a box. A thumbnail
 * asks its AvatarPictures for the image at each paint, and a null image sends it to
 * CharacterMiniArtwork instead.
 */
#include "Settings/CharacterAvatarThumbnail.h"

#include "Settings/CharacterMiniArtwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace velmo {

AvatarPictures::AvatarPictures()
    : AvatarPictures(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../Resources/Avatars")))
{
}

AvatarPictures::AvatarPictures(QString folder) : m_folder(QDir::cleanPath(std::move(folder))) {}

AvatarPictures &AvatarPictures::shared()
{
    // Built at the first call, which has to come after the QCoreApplication is created, since the
    // default folder derives from applicationDirPath().
    static AvatarPictures pictures;
    return pictures;
}

QString AvatarPictures::fileName(CharacterTheme theme)
{
    return QStringLiteral("avatar_") + rawValue(theme) + QStringLiteral(".png");
}

const QImage &AvatarPictures::picture(CharacterTheme theme)
{
    auto it = m_decoded.find(theme);
    if (it == m_decoded.end()) {
        QImage image;
        const QFileInfo file(QDir(m_folder).filePath(fileName(theme)));
        if (file.isFile()) {
            QImageReader reader(file.filePath(), "png");
            reader.setAutoTransform(true);
            image = reader.read();
        }
        it = m_decoded.insert(theme, image);
    }
    // The reference points into the hash; a later call that inserts another theme can invalidate
    // it.
    return *it;
}

QRectF CharacterAvatarThumbnail::fillRect(const QSizeF &pictureSize, const QRectF &box)
{
    if (pictureSize.isEmpty() || box.isEmpty())
        return box;
    // The larger ratio makes the picture cover the box: 200 x 100 in a 50 x 50 box scales by 0.5
    // to 100 x 50, losing 25 on the left and right.
    const double scale = std::max(box.width() / pictureSize.width(), box.height() / pictureSize.height());
    const QSizeF drawn = pictureSize * scale;
    return QRectF(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2, drawn.width(),
                  drawn.height());
}

void CharacterAvatarThumbnail::paint(QPainter &painter, const QRectF &box) const
{
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    const QImage &picture = m_pictures->picture(m_theme);
    if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(fillRect(picture.size(), box), picture);
    } else {
        // The artwork draws from (0, 0), so the origin moves to the box first.
        painter.translate(box.topLeft());
        CharacterMiniArtwork(m_theme).paint(painter, box.size());
    }
    painter.restore();
}

} // namespace velmo
