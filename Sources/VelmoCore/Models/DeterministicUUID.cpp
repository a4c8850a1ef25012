/*
 * Derives an id from nothing but the text, so equal strings give equal ids.
 */
#include "Models/DeterministicUUID.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace velmo {

QUuid DeterministicUUID::from(const QString &string)
{
    QByteArray bytes = QCryptographicHash::hash(string.toUtf8(), QCryptographicHash::Sha256).left(16);
    // Replaces only the high four bits: 0xAB becomes 0x4B.
    bytes[6] = char((quint8(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = char((quint8(bytes[8]) & 0x3F) | 0x80);
    return QUuid::fromRfc4122(bytes);
}

} // namespace velmo
